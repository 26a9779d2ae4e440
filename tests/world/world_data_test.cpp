/*
 * Checks the record table and the tile map that the other rules stand on: how spawn_npc picks and
 * fills a record, what reset_npcs leaves behind, which cells count as solid, and what cell access
 * does outside the map. Each test starts from reset_world and then changes npc and tile_map
 * directly, because both are globals that would otherwise carry over from test to test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/world/world_data.h"
#include "support/fresh_world.h"

namespace {

class WorldData : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }
    static void spawn_plain(int x = 0, int y = 0) {
        spawn_npc(NPC_SOLDIER, ACTIVE_MAP, 36, x, y, 0, 0, 24, 20, 50, 0, 0);
    }
};

TEST_F(WorldData, SpawnFillsTheRecordAndItsCamera) {
    // Leftovers of an earlier user of record 0; the spawn has to clear them, because records are
    // reused without a reset in between.
    npc[0].cooldown = 9;
    npc[0].kills = 4;
    npc[0].crouch = 1;
    spawn_npc(NPC_HERO, ACTIVE_MAP, 47, 300, 400, 3, -4, 20, 20, 1, 2, 3);
    const NPC& n = npc[0];
    EXPECT_EQ(n.type, NPC_HERO);
    EXPECT_EQ(n.active, ACTIVE_MAP);
    EXPECT_EQ(n.health, 47);
    EXPECT_EQ(n.vx, 3);
    EXPECT_EQ(n.vy, -4);
    EXPECT_EQ(n.ammo[0], 1);
    EXPECT_EQ(n.ammo[2], 3);
    EXPECT_EQ(n.facing, FACING_RIGHT);
    EXPECT_EQ(n.cam_x, 190);
    EXPECT_EQ(n.cam_y, 350);
    EXPECT_EQ(n.parked_tile, '.');
    EXPECT_EQ(n.cooldown, 0);
    EXPECT_EQ(n.kills, 0);
    EXPECT_EQ(n.crouch, 0);
}

TEST_F(WorldData, SpawnTakesTheLowestFreeRecord) {
    for (int i = 0; i < 10; ++i) spawn_plain();
    // Clearing `active` is enough to free a record; the stale x stays until the spawn overwrites
    // it. The hole at 5 is filled before record 10, which was not used yet.
    npc[5].active = 0;
    npc[5].x = 777;
    spawn_plain(1, 1);
    EXPECT_EQ(npc[5].x, 1);
    spawn_plain(2, 2);
    EXPECT_EQ(npc[10].x, 2);
    EXPECT_EQ(npc[10].active, ACTIVE_MAP);
}

TEST_F(WorldData, SpawnIntoAFullTableChangesNothing) {
    for (int i = 0; i < NPC_COUNT; ++i) EXPECT_TRUE(spawn_npc(NPC_SOLDIER, ACTIVE_MAP, 36, i, i, 0, 0, 24, 20, 50, 0, 0));
    NPC before[NPC_COUNT];
    // A byte copy lets memcmp cover the whole table without naming each field.
    std::memcpy(before, npc, sizeof npc);
    EXPECT_FALSE(spawn_npc(NPC_ROCKET, ACTIVE_PARTICLE, 0, 9, 9, 24, 0, 8, 14, 0, 0, 0));
    EXPECT_EQ(std::memcmp(before, npc, sizeof npc), 0);
}

TEST_F(WorldData, TheOneFreeRecordIsFoundWhereverItIs) {
    for (int i = 0; i < NPC_COUNT; ++i) spawn_plain(i, i);
    // Each spawn fills the hole again, so exactly one record is free in every round. The list
    // takes both ends of the table, their neighbours and one from the middle.
    for (int free_one : {0, 1, 2, 3, 4, 97, 198, 199}) {
        npc[free_one].active = 0;
        EXPECT_TRUE(spawn_npc(NPC_ROCKET, ACTIVE_PARTICLE, 0, 9, 9, 24, 0, 8, 14, 0, 0, 0)) << free_one;
        EXPECT_EQ(npc[free_one].type, NPC_ROCKET) << free_one;
    }
}

TEST_F(WorldData, ResetKeepsCrouchAndAimButClearsTheRest) {
    spawn_plain(50, 60);
    // A spawn clears crouch, but a reset lets it and the three aim flags live on. A reset also
    // leaves cooldown at 6, where a spawn leaves 0.
    npc[0].crouch = 1;
    npc[0].aim_up = 1;
    npc[0].aim_diag = 1;
    npc[0].aim_down = 1;
    npc[0].has_xgun = 1;
    npc[0].frags = 3;
    npc[0].parked_tile = 'T';
    reset_npcs();
    for (const NPC& n : npc) {
        EXPECT_EQ(n.type, 0);
        EXPECT_EQ(n.active, 0);
        EXPECT_EQ(n.facing, FACING_RIGHT);
        EXPECT_EQ(n.cooldown, 6);
        EXPECT_EQ(n.parked_tile, '.');
        EXPECT_EQ(n.has_xgun, 0);
        EXPECT_EQ(n.frags, 0);
    }
    EXPECT_EQ(npc[0].crouch, 1);
    EXPECT_EQ(npc[0].aim_up, 1);
    EXPECT_EQ(npc[0].aim_diag, 1);
    EXPECT_EQ(npc[0].aim_down, 1);
    EXPECT_EQ(npc[0].x, 0);
}

TEST_F(WorldData, TheBorderIsSolidWhateverItHolds) {
    struct Cell { int col, row; };
    // The open area is columns 5 to 144 and rows 4 to 72. The first four cells lie one step
    // outside each side of it; the others are map corners or cells beyond the map.
    const Cell border[] = {{4, 10}, {145, 10}, {10, 3}, {10, 73}, {-1, 10}, {10, -1},
                           {150, 10}, {10, 75}, {-100000, 100000}, {0, 0}, {149, 74}};
    for (const Cell& c : border) {
        tile_put(c.col, c.row, TILE_EMPTY);
        EXPECT_EQ(is_solid_tile(c.col, c.row), 1) << c.col << "," << c.row;
    }
    EXPECT_EQ(is_solid_tile(5, 4), 0);
    tile_map[4][5] = '7';
    EXPECT_EQ(is_solid_tile(5, 4), 1);
    EXPECT_EQ(is_solid_tile(144, 72), 0);
}

TEST_F(WorldData, SolidCodesInsideTheBorder) {
    const char* solid = "!#$%&()*0123456789?@O^";
    for (const char* p = solid; *p; ++p) {
        tile_map[20][20] = static_cast<unsigned char>(*p);
        EXPECT_EQ(is_solid_tile(20, 20), 1) << *p;
    }
    const char* passable = "=/|Ww.FfZjTvhsUIgYyXGLpPV[]Db{}l<>~`oe:EKit\n\r";
    for (const char* p = passable; *p; ++p) {
        tile_map[20][20] = static_cast<unsigned char>(*p);
        EXPECT_EQ(is_solid_tile(20, 20), 0) << static_cast<int>(*p);
    }
    // The highest code, which would turn into -1 if it were handled as a signed 8-bit value.
    tile_map[20][20] = 0xFF;
    EXPECT_EQ(is_solid_tile(20, 20), 0);
}

TEST_F(WorldData, CellAccessOutsideTheMapIsHarmless) {
    const unsigned char guard = tile_map[0][0];
    // Stored row by row, column -1 of row 0 would be the byte before the array, and row 75 would
    // start just past its end.
    tile_put(-1, 0, 'X');
    tile_put(150, 0, 'X');  // would alias the first cell of row 1
    tile_put(0, 75, 'X');
    tile_put(149, -1, 'X');
    EXPECT_EQ(tile_map[1][0], TILE_EMPTY);
    EXPECT_EQ(tile_map[0][0], guard);
    EXPECT_EQ(tile_get(150, 0), TILE_EMPTY);
    EXPECT_EQ(tile_get(-5, -5), TILE_EMPTY);
    tile_put(149, 74, 'Z');
    EXPECT_EQ(tile_get(149, 74), 'Z');
    EXPECT_EQ(cell_of(-31), 0);  // truncation toward zero, as the rules expect
    EXPECT_EQ(cell_of(-32), -1);
}

}  // namespace
