/*
 * Checks on which sides of a looking npc a target counts as near, where a range given in 32-pixel
 * cells ends, and when an npc turns toward a target. Npc 5 looks, and the target is npc 0 or npc 9
 * at an offset from it. Each table row runs SetUp again before placing its target, so no row leans
 * on the one before.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/world/proximity.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

class Proximity : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        place(5, NPC_SOLDIER, 1000, 800);  // the looking npc, S
    }
    // Puts the target T (npc 0, or npc 9 for the npc forms) at an offset from S.
    static void target_at(int j, int dx, int dy, int height = 20) {
        NPC& t = place(j, NPC_HERO, 1000 + dx, 800 + dy);
        t.height = height;
    }
};

TEST_F(Proximity, RangesInWholeCellsWithTheirEdges) {
    struct Case {
        int dx, dy, height, n;
        int left, right, above, below;
    };
    // A range of n cells reaches 32 * n - 1 pixels: n = 2 takes 63 and refuses 64. Above adds the
    // height: dy -83 with height 20 puts the feet 63 up, which is in, and dy -84 puts them 64 up,
    // which is out.
    const Case cases[] = {
        {0, 0, 20, 1, 1, 1, 1, 1},         // level with S: every side
        {-64, 0, 20, 2, 0, 0, 1, 1},       // exactly 2 cells left is out
        {-63, 0, 20, 2, 1, 0, 1, 1},
        {64, 0, 20, 2, 0, 0, 1, 1},        // exactly 2 cells right is out
        {63, 0, 20, 2, 0, 1, 1, 1},
        {0, 96, 20, 3, 1, 1, 0, 0},        // exactly 3 cells below is out
        {0, 95, 20, 3, 1, 1, 0, 1},
        {0, 1, 20, 3, 1, 1, 0, 1},         // one pixel below is not above
        {0, -32 * 2 - 19, 20, 2, 1, 1, 1, 0},  // above counts from the target's feet
        {0, -32 * 2 - 20, 20, 2, 1, 1, 0, 0},
        {0, -32 * 2 - 39, 40, 2, 1, 1, 1, 0},  // a taller target is seen sooner
        {-300, -300, 20, 12, 1, 0, 1, 0},
        {-300, -300, 20, 9, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        for (int j : {0, 9}) {
            SetUp();
            target_at(j, c.dx, c.dy, c.height);
            const auto where = [&] { return ::testing::Message() << c.dx << "," << c.dy << " n=" << c.n << " j=" << j; };
            EXPECT_EQ(is_npc_near_left(5, j, c.n), c.left) << where();
            EXPECT_EQ(is_npc_near_right(5, j, c.n), c.right) << where();
            EXPECT_EQ(is_npc_near_above(5, j, c.n), c.above) << where();
            EXPECT_EQ(is_npc_near_below(5, j, c.n), c.below) << where();
            // One side on each axis is needed: at -300, -300 with n = 9 the feet are 280 up,
            // inside 288, but 300 to the left is outside.
            const int near = (c.left || c.right) && (c.above || c.below);
            EXPECT_EQ(is_npc_near(5, j, c.n), near) << where();
            // The player forms take no target index and look at npc 0.
            if (j == 0) {
                EXPECT_EQ(is_player_near_left(5, c.n), c.left) << where();
                EXPECT_EQ(is_player_near_right(5, c.n), c.right) << where();
                EXPECT_EQ(is_player_near_above(5, c.n), c.above) << where();
                EXPECT_EQ(is_player_near_below(5, c.n), c.below) << where();
                EXPECT_EQ(is_player_near(5, c.n), near) << where();
            }
        }
    }
}

TEST_F(Proximity, FarPositionsAndBadIndicesAreNeverNear) {
    target_at(0, 0, 0);
    // 1000 - INT_MIN does not fit in an int, so a plain subtraction could overflow.
    npc[5].x = INT_MIN;
    npc[5].y = INT_MAX;
    EXPECT_EQ(is_player_near(5, 12), 0);
    EXPECT_EQ(is_npc_near_left(5, 0, 12), 0);
    EXPECT_EQ(is_npc_near(-1, 0, 1), 0);
    EXPECT_EQ(is_npc_near(5, NPC_COUNT, 1), 0);
    EXPECT_EQ(is_player_near_right(NPC_COUNT, 1), 0);
    turn_npc_toward(NPC_COUNT, 0);
    turn_npc_toward(0, -5);
}

TEST_F(Proximity, TurningHasADeadZoneOf36PixelsAndNeverTurnsAPanic) {
    struct Case {
        int dx;  // target minus turning npc
        int panic, target_dead;
        int facing_before, facing_after;
    };
    // The rows at 36 and 37 start facing away from the target, so a turn shows. At 200 pixels only
    // panic or a dead target can hold the npc still.
    const Case cases[] = {
        {-36, 0, 0, FACING_RIGHT, FACING_RIGHT}, {-37, 0, 0, FACING_RIGHT, FACING_LEFT},
        {36, 0, 0, FACING_LEFT, FACING_LEFT},    {37, 0, 0, FACING_LEFT, FACING_RIGHT},
        {0, 0, 0, FACING_LEFT, FACING_LEFT},     {-200, 1, 0, FACING_RIGHT, FACING_RIGHT},
        {200, 0, 1, FACING_LEFT, FACING_LEFT},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& s = npc[5];
        s.facing = c.facing_before;
        s.panic = c.panic;
        target_at(9, c.dx, 0);
        npc[9].dead = c.target_dead;
        turn_npc_toward(5, 9);
        EXPECT_EQ(s.facing, c.facing_after) << c.dx << " panic " << c.panic << " dead " << c.target_dead;
    }
}

}  // namespace
