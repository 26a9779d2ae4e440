// The two-player world: what both players pick up, the deathmatch item
// pool and its drops, the vehicles, falls, cameras and the exit.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "game/world/world_update_multiplayer.h"
#include "multiplayer_fixture.h"

namespace {

using TwoPlayerItems = TwoPlayerWorld;

TEST_F(TwoPlayerItems, EachPickUpGoesToItsPlayerAndIntoThePool) {
    struct Case {
        unsigned char code;
        int word;
        const char* what;
        int NPC::*field;
        int index;  // into `ammo` when field is null
        int gain;
    };
    const Case cases[] = {
        {'U', 2, "AMMO", nullptr, 1, 10},
        {'Y', 5, "SHELLS", &NPC::tank_shells, 0, 5},
        {'I', 1, "ROCKETS", nullptr, 2, 5},
        {'g', 0, "GRENADES", &NPC::grenades, 0, 4},
    };
    for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE}) {
        for (int p : {0, 1}) {
            for (const Case& c : cases) {
                SetUp();
                game_mode = mode;
                score = 7;
                NPC& n = npc[p];
                tile_put(centre_col(n), centre_row(n), c.code);
                world_frame();
                const int got = c.field ? n.*c.field : n.ammo[c.index];
                EXPECT_EQ(got, c.gain) << c.what;
                EXPECT_EQ(n.items_found, 1) << c.what;
                EXPECT_EQ(carried_items[c.word], 1) << c.what;
                EXPECT_EQ(tile_get(centre_col(n), centre_row(n)), TILE_EMPTY) << c.what;
                EXPECT_EQ(message(), std::string("Player ") + (p == 0 ? "1" : "2") + " picks up " + c.what + "!");
                EXPECT_EQ(npc[1 - p].items_found, 0);
                EXPECT_EQ(score, 7);  // no score in two-player play
            }
        }
    }
}

TEST_F(TwoPlayerItems, OnlyAmmunitionAndTheXGunArePickedUp) {
    NPC& p = npc[1];
    for (unsigned char code : {TILE_HELI_AMMO, TILE_SCANNER, TILE_PARACHUTES, TILE_CHARGE}) {
        tile_put(centre_col(p), centre_row(p), code);
        world_frame();
        EXPECT_EQ(tile_get(centre_col(p), centre_row(p)), code);
        EXPECT_EQ(p.items_found, 0);
    }
    tile_put(centre_col(p), centre_row(p), 'G');
    world_frame();
    EXPECT_EQ(p.has_xgun, 1);
    EXPECT_EQ(message(), "Player 2 picks up X-GUN!");
}

// ---- the pool ----

class ItemPool : public TwoPlayerWorld {
protected:
    // Solid everywhere but for empty cells above the candidates, so that
    // the drop's count can be followed cell by cell.
    void SetUp() override {
        TwoPlayerWorld::SetUp();
        fill_map('1');
        for (int i = 1; i < NPC_COUNT; ++i) npc[i] = NPC{};
        npc[0].active = ACTIVE_MAP;  // one record: one scan a frame
        strobe = 0;
        fx_cycles = 25;
    }
    // The count reaches a cell after (strobe + scan index) steps, wrapping past 100.
    static int count_at(int col, int row) { return (strobe + row * MAP_COLS + col) % 101; }
    static void aim_count_at(int col, int row) { npc[0].frame_count = count_at(col, row) - strobe / 2 + 2 * strobe; }
    static void drop() { update_world_multiplayer(); }
};

