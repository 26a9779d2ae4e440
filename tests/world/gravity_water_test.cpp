/*
 * Pins down how falling, sinking, dripping and spreading tiles change from one frame to the next.
 * The tests put records and tiles into a small world, call the passes directly and compare the
 * exact integers left behind. The passes share globals such as stage, strobe, fx_cycles and
 * cycles, so a test has to set the ones its pass reads before the call. Where two passes meet,
 * gravity runs first and water drag second. Table tests call SetUp again for each row, which puts
 * a fresh hero into record 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

// Record 0 is the hero, so tests place their own records from index 1 up. That matters where a
// pass hands out free slots. Cases that need another stage must set it after SetUp, which writes
// 2.
class GravityWater : public SmallWorld {
protected:
    void SetUp() override {
        // The base has to be set up first, because the stage and the hero are laid on top of it.
        SmallWorld::SetUp();
        stage = 2;
        place(0, NPC_HERO, 1000, 800);
    }
    void TearDown() override {
        // The explosion cases write this global, so it is cleared here to keep an event from
        // reaching the next test.
        stage_event = 0;
        SmallWorld::TearDown();
    }

    // The map rows [row, row + n) between two columns, as text.
    static std::vector<std::string> rows_of(int col, int row, int width, int n) {
        // Tile values are appended as characters, so an expected map can be written with the same
        // symbols draw_map takes. tile_get wants the column first, although the text is built row
        // by row.
        std::vector<std::string> out;
        for (int r = row; r < row + n; ++r) {
            std::string line;
            for (int c = col; c < col + width; ++c) line += static_cast<char>(tile_get(c, r));
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(GravityWater, PlayerGravityParachuteAndHold) {
    struct Case {
        int in_water, parachute, struggle, vy;
        int want_vy, want_airborne, want_vx, want_cycles;
    };
    // Out of the water a pass adds 2 to vy and sets airborne, so 0 becomes 2 and -18 becomes -16.
    // An open parachute replaces the speed with 2, whether it was 30 in the air or -6 in water.
    // Struggle zeroes vx and cycles but does not stop the fall.
    const Case cases[] = {
        {0, 0, 0, 0, 2, 1, 7, 5},
        {0, 0, 0, -18, -16, 1, 7, 5},  // a jump is slowed, not limited
        {1, 0, 0, 4, 4, 0, 7, 5},      // water leaves the speed to the water pass
        {0, 1, 0, 30, 2, 1, 7, 5},     // the parachute holds the fall at 2
        {1, 1, 0, -6, 2, 1, 7, 5},
        {0, 0, 1, 0, 2, 1, 0, 0},      // held: no move, no idle time
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not once per row. Without this call the airborne
        // flag set by one row would still be there in the water row, which wants 0.
        SetUp();
        NPC& p = npc[0];
        p.in_water = c.in_water;
        p.parachute = c.parachute;
        p.struggle = c.struggle;
        p.vy = c.vy;
        p.vx = 7;
        cycles = 5;
        NPC& other = place(1, NPC_HERO, 0, 0);
        apply_player_gravity();
        const auto where = [&] { return ::testing::Message() << c.in_water << c.parachute << c.struggle << " vy " << c.vy; };
        EXPECT_EQ(p.vy, c.want_vy) << where();
        EXPECT_EQ(p.airborne, c.want_airborne) << where();
        EXPECT_EQ(p.vx, c.want_vx) << where();
        EXPECT_EQ(cycles, c.want_cycles) << where();
        EXPECT_EQ(other.vy, 0) << "only player 1 falls here";
    }

    SetUp();
    // Ten passes of 2 add up to 20, so a plain fall is not limited up to that speed.
    for (int f = 0; f < 10; ++f) apply_player_gravity();
    EXPECT_EQ(npc[0].vy, 20);

    // In water with the parachute open, the water pass of the same frame takes it to 1.
    SetUp();
    npc[0].in_water = 1;
    npc[0].parachute = 1;
    // Gravity sets the speed to 2 and the drag then takes 1 off. With the calls swapped, the
    // parachute would have the last word and leave 2.
    apply_player_gravity();
    update_npcs_in_water();
    EXPECT_EQ(npc[0].vy, 1);
}

TEST_F(GravityWater, WaterDragSettlesAtASlowSink) {
    struct Case {
        int type;
        int vy;
        std::vector<int> after;  // vy after each pass
    };
    // A fast sinker first loses 6, then loses 1 more while vy is above 1: 20 goes to 14 and on to
    // 13, 10 goes to 4 and on to 3, but 6 is slow enough to lose just 1. A rising soldier is
    // slowed the same way, from -20 to -13 and then by 1 a pass, through 0 to the resting sink of
    // 1. A water creature gains 6 while it rises fast and is left alone at -8.
    const Case cases[] = {
        {NPC_SOLDIER, 20, {13, 6, 5, 4, 3, 2, 1, 1}},
        {NPC_SOLDIER, -20, {-13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 1}},
        {NPC_SOLDIER, 10, {3, 2, 1}},  // the second test sees what the first left
        {NPC_WATER_CREATURE, -20, {-14, -8, -8}},  // a creature keeps rising
        {NPC_WATER_CREATURE, 20, {13, 6, 5}},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& n = place(3, c.type, 500, 500, 0, c.vy);
        n.in_water = 1;
        // Crouch is set on each row so that the check after the passes shows the water clearing
        // it.
        n.crouch = 1;
        for (size_t k = 0; k < c.after.size(); ++k) {
            update_npcs_in_water();
            EXPECT_EQ(n.vy, c.after[k]) << "type " << c.type << " from " << c.vy << " pass " << k + 1;
        }
        EXPECT_EQ(n.crouch, 0);
    }
}

TEST_F(GravityWater, TheDeadFloatCadetsFollowAndThePlayerIsCalmed) {
    // Death in the water overrides the drag. Drag alone would take 12 to 5, yet the body ends at
    // -1 and so drifts upward.
    NPC& dead = place(3, NPC_SOLDIER, 500, 500, 0, 12);
    dead.in_water = 1;
    dead.dead = 1;
    NPC& stranded = place(4, NPC_WATER_CREATURE, 600, 500, 0, 9);
    stranded.dead = 1;
    NPC& lying = place(5, NPC_SOLDIER, 700, 500, 0, 9);
    lying.dead = 1;
    NPC& cadet = place(6, NPC_CADET, 800, 500, 0, 0);
    cadet.in_water = 1;
    NPC& p = npc[0];
    p.vy = 4;
    p.panic = 1;
    p.vx = 6;
    cycles = 40;
    // The player is dry here, so this pass leaves its speed of 4 alone, and the second pass below
    // starts from that value.
    update_npcs_in_water();
    EXPECT_EQ(dead.vy, -1);
    EXPECT_EQ(stranded.vy, 0) << "a dead creature on land stays where it lies";
    EXPECT_EQ(lying.vy, 9) << "other dead on land are left to the world";
    EXPECT_EQ(cadet.vy, -13) << "the player is out of the water: the cadet leaps out";
    EXPECT_EQ(p.panic, 1);
    EXPECT_EQ(cycles, 40);

    // Player in the water: the cadet takes its speed, the storm and the idle timer stop.
    p.in_water = 1;
    p.struggle = 1;
    cadet.vy = 0;
    // Record 0 is handled before record 6, so the cadet copies a speed that has already been
    // dragged: the player goes from 4 to 3, the cadet takes 3, and its own drag makes that 2.
    update_npcs_in_water();
    EXPECT_EQ(p.vy, 3);
    EXPECT_EQ(cadet.vy, 2) << "the player's speed after its drag, then the cadet's own drag";
    EXPECT_EQ(p.panic, 0);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(p.vx, 0) << "held in the water";
}

TEST_F(GravityWater, WetWalkersDripOnceInElevenFrames) {
    SoundBoard sounds;
    struct Case {
        int stage, strobe, in_water, vx, anim_frame;
        std::vector<std::pair<int, int>> drops;  // offsets from the walker
        int sound;                              // 0: none
    };
    // Drops need strobe 0 and a wet record that is out of the water. The sound asks for more: vx
    // must not be 0 and anim_frame must be 1, which is why the second and third rows drip in
    // silence. Stage 4 has its own pattern of two drops 32 above the walker, with sound 78 in
    // place of 89.
    const Case cases[] = {
        {2, 0, 0, 3, 1, {{-11, -2}, {2, -1}, {10, -2}}, 89},
        {2, 0, 0, 0, 1, {{-11, -2}, {2, -1}, {10, -2}}, 0},  // standing: no footstep
        {2, 0, 0, 3, 2, {{-11, -2}, {2, -1}, {10, -2}}, 0},
        {4, 0, 0, 3, 1, {{-11, -32}, {4, -32}}, 78},         // the rain stage
        {2, 1, 0, 3, 1, {}, 0},
        {2, 0, 1, 3, 1, {}, 0},                              // in the water nothing drips
    };
    for (const Case& c : cases) {
        SetUp();
        // The sound board outlives the rows, so a sound started by one row must be silenced before
        // the next row checks for 0.
        sounds.hush();
        stage = c.stage;
        strobe = c.strobe;
        NPC& n = place(1, NPC_CIVILIAN, 500, 400, c.vx);
        n.wet = 1;
        n.in_water = c.in_water;
        n.anim_frame = c.anim_frame;
        update_npcs_in_water();
        const auto where = [&] { return ::testing::Message() << "stage " << c.stage << " strobe " << c.strobe; };
        // A wrong count ends the test here, before the loop reads records that hold no drop. The
        // hero and the walker occupy records 0 and 1, so the drops fill the records from 2 up.
        ASSERT_EQ(count_active(NPC_DROPLET), static_cast<int>(c.drops.size())) << where();
        for (size_t k = 0; k < c.drops.size(); ++k) {
            const NPC& d = npc[2 + k];
            EXPECT_EQ(d.type, NPC_DROPLET);
            EXPECT_EQ(d.active, ACTIVE_PARTICLE);
            EXPECT_EQ(d.x - 500, c.drops[k].first) << where();
            EXPECT_EQ(d.y - 400, c.drops[k].second) << where();
            EXPECT_EQ(d.vx, 0);
            EXPECT_EQ(d.width, 1);
            EXPECT_EQ(d.height, 1);
        }
        for (int s : {78, 89}) EXPECT_EQ(is_sfx_playing(s), s == c.sound ? 1 : 0) << where() << " sound " << s;
        EXPECT_EQ(n.wet, 1) << "only the world update dries";
    }

    // A free record still drips what it held, and its own slot takes the first drop.
    SetUp();
    strobe = 0;
    NPC& stale = place(1, NPC_CIVILIAN, 500, 400, 3);
    stale.active = 0;
    stale.wet = 1;
    update_npcs_in_water();
    EXPECT_EQ(count_active(NPC_DROPLET), 3);
    EXPECT_EQ(npc[1].type, NPC_DROPLET);
    // The first drop overwrites record 1 and moves it to x 489. The third still lands at 510 and
    // not at 499, so the position must be taken before the first drop is written.
    EXPECT_EQ(npc[3].x - 500, 10) << "every drop is placed from where the record was";
}

TEST_F(GravityWater, TwoPlayerGravityAndWater) {
    NPC& p1 = npc[0];
    NPC& p2 = place(1, NPC_HERO, 1100, 800);
    p2.carry_state = 1;
    p1.parachute = 1;
    p1.struggle = 1;
    p1.vx = 4;
    cycles = 9;
    // Struggle is set as in the one-player cases, but this pass ignores it: vx stays 4 and cycles
    // stays 9.
    apply_player_gravity_multiplayer();
    EXPECT_EQ(p1.vy, 2);
    EXPECT_EQ(p1.airborne, 1);
    EXPECT_EQ(p1.vx, 4) << "no hold and no parachute in two-player play";
    EXPECT_EQ(cycles, 9);
    EXPECT_EQ(p2.vy, 0) << "a carried player does not fall";
    EXPECT_EQ(p2.airborne, 0);

    NPC& creature = place(3, NPC_WATER_CREATURE, 500, 500, 0, -5);
    creature.in_water = 1;
    creature.frame_count = 70;
    creature.panic = 1;
    creature.crouch = 1;
    NPC& cadet = place(4, NPC_CADET, 500, 500, 0, 0);
    cadet.in_water = 1;
    NPC& dry_dead = place(5, NPC_WATER_CREATURE, 500, 500, 0, 7);
    dry_dead.dead = 1;
    dry_dead.wet = 1;
    strobe = 0;
    // Player 1 is dry, which in the one-player pass would make the cadet leap at -13; here plain
    // drag takes it from 0 to 1. The dead creature on land keeps its 7 instead of being stopped,
    // and it does not drip although it is wet and strobe is 0.
    update_npcs_in_water_multiplayer();
    EXPECT_EQ(creature.vy, -4) << "every type is lifted toward the slow sink";
    EXPECT_EQ(creature.frame_count, 0);
    EXPECT_EQ(creature.panic, 0);
    EXPECT_EQ(creature.crouch, 0);
    EXPECT_EQ(cadet.vy, 1) << "no cadet follows here";
    EXPECT_EQ(dry_dead.vy, 7);
    EXPECT_EQ(count_active(NPC_DROPLET), 0);
}

TEST_F(GravityWater, FireSpreadsOneRingPerSpreadFrame) {
    draw_map({
        ".......",
        ".......",
        ".......",
        "...e...",
        "....#..",
        ".......",
        ".......",
    });
    fx_cycles = 0;
    // Cells that catch fire in this pass must not pass it on until the next spread frame.
    // Otherwise the fire would run along with the scan instead of growing by one ring.
    update_tile_effects();
    EXPECT_EQ(rows_of(ORIGIN_COL, ORIGIN_ROW, 7, 7), (std::vector<std::string>{
                                                         ".......",
                                                         ".......",
                                                         "..eee..",
                                                         "..eee..",
                                                         "..ee#..",
                                                         ".......",
                                                         ".......",
                                                     }));
    // The loop leaves fx_cycles at 15, so the call after the check is the next spread frame. In
    // the second ring the lower right corner stays empty, because its one neighbour in the first
    // ring is the wall.
    for (fx_cycles = 1; fx_cycles < 15; ++fx_cycles) update_tile_effects();
    EXPECT_EQ(rows_of(ORIGIN_COL, ORIGIN_ROW, 7, 7)[1], ".......") << "no spread between spread frames";
    update_tile_effects();
    EXPECT_EQ(rows_of(ORIGIN_COL, ORIGIN_ROW, 7, 7), (std::vector<std::string>{
                                                         ".......",
                                                         ".eeeee.",
                                                         ".eeeee.",
                                                         ".eeeee.",
                                                         ".eee#e.",
                                                         ".eeee..",
                                                         ".......",
                                                     }))
        << "a wall is never taken, and it shades the cell behind it";
}

TEST_F(GravityWater, SpreadFramesAndTheGridEdges) {
    struct Case {
        int fx;
        bool spreads;
    };
    // A spread frame is a multiple of 15 within a range that takes in 0 and 195. Both 210 and -15
    // are multiples too, but they lie outside that range.
    for (const Case c : {Case{0, true}, Case{15, true}, Case{195, true}, Case{14, false}, Case{200, false},
                         Case{210, false}, Case{-15, false}}) {
        SetUp();
        tile_put(50, 30, TILE_HAZARD);
        fx_cycles = c.fx;
        update_tile_effects();
        EXPECT_EQ(tile_get(51, 31), c.spreads ? TILE_HAZARD : TILE_EMPTY) << "fx_cycles " << c.fx;
    }

    // At the edges only the neighbours inside the grid burn; a row does not
    // run on into the next one.
    SetUp();
    fx_cycles = 0;
    tile_put(0, 40, TILE_HAZARD);
    tile_put(149, 10, TILE_HAZARD);
    tile_put(70, 0, TILE_HAZARD);
    tile_put(70, 74, TILE_HAZARD);
    update_tile_effects();
    int burning = 0;
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) burning += tile_get(c, r) == TILE_HAZARD;
    // Each source sits in the middle of an edge with five neighbours inside the grid, so it
    // accounts for six burning cells and the four make 24. Stored row after row, the cell before
    // (0, 40) would be (149, 39) and the cell after (149, 10) would be (0, 11); both must stay
    // empty.
    EXPECT_EQ(burning, 4 * 6);
    EXPECT_EQ(tile_get(149, 39), TILE_EMPTY);
    EXPECT_EQ(tile_get(149, 41), TILE_EMPTY);
    EXPECT_EQ(tile_get(0, 11), TILE_EMPTY);
    EXPECT_EQ(tile_get(1, 41), TILE_HAZARD);
    EXPECT_EQ(tile_get(148, 9), TILE_HAZARD);
    EXPECT_EQ(tile_get(71, 1), TILE_HAZARD);
    EXPECT_EQ(tile_get(69, 73), TILE_HAZARD);
}

TEST_F(GravityWater, CrumblingCellsShareOneCounter) {
    tile_put(30, 30, TILE_CRUMBLE);
    std::vector<int> counter;
    int gone_at = -1;
    // The counter rises on strobe 0, 4 and 8 and so reaches 3 in pass 8. Pass 9 finds the 3,
    // removes the cell and starts the counter again at 0. The limit of 20 ends the loop even if
    // the cell never goes.
    for (int f = 0; f < 20 && gone_at < 0; ++f) {
        strobe = f % 11;
        update_tile_effects();
        counter.push_back(k_cell_frame);
        if (tile_get(30, 30) == TILE_EMPTY) gone_at = f;
    }
    EXPECT_EQ(counter, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 0}));
    EXPECT_EQ(gone_at, 9) << "the first pass after the third rise";

    // Three cells on one rising frame: the counter reaches 3 at the third,
    // and the first cell of the scan goes next.
    SetUp();
    // Each crumbling cell raises the same counter, so three cells take it from 0 to 3 in one pass.
    // The cell in column 40 then uses up the count, and the reset to 0 spares the other two.
    for (int c : {40, 41, 42}) tile_put(c, 30, TILE_CRUMBLE);
    strobe = 0;
    update_tile_effects();
    EXPECT_EQ(k_cell_frame, 3);
    strobe = 1;
    update_tile_effects();
    EXPECT_EQ(rows_of(40, 30, 3, 1)[0], ".KK");
    EXPECT_EQ(k_cell_frame, 0);
}

TEST_F(GravityWater, ExplosionsAndTheWallsThatExplodeOnTheEvent) {
    tile_put(30, 30, TILE_FIRE);
    std::vector<int> counter;
    int frames = 0;
    // A pass adds 2 to the counter while the cell is on fire. The seventh pass starts from 12,
    // ends the fire and puts the counter back to 0.
    while (tile_get(30, 30) == TILE_FIRE && frames < 20) {
        update_tile_effects();
        counter.push_back(e_cell_frame);
        ++frames;
    }
    EXPECT_EQ(counter, (std::vector<int>{2, 4, 6, 8, 10, 12, 0}));

    struct Case {
        int stage, plot_path, event;
        bool opens, explodes;
    };
    // The event alone turns the generator walls to fire. The opening in column 24 also needs stage
    // 7 and path B, so the second and third rows each change one of those two.
    const Case cases[] = {
        {7, PLOT_PATH_B, 1, true, true},
        {7, PLOT_PATH_A, 1, false, true},
        {6, PLOT_PATH_B, 1, false, true},
        {7, PLOT_PATH_B, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SoundBoard sounds;
        stage = c.stage;
        plot_path = c.plot_path;
        stage_event = c.event;
        // Two walls side by side show that one pass converts both, not just the first it meets.
        tile_put(60, 50, TILE_WALL_GENERATOR);
        tile_put(61, 50, TILE_WALL_GENERATOR);
        update_tile_effects();
        const auto where = [&] { return ::testing::Message() << "stage " << c.stage << " path " << c.plot_path; };
        const unsigned char wall = c.explodes ? TILE_FIRE : TILE_WALL_GENERATOR;
        EXPECT_EQ(tile_get(60, 50), wall) << where();
        EXPECT_EQ(tile_get(61, 50), wall) << where();
        EXPECT_EQ(e_cell_frame, 0) << where() << ": the new explosion starts with the next pass";
        EXPECT_EQ(is_sfx_playing(SFX_EXPLOSION), c.explodes ? 1 : 0) << where();
        // Rows 31 and 35 border the opening at rows 32 to 34 and must stay empty even when it
        // appears.
        for (int r : {31, 32, 33, 34, 35}) {
            const bool open = c.opens && r >= 32 && r <= 34;
            EXPECT_EQ(tile_get(24, r), open ? TILE_TRIGGER_RIGHT : TILE_EMPTY) << where() << " row " << r;
        }
    }
}

}  // namespace