TEST_F(ItemPool, TheCountedCandidateGetsTheFirstItemOfThePoolAndBecomesTheStart) {
    tile_put(60, 29, TILE_EMPTY);
    carried_items[0] = 1;
    carried_items[1] = 1;
    carried_items[2] = 2;
    carried_items[5] = 1;
    aim_count_at(60, 30);
    drop();
    EXPECT_EQ(player_start[0], 60 * TILE_SIZE);
    EXPECT_EQ(player_start[1], 30 * TILE_SIZE);
    EXPECT_EQ(tile_get(60, 29), 'U');
    EXPECT_EQ(carried_items[2], 1);
    // Ammunition first, then rockets, grenades and shells.
    for (unsigned char expected : {TILE_XGUN_CLIPS, TILE_ROCKETS, TILE_GRENADES, TILE_TANK_SHELLS}) {
        tile_put(60, 29, TILE_EMPTY);
        aim_count_at(60, 30);
        drop();
        EXPECT_EQ(tile_get(60, 29), expected);
    }
    for (int w : {0, 1, 2, 5}) EXPECT_EQ(carried_items[w], 0) << w;
    // An empty pool drops nothing but still moves the start.
    tile_put(60, 29, TILE_EMPTY);
    player_start[0] = player_start[1] = 0;
    aim_count_at(60, 30);
    drop();
    EXPECT_EQ(tile_get(60, 29), TILE_EMPTY);
    EXPECT_EQ(player_start[0], 60 * TILE_SIZE);
}

TEST_F(ItemPool, OnlyDeathmatchDropsOnlyOnItsTwoFramesAndOnlyOnTheCount) {
    tile_put(60, 29, TILE_EMPTY);
    struct Case {
        int mode, fx, miss;
        bool drops;
    };
    const Case cases[] = {{GAME_MODE_DEATHMATCH, 25, 0, true},   {GAME_MODE_DEATHMATCH, 175, 0, true},
                          {GAME_MODE_DEATHMATCH, 26, 0, false},  {GAME_MODE_DEATHMATCH, 25, 1, false},
                          {GAME_MODE_COOPERATIVE, 25, 0, false}};
    for (const Case& c : cases) {
        game_mode = c.mode;
        fx_cycles = c.fx;
        carried_items[2] = 3;
        tile_put(60, 29, TILE_EMPTY);
        player_start[0] = 5;
        aim_count_at(60, 30);
        npc[0].frame_count += c.miss;
        drop();
        EXPECT_EQ(tile_get(60, 29), c.drops ? 'U' : TILE_EMPTY) << c.mode << " " << c.fx << " " << c.miss;
        EXPECT_EQ(player_start[0], c.drops ? 60 * TILE_SIZE : 5);
    }
}

TEST_F(ItemPool, ACountOfZeroOnlyMovesTheStartAndTheTopRowIsNeverACandidate) {
    // A candidate whose count is 0: the start moves, nothing drops.
    int col = 0, row = 20;
    while (count_at(col, row) != 0) ++col;
    tile_put(col, row - 1, TILE_EMPTY);
    carried_items[2] = 1;
    aim_count_at(col, row);
    ASSERT_EQ(npc[0].frame_count + strobe / 2 - 2 * strobe, 0);
    drop();
    EXPECT_EQ(player_start[0], col * TILE_SIZE);
    EXPECT_EQ(tile_get(col, row - 1), TILE_EMPTY);
    EXPECT_EQ(carried_items[2], 1);
    // Row 0 has nothing above it, not even an empty cell.
    fill_map('1');
    player_start[0] = 5;
    aim_count_at(10, 0);
    drop();
    EXPECT_EQ(player_start[0], 5);
}

// ---- vehicles ----

using TwoPlayerVehicles = TwoPlayerWorld;

TEST_F(TwoPlayerVehicles, TheSportsCarAndTheTankOnlyForAHero) {
    NPC& p = npc[1];
    p.health = 10;
    tile_put(centre_col(p), centre_row(p), TILE_CAR);
    world_frame();
    EXPECT_EQ(p.car, 1);
    EXPECT_EQ(p.health, 20);
    EXPECT_EQ(message(), "Sports Car Ignition ON!");
    EXPECT_EQ(tile_get(centre_col(p), centre_row(p)), TILE_EMPTY);

    // Getting out leaves the car itself on the cell.
    p.car = 10;
    world_frame();
    EXPECT_EQ(p.car, 0);
    EXPECT_EQ(message(), "Sports Car Ignition OFF");
    EXPECT_EQ(tile_get(centre_col(p) , ORIGIN_ROW), TILE_CAR);

    // A soldier player walks past vehicles.
    NPC& s = standing_player(0, ORIGIN_COL + 2, NPC_SOLDIER);
    tile_put(centre_col(s), centre_row(s), TILE_TANK);
    world_frame();
    EXPECT_EQ(s.tank, 0);
    EXPECT_EQ(tile_get(centre_col(s), centre_row(s)), TILE_TANK);
    // Nor do the helicopter and the steam roller take anyone.
    NPC& h = standing_player(0, ORIGIN_COL + 2);
    for (unsigned char code : {TILE_HELI, TILE_ROLLER}) {
        tile_put(centre_col(h), centre_row(h), code);
        world_frame();
        EXPECT_EQ(h.heli + h.roller, 0);
    }
}

TEST_F(TwoPlayerVehicles, TheTankWaitsForFirmGroundToLetItsDriverOut) {
    NPC& p = npc[0];
    p.tank = 10;
    // Over a gap: still in the tank, still getting out.
    tile_put(centre_col(p), ORIGIN_ROW + 1, TILE_EMPTY);
    p.y -= 4;  // in the air above the gap for this frame
    p.vy = -2;
    update_world_multiplayer();
    EXPECT_EQ(p.tank, 10);
    // Over the floor: out, and the tank stays behind.
    SetUp();
    npc[0].tank = 10;
    world_frame();
    EXPECT_EQ(npc[0].tank, 0);
    EXPECT_EQ(message(), "STALWARK TANK deactivated.");
    EXPECT_EQ(tile_get(centre_col(npc[0]), ORIGIN_ROW), TILE_TANK);
}

TEST_F(TwoPlayerVehicles, AWreckedCarBurnsAndHurts) {
    NPC& p = npc[1];
    p.car = 99;
    world_frame();
    EXPECT_EQ(message(), "Sports Car Destroyed... OUCH!");
    EXPECT_EQ(p.car, 0);
    EXPECT_EQ(p.health, 80 - 32);
    EXPECT_EQ(tile_get(centre_col(p) - 1, ORIGIN_ROW - 1 + 1), TILE_FIRE);
    // A record that is no hero player cannot stay getting out of a car.
    NPC& s = place(5, NPC_SOLDIER, 2000, 300);
    s.car = 10;
    world_frame();
    EXPECT_EQ(s.car, 1);
}

// ---- falls, ducts and walls ----

using TwoPlayerFalls = TwoPlayerWorld;

TEST_F(TwoPlayerFalls, FatalFallsByProbeAndSpeed) {
    // A soldier falling into the floor row: which probe meets the floor
    // depends on how deep its feet are in it after this frame's move.
    struct Case {
        int vy;
        int depth;  // of the feet below the floor's top, after the move
        int health;
        const char* text;
    };
    const int floor_y = (ORIGIN_ROW + 1) * TILE_SIZE;
    const Case cases[] = {
        {37, 33, 0, "Don't try THAT at home, kids!"},  // the probe a cell up meets it
        {37, 8, 0, ""},                                  // only the probe at the feet does
        {36, 8, 36 - 12, ""},
        {20, 8, 36, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& s = place(5, NPC_SOLDIER, (ORIGIN_COL + 4) * TILE_SIZE, 0, 0, c.vy);
        s.y = floor_y + c.depth - s.height - c.vy;
        update_world_multiplayer();
        EXPECT_EQ(s.health, c.health) << c.vy << " " << c.depth;
        EXPECT_EQ(message(), c.text) << c.vy << " " << c.depth;
        EXPECT_EQ(s.y, floor_y - s.height);  // on the floor either way
    }
}

TEST_F(TwoPlayerFalls, PlayerTwoDiesOfAFallLikeAPlayer) {
    NPC& p = npc[1];
    const int floor_y = (ORIGIN_ROW + 1) * TILE_SIZE;
    p.vy = 45;
    p.y = floor_y + 40 - p.height - 45;  // the probe a cell up meets the floor
    update_world_multiplayer();
    EXPECT_EQ(p.health, 0);
    EXPECT_EQ(message(), "Don't try THAT at home, kids!");
}

TEST_F(TwoPlayerFalls, ADuctHoldsNoOneUpAndSlopesReachFurther) {
    NPC& s = place(5, NPC_SOLDIER, (ORIGIN_COL + 4) * TILE_SIZE + 6, (ORIGIN_ROW - 2) * TILE_SIZE + 10, 0, 4);
    tile_put(ORIGIN_COL + 4, ORIGIN_ROW - 2, TILE_DUCT);
    tile_put(ORIGIN_COL + 4, ORIGIN_ROW - 1, '1');
    const int y = s.y;
    update_world_multiplayer();
    EXPECT_EQ(s.y, y + 4);  // no duct floor, no landing
    EXPECT_EQ(s.vy, 4);
    // On a rising slope near its far end.
    NPC& r = place(6, NPC_SOLDIER, (ORIGIN_COL + 8) * TILE_SIZE + 20 - 2, (ORIGIN_ROW - 2) * TILE_SIZE, 2, 0);
    tile_put(ORIGIN_COL + 8, ORIGIN_ROW - 2, TILE_SLOPE);
    update_world_multiplayer();
    EXPECT_EQ(r.y, (ORIGIN_ROW - 2) * TILE_SIZE - 14);
}

TEST_F(TwoPlayerFalls, WallsStopBulletsWhereTheyAre) {
    tile_put(ORIGIN_COL + 9, ORIGIN_ROW, '1');
    NPC& b = place(5, NPC_BULLET, (ORIGIN_COL + 9) * TILE_SIZE - 20, ORIGIN_ROW * TILE_SIZE + 4, 10, 0);
    b.active = ACTIVE_PARTICLE;
    b.width = 14;
    b.height = 8;
    update_world_multiplayer();
    EXPECT_EQ(b.x, (ORIGIN_COL + 9) * TILE_SIZE - 10);
    EXPECT_EQ(b.active, 0);
}

// ---- heads, crowds, cameras and the exit ----

using TwoPlayerFrame = TwoPlayerWorld;

TEST_F(TwoPlayerFrame, EitherPlayerBouncesOffAMartiansHeadWithoutScoring) {
    NPC& m = place(5, NPC_MARTIAN, 3000, 1000);
    NPC& p = npc[1];
    p.x = 3004;
    p.y = 1000 - 20 - 10 - 4;  // falling onto the head after this frame's move
    p.vy = 4;
    score = 0;
    update_world_multiplayer();
    EXPECT_EQ(p.vy, -18);
    EXPECT_EQ(m.stomped, 1);
    EXPECT_EQ(score, 0);
}

TEST_F(TwoPlayerFrame, CrowdsArePushedApartButFreeRecordsAreNoOne) {
    NPC& a = place(5, NPC_SOLDIER, 3000, 300);
    NPC& freed = place(6, NPC_SOLDIER, 3000, 300);
    freed.active = 0;
    update_world_multiplayer();
    EXPECT_EQ(a.x, 3000);
    EXPECT_EQ(freed.x, 3000);
    NPC& b = place(7, NPC_SOLDIER, a.x, a.y, a.vx, a.vy);
    b.airborne = a.airborne;
    update_world_multiplayer();
    EXPECT_NE(a.x, b.x);
}

TEST_F(TwoPlayerFrame, EachPlayerHasItsOwnCamera) {
    NPC& p1 = npc[0];
    NPC& p2 = npc[1];
    p1.cam_y = p2.cam_y = 0;
    world_frame();
    EXPECT_EQ(p1.cam_x, p1.x - 70);
    EXPECT_EQ(p2.cam_x, p2.x - 71);
    EXPECT_EQ(p1.cam_y, 8);
    // It settles within a step above the player.
    for (int f = 0; f < 200; ++f) world_frame();
    EXPECT_LE(p2.cam_y, p2.y - 127);
    EXPECT_GT(p2.cam_y, p2.y - 127 - 8);
}

int skip_presses = 0;
int count_skip_press() {
    ++skip_presses;
    return 1;
}

TEST_F(TwoPlayerFrame, TheExitEndsTheSessionOnceEvenWhenBothReachIt) {
    const UiHooks saved = ui_hooks;
    ui_hooks.poll_skip_button = count_skip_press;
    skip_presses = 0;
    tile_put(centre_col(npc[0]), ORIGIN_ROW, TILE_LEVEL_END);
    tile_put(centre_col(npc[1]), ORIGIN_ROW, TILE_LEVEL_END);
    update_world_multiplayer();
    ui_hooks = saved;
    EXPECT_EQ(stage_state, STAGE_COMPLETE);
    EXPECT_EQ(skip_presses, 1);
    EXPECT_EQ(message(), "= Stage Complete! = Press (B) to continue...");
}

TEST_F(TwoPlayerFrame, SecurityDoorsOnlySoundOff) {
    NPC& p = npc[1];
    tile_put(centre_col(p), centre_row(p), TILE_EVENT_DOOR);
    world_frame();
    EXPECT_EQ(message(), "Security doors triggered!");
    EXPECT_EQ(tile_get(centre_col(p), centre_row(p)), TILE_EMPTY);
}

TEST_F(TwoPlayerFrame, RecordsAtAndBeyondTheMapsEdgesStayInsideTheirArrays) {
    // Shots and blasts at every corner and far outside: every cell they
    // touch goes through the checked access.
    const int spots[][2] = {{0, 0}, {MAP_COLS * TILE_SIZE - 4, MAP_ROWS * TILE_SIZE - 4}, {-200, -200},
                            {MAP_COLS * TILE_SIZE + 300, 40}};
    int i = 5;
    for (const auto& s : spots) {
        for (int type : {NPC_ROCKET, NPC_GRENADE, NPC_BULLET, NPC_ENEMY_BULLET, NPC_DEBRIS, NPC_SOLDIER}) {
            NPC& r = place(i++, type, s[0], s[1], type == NPC_SOLDIER ? 0 : 12, 3);
            if (type == NPC_GRENADE) r.dying = 50;
            if (type >= NPC_BULLET) r.active = ACTIVE_PARTICLE;
        }
    }
    npc[0].x = -100;
    npc[1].car = 99;
    npc[1].x = MAP_COLS * TILE_SIZE;
    unsigned char map_before[MAP_ROWS][MAP_COLS];
    std::memcpy(map_before, tile_map, sizeof map_before);
    for (int f = 0; f < 3; ++f) world_frame();
    // The sanitizers watch the arrays. The blasts leave fire where
    // they are, all at the map's edges; every other cell stays as it was,
    // and both players stay the players.
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) {
            if (tile_map[r][c] == map_before[r][c]) continue;
            const bool at_edge = c < 3 || c >= MAP_COLS - 3 || r < 3 || r >= MAP_ROWS - 3;
            EXPECT_TRUE(at_edge && tile_map[r][c] == TILE_FIRE)
                << "cell " << c << "," << r << " became " << tile_map[r][c];
        }
    for (int p : {0, 1}) {
        EXPECT_EQ(npc[p].type, NPC_HERO) << "player " << p + 1;
        EXPECT_NE(npc[p].active, 0) << "player " << p + 1;
    }
}

TEST_F(TwoPlayerFrame, AShotLeavingTheMapPastItsLastColumnIsSpent) {
    NPC& b = place(5, NPC_BULLET, MAP_COLS * TILE_SIZE - 20, 40 * TILE_SIZE, 30, 0);
    b.active = ACTIVE_PARTICLE;
    b.width = 14;
    b.height = 8;
    cheat_mode = CHEAT_CLIPPING;  // nothing but the map's end stops it
    update_world_multiplayer();
    EXPECT_EQ(b.active, 0);
}

}  // namespace
