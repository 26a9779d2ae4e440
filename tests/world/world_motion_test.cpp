/*
 * Checks how records move through the world, in two styles. WorldMotion plays whole scenarios: it
 * draws a map, holds keys over spans of frames, runs input, gravity, water and update_world in
 * story order, and compares only where player 1 ends and with what health. WorldFrame places
 * records by hand with a chosen position and speed, mostly runs update_world alone, and checks
 * exact pixels, speeds and flags after a frame or a few. Both work on the global table, map and
 * settings, so loops over cases call SetUp again to get a fresh world.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/player_controls.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "game/world/world_update.h"
#include "world_fixture.h"

namespace {

// One story frame as far as motion goes: the player's input, the passes, the world.
void play_frame() {
    // The order counts: input, gravity and water come before update_world, so it moves the records
    // with the speeds this frame has given them. The frame counts in the scenarios rest on this.
    update_player_controls(0);
    apply_player_gravity();
    update_npcs_in_water();
    update_world();
}

// Keys held over a span of frames [from, to).
struct Hold {
    // The end is exclusive: {12, 13, JUMP} holds the key in frame 12 alone. When two entries name
    // the same key, the later one decides, because each frame writes the key once per entry.
    int from, to;
    int key;
};

struct Scenario {
    const char* name;
    std::vector<const char*> map;
    std::vector<Hold> keys;
    int frames;
    int cheat;
    // Where player 1 ends: its centre cell relative to the map's top left,
    // the row within [row_min, row_max], the column within [col_min,
    // col_max]; its health; its y when given.
    int row_min, row_max, col_min, col_max;
    int health;
    // INT_MIN means that no exact height is checked; the slope scenarios are the ones that give
    // one.
    int y = INT_MIN;
};

class WorldMotion : public SmallWorld {
protected:
    // Calls SetUp itself because all scenarios run inside one test and each needs a fresh world.
    // The player's record is left as it ended, for the caller to read.
    void run(const Scenario& s) {
        SetUp();
        int r = ORIGIN_ROW;
        // draw_map takes an initializer_list, which cannot be made from a vector at run time, so
        // the rows go in one by one, each a cell lower.
        for (const char* text : s.map) draw_map({text}, ORIGIN_COL, r++);
        cheat_mode = s.cheat;
        for (int f = 0; f < s.frames; ++f) {
            for (const Hold& h : s.keys) key[h.key] = f >= h.from && f < h.to ? 1 : 0;
            play_frame();
        }
        release_all_input();
    }
};

constexpr int RIGHT = KEY_RIGHT;
constexpr int DOWN = KEY_DOWN;
constexpr int UP = KEY_UP;
constexpr int JUMP = KEY_Z;
// More frames than any run here has (the longest is 1100), so the key is held to the end.
constexpr int ALWAYS = 1 << 20;

TEST_F(WorldMotion, PlayerOneWalksJumpsFallsSwimsCrawlsAndBounces) {
    // The player starts with 47 health, and one hard landing costs 12, leaving 35. In the drowning
    // pair, 1002 frames cost nothing and 1040 frames cost 38, one for each frame past 1002,
    // leaving 9. The slope heights follow from the start position 6 px into the cell: there '/'
    // holds the record 6 px above the cell's top and '|' holds it 8 px above. The jump scenarios
    // press jump in frame 12 only, so they test a single jump on the run.
    const Scenario scenarios[] = {
        {"walk into a wall",
         {"......",
          "P...0.",
          "000000"},
         {{0, ALWAYS, RIGHT}}, 40, CHEAT_NONE, 1, 1, 3, 3, 47},
        {"clipping walks through the wall on the same floor",
         {"..........",
          "P...0.....",
          "0000000000"},
         {{0, ALWAYS, RIGHT}}, 40, CHEAT_CLIPPING, 1, 1, 5, 5, 47},
        {"jump a two-row step",
         {"..........",
          "..........",
          "..00000000",
          "P.00000000",
          "0000000000"},
         {{0, ALWAYS, RIGHT}, {12, 13, JUMP}}, 40, CHEAT_NONE, 1, 1, 2, 9, 47},
        // The jump lifts the box's centre 4 px above a three-row step: the
        // wall probe lets it over and the floor probe pulls it up onto it.
        {"jump a three-row step, just",
         {"..........",
          "..........",
          "..00000000",
          "..00000000",
          "P.00000000",
          "0000000000"},
         {{0, ALWAYS, RIGHT}, {12, 13, JUMP}}, 40, CHEAT_NONE, 1, 1, 2, 9, 47},
        {"fail a four-row step",
         {"..........",
          "..........",
          "..00000000",
          "..00000000",
          "..00000000",
          "P.00000000",
          "0000000000"},
         {{0, ALWAYS, RIGHT}, {12, 13, JUMP}}, 40, CHEAT_NONE, 5, 5, 1, 1, 47},
        {"land on a rising slope",
         {".P..",
          "....",
          "....",
          "./..",
          "0000"},
         {}, 30, CHEAT_NONE, 3, 3, 1, 1, 47, (ORIGIN_ROW + 3) * 32 - 6},
        {"land on a falling slope",
         {".P..",
          "....",
          "....",
          ".|..",
          "0000"},
         {}, 30, CHEAT_NONE, 3, 3, 1, 1, 47, (ORIGIN_ROW + 3) * 32 - 8},
        {"fall five rows unhurt",
         {"P", ".", ".", ".", ".", ".", "0"},
         {}, 40, CHEAT_NONE, 5, 5, 0, 0, 47},
        {"fall six rows and take 12",
         {"P", ".", ".", ".", ".", ".", ".", "0"},
         {}, 40, CHEAT_NONE, 6, 6, 0, 0, 35},
        {"fall ten rows and take 12",
         {"P", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "0"},
         {}, 40, CHEAT_NONE, 10, 10, 0, 0, 35},
        {"fall eleven rows and die",
         {"P", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "0"},
         {}, 40, CHEAT_NONE, 11, 11, 0, 0, 0},
        {"sink into deep water and last a thousand frames of breath",
         {"P....",
          "WWWWW",
          "WWWWW",
          "00000"},
         {}, 1002, CHEAT_NONE, 2, 2, 0, 0, 47},
        {"then drown a health point a frame",
         {"P....",
          "WWWWW",
          "WWWWW",
          "00000"},
         {}, 1040, CHEAT_NONE, 2, 2, 0, 0, 9},
        {"swim up and keep the breath",
         {"P....",
          "WWWWW",
          "WWWWW",
          "00000"},
         {{100, ALWAYS, JUMP}, {100, ALWAYS, UP}}, 1100, CHEAT_NONE, 0, 1, 0, 0, 47},
        {"crawl a duct through a wall",
         {"..0000......",
          "..0000......",
          "P.====......",
          "000000000000"},
         {{0, ALWAYS, DOWN}, {0, ALWAYS, RIGHT}}, 100, CHEAT_NONE, 2, 2, 6, 6, 47},
        {"walk up to a duct, crawl it and walk on",
         {"..0000......",
          "..0000......",
          "P.====......",
          "000000000000"},
         {{0, ALWAYS, RIGHT}}, 100, CHEAT_NONE, 2, 2, 8, 10, 47},
        {"bounce on a springboard over a wall",
         {"........",
          "........",
          "........",
          "........",
          "...00000",
          "...00000",
          "...00000",
          "...00000",
          "...00000",
          "P.j00000",
          "00000000"},
         {{0, ALWAYS, RIGHT}}, 60, CHEAT_NONE, 3, 3, 3, 7, 47},
        {"without a springboard the same wall stops the walk",
         {"........",
          "........",
          "........",
          "........",
          "...00000",
          "...00000",
          "...00000",
          "...00000",
          "...00000",
          "P..00000",
          "00000000"},
         {{0, ALWAYS, RIGHT}}, 60, CHEAT_NONE, 9, 9, 2, 2, 47},
    };
    for (const Scenario& s : scenarios) {
        run(s);
        const NPC& p = npc[0];
        // The box's centre decides the cell: an x of 646 gives (646 + 10) / 32 = 20, which is
        // column 0 of the drawn map.
        const int col = (p.x + p.width / 2) / 32 - ORIGIN_COL;
        const int row = (p.y + p.height / 2) / 32 - ORIGIN_ROW;
        EXPECT_GE(row, s.row_min) << s.name;
        EXPECT_LE(row, s.row_max) << s.name;
        EXPECT_GE(col, s.col_min) << s.name;
        EXPECT_LE(col, s.col_max) << s.name;
        EXPECT_EQ(p.health, s.health) << s.name;
        if (s.y != INT_MIN) {
            EXPECT_EQ(p.y, s.y) << s.name;
        }
    }
}

// These tests leave out the separate gravity pass, so a record moves at the speed the test gave it
// plus whatever update_world itself adds.
class WorldFrame : public SmallWorld {};

// A record falling at `vy` whose feet end `sink` pixels into a floor that is
// one row (or, when `thick`, two rows) deep.
NPC& drop_onto_floor(int i, int type, int vy, int sink, bool thick) {
    // Worked through for a speed of 40 and a sink of 20: the floor's top is at 25 * 32 = 800, so y
    // starts at 760 with the feet at 780, and the move brings them to 820, 20 px into the floor.
    // The 20 taken off is the record's height.
    const int floor_row = ORIGIN_ROW + 5;
    tile_put(ORIGIN_COL, floor_row, '0');
    if (thick) tile_put(ORIGIN_COL, floor_row + 1, '0');
    // The move brings the feet there.
    return place(i, type, ORIGIN_COL * 32 + 6, floor_row * 32 + sink - 20 - vy, 0, vy);
}

TEST_F(WorldFrame, LandingsHurtByTheirSpeedAndProbe) {
    // `sink` chooses which probe meets the floor. Past 32 px the feet have gone through a one-row
    // floor, so those cases need `thick`; at 66 they are below even two rows, and only a probe
    // higher up the body can still find the floor.
    struct Case {
        const char* name;
        int i, type, vy, sink;
        bool thick;
        int stage_number;
        int in_water;
        int health;           // after the landing, from 36 (47 for the player)
        const char* message;  // nullptr: none posted
    };
    // 26 and 27 sit on either side of the speed at which a soldier is hurt: 27 takes 12 from 36
    // and leaves 24. The two soldiers at 40 both die, but only the one caught by the middle probe
    // gets a message, and not in stage 6.
    const Case cases[] = {
        {"soldier at 40 caught by the lowest probe", 5, NPC_SOLDIER, 40, 20, false, 0, 0, 0, nullptr},
        {"soldier at 40 caught by the middle probe", 5, NPC_SOLDIER, 40, 36, true, 0, 0, 0, "What a moron."},
        {"the same in stage 6 says nothing", 5, NPC_SOLDIER, 40, 36, true, 6, 0, 0, nullptr},
        {"26 is harmless", 5, NPC_SOLDIER, 26, 10, false, 0, 0, 36, nullptr},
        {"27 costs 12", 5, NPC_SOLDIER, 27, 10, false, 0, 0, 24, nullptr},
        {"martians never take fall damage", 5, NPC_MARTIAN, 30, 10, false, 0, 0, 36, nullptr},
        {"player at 37 on dry ground", 0, NPC_HERO, 37, 34, true, 0, 0, 0, "Don't try THAT at home, kids!"},
        {"player at 37 in water", 0, NPC_HERO, 37, 4, false, 0, 1, 47, nullptr},
        {"player very fast, the top probe", 0, NPC_HERO, 70, 66, true, 0, 0, 0, "Don't try THAT at home, kids!"},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        NPC& n = drop_onto_floor(c.i, c.type, c.vy, c.sink, c.thick);
        if (c.i == 0) n.health = 47;
        n.in_water = c.in_water;
        // With breath left, the case in water cannot lose health by drowning, so any loss would
        // come from the landing.
        n.breath = 1000;
        if (c.in_water) tile_put(ORIGIN_COL, ORIGIN_ROW + 4, TILE_WATER_SWIM);  // where its centre is
        update_world();
        EXPECT_EQ(n.health, c.health) << c.name;
        // A record that the fall killed starts dying later in the same pass,
        // which pulls it down by 1.
        EXPECT_EQ(n.vy, c.health == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(n.airborne, 0) << c.name;
        EXPECT_EQ(n.y + n.height, (ORIGIN_ROW + 5) * 32) << c.name << ": stands on the floor";
        EXPECT_EQ(message(), c.message ? c.message : "") << c.name;
    }
}

TEST_F(WorldFrame, AGrenadeLandsAndStops) {
    NPC& g = drop_onto_floor(7, NPC_GRENADE, 12, 4, false);
    g.vx = 6;
    update_world();
    // Stopped, not thrown back: only its own fall of 2 a frame, added by its
    // step after the landing.
    EXPECT_EQ(g.vy, 2);
    // The 2 added after the landing is speed for the next frame; it has not moved the grenade yet.
    EXPECT_EQ(g.y + g.height, (ORIGIN_ROW + 5) * 32);
}

TEST_F(WorldFrame, SlopesCarryTheRecordByHowFarIntoTheCellItStands) {
    // A slope sets y in steps instead of along a line. For '/', a d of 6 puts the record 6 px
    // above the cell's top and a d of 7 puts it 10 px above. The cases come in pairs on either
    // side of each step, so moving a limit by one pixel fails here.
    struct Case {
        unsigned char code;
        int d;       // x - the cell's left edge
        int offset;  // y - the cell's top
    };
    const Case cases[] = {
        {'/', -3, 4}, {'/', -2, 0}, {'/', 1, 0}, {'/', 2, -6}, {'/', 6, -6}, {'/', 7, -10}, {'/', 15, -10}, {'/', 16, -12},
        {'|', -4, -12}, {'|', -3, -8}, {'|', 7, -8}, {'|', 8, 0}, {'|', 12, 0}, {'|', 13, 3}, {'|', 16, 3}, {'|', 17, 8},
    };
    const int col = ORIGIN_COL + 2;
    const int row = ORIGIN_ROW + 2;
    for (const Case& c : cases) {
        SetUp();
        // The slope cell and its neighbours, so the centre lands on it
        // whichever side of the edge the box's centre is.
        tile_put(col - 1, row, c.code);
        tile_put(col, row, c.code);
        // The record falls from 2 px to 5 px below the cell's top, so each expected offset must
        // come from the slope and not from the fall. Airborne and crouch are set to show that the
        // slope clears them.
        NPC& n = place(4, NPC_SOLDIER, col * 32 + c.d, row * 32 + 2, 0, 3);
        n.airborne = 1;
        n.crouch = 1;
        update_world();
        EXPECT_EQ(n.y, row * 32 + c.offset) << c.code << " d=" << c.d;
        EXPECT_EQ(n.vy, 0);
        EXPECT_EQ(n.airborne, 0);
        EXPECT_EQ(n.crouch, 0);
    }
}

TEST_F(WorldFrame, ShotsFlyOverSlopes) {
    tile_put(ORIGIN_COL, ORIGIN_ROW, '/');
    for (int type : {NPC_BULLET, NPC_ENEMY_BULLET, NPC_ROCKET}) {
        // 4 px into a '/' cell a soldier would be set 6 px above the cell's top; a shot keeps its
        // 8 px below it.
        NPC& b = place(9, type, ORIGIN_COL * 32 + 4, ORIGIN_ROW * 32 + 8);
        b.height = 8;
        b.width = 14;
        update_world();
        EXPECT_EQ(b.y, ORIGIN_ROW * 32 + 8) << type;
    }
}

TEST_F(WorldFrame, WallsStopAndTurnRecordsUnlessClipping) {
    // A wall column with open floor both sides.
    for (int r = ORIGIN_ROW - 2; r <= ORIGIN_ROW; ++r) tile_put(ORIGIN_COL + 3, r, '5');
    for (int c = ORIGIN_COL - 2; c <= ORIGIN_COL + 8; ++c) tile_put(c, ORIGIN_ROW + 1, '0');
    const int wall_x = (ORIGIN_COL + 3) * 32;
    const int floor_y = (ORIGIN_ROW + 1) * 32 - 20;

    // The right edge goes from 734 to 738, 2 px into the wall at 736, and the record is set back
    // to touch it.
    NPC& s = place(3, NPC_SOLDIER, wall_x - 22, floor_y, 4);
    update_world();
    EXPECT_EQ(s.x, wall_x - 20);
    EXPECT_EQ(s.vx, 0);
    EXPECT_EQ(s.facing, FACING_LEFT) << "walked into the wall, turns back";

    // The move brings the right edge to exactly 736, the wall's first pixel, which already counts
    // as contact. Without it x would end at wall_x - 20.
    NPC& fast = place(4, NPC_SOLDIER, wall_x - 40, floor_y, 20);
    update_world();
    EXPECT_EQ(fast.x, wall_x - 40) << "a fast record is thrown back twice its width";

    NPC& left = place(5, NPC_SOLDIER, wall_x + 34, floor_y, -4);
    left.facing = FACING_LEFT;
    update_world();
    EXPECT_EQ(left.x, wall_x + 32);
    EXPECT_EQ(left.facing, FACING_RIGHT);

    // Moves 10 px into the wall: a car hit at 30 is wrecked, and 99 is the state that the next
    // frame would act on.
    NPC& car = place(0, NPC_HERO, wall_x - 40, floor_y, 30);
    car.car = 1;
    update_world();
    EXPECT_EQ(car.car, 99) << "the car crashes";
    EXPECT_EQ(car.facing, FACING_RIGHT) << "player 1 keeps its facing";

    cheat_mode = CHEAT_CLIPPING;
    NPC& ghost = place(6, NPC_SOLDIER, wall_x - 22, floor_y, 8);
    // Landing clears vy, so the speeds are given anew every frame. Ten moves of 8 take x from 714
    // to 794, past the wall's far side at 768.
    for (int f = 0; f < 10; ++f) {
        ghost.vx = 8;
        ghost.vy = 4;  // falls onto the floor every frame
        update_world();
    }
    EXPECT_GT(ghost.x, wall_x + 32) << "through the wall";
    EXPECT_EQ(ghost.y, floor_y) << "but still on the floor";
    // The top rises from 618 to 604, 4 px into the ceiling cell that ends at 608, and is put back
    // to 608. Clipping is still on, so it opens walls but not floors or ceilings.
    NPC& jumper = place(7, NPC_SOLDIER, (ORIGIN_COL + 6) * 32, (ORIGIN_ROW - 1) * 32 + 10, 0, -14);
    tile_put(ORIGIN_COL + 6, ORIGIN_ROW - 2, '0');
    update_world();
    EXPECT_EQ(jumper.y, (ORIGIN_ROW - 1) * 32) << "and the ceiling still holds";
    EXPECT_EQ(jumper.vy, 0);
}

TEST_F(WorldFrame, RecordsOnOneSpotArePushedApartOthersLeftAlone) {
    // Three pairs: a and b share a spot and a type, so one of them steps 16 px; c and d are 1 px
    // apart, which is enough to be left alone; e and f share a spot but differ in type.
    NPC& a = place(3, NPC_SOLDIER, 1000, 900);
    NPC& b = place(4, NPC_SOLDIER, 1000, 900);
    NPC& c = place(5, NPC_SOLDIER, 1201, 900);
    NPC& d = place(6, NPC_SOLDIER, 1200, 900);
    NPC& e = place(7, NPC_POLICE, 1400, 900);
    NPC& f = place(8, NPC_SOLDIER, 1400, 900);
    f.facing = FACING_LEFT;
    update_world();
    EXPECT_EQ(a.x - b.x, 16) << "the first of the two steps the way it faces";
    EXPECT_EQ(c.x - d.x, 1);
    EXPECT_EQ(e.x, 1400) << "another type";
    EXPECT_EQ(f.x, 1400);
}

TEST_F(WorldFrame, SizesOutOfWaterAndTheDuctsCrouch) {
    NPC& s = place(3, NPC_SOLDIER, 2000, 900);
    s.height = 24;
    update_world();
    EXPECT_EQ(s.height, 20);
    EXPECT_EQ(s.width, 20);

    tile_put(ORIGIN_COL, ORIGIN_ROW, TILE_DUCT);
    // The record starts 3 px into the duct and falls at 5, yet ends at 6 px: the duct sets the
    // height and clears vy.
    NPC& p = place(0, NPC_HERO, ORIGIN_COL * 32 + 4, ORIGIN_ROW * 32 + 3, 2, 5);
    p.punch = 1;
    p.action_request = 1;
    cycles = 50;
    // Placed far from the player, so that its later position can only come from being put down at
    // the player's feet.
    NPC& carried = place(9, NPC_CADET, 5, 5);
    carried.use_action = 1;
    update_world();
    EXPECT_EQ(p.y, ORIGIN_ROW * 32 + 6);
    EXPECT_EQ(p.crouch, 1);
    EXPECT_EQ(p.in_duct, 1);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.punch, 0);
    EXPECT_EQ(p.action_request, 0);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(carried.use_action, 0) << "a carried cadet is put down";
    EXPECT_EQ(carried.x, p.x);
    EXPECT_EQ(carried.y, p.y + 20);
}

TEST_F(WorldFrame, TheSpringboardThrowsAnyoneNotDyingUp) {
    tile_put(ORIGIN_COL, ORIGIN_ROW, TILE_SPRINGBOARD);
    const int x = ORIGIN_COL * 32 + 6;
    const int y = ORIGIN_ROW * 32 + 6;
    NPC& m = place(3, NPC_MARTIAN, x, y);
    update_world();
    EXPECT_EQ(m.vy, -30);
    EXPECT_EQ(m.airborne, 1);
    // Takes over record 3 on the same spot, so only the dying flag separates this case from the
    // one above.
    NPC& d = place(3, NPC_SOLDIER, x, y);
    d.dying = 4;
    update_world();
    EXPECT_EQ(d.vy, 0);

    // Stage 10 on plot path B lights the cell under the player's springboard.
    stage = 10;
    plot_path = PLOT_PATH_B;
    // Takes record 3 off the springboard, leaving the player as the one record that can set off
    // the change below.
    place(3, 0, 0, 0).active = 0;
    place(0, NPC_HERO, x, y);
    update_world();
    EXPECT_EQ(tile_get(ORIGIN_COL, ORIGIN_ROW + 1), TILE_HAZARD);
}

TEST_F(WorldFrame, TrafficTurnsBeforeALedge) {
    // The road spans columns 20 to 24. The car is set by hand on the right end, the left end and
    // the middle; in the middle it has road on both sides and keeps the facing it got at the left
    // end.
    for (int c = ORIGIN_COL; c <= ORIGIN_COL + 4; ++c) tile_put(c, ORIGIN_ROW + 1, '0');
    NPC& car = place(3, NPC_TRAFFIC, (ORIGIN_COL + 4) * 32 + 6, ORIGIN_ROW * 32 + 12);
    update_world();
    EXPECT_EQ(car.facing, FACING_LEFT) << "nothing below to its right";
    car.x = ORIGIN_COL * 32 + 6;
    update_world();
    EXPECT_EQ(car.facing, FACING_RIGHT) << "nothing below to its left";
    car.x = (ORIGIN_COL + 2) * 32 + 6;
    update_world();
    EXPECT_EQ(car.facing, FACING_RIGHT) << "road on both sides";
}

TEST_F(WorldFrame, AMartiansHeadIsASpringboardWorthFivePointsOnce) {
    NPC& m = place(4, NPC_MARTIAN, 1000, 1000);
    // The feet start 10 px above the martian's head and come down 6 in the frame, 5 px to the side
    // of it: close enough to count as a stomp.
    NPC& p = place(0, NPC_HERO, 1005, 1000 - 20 - 10, 0, 6);
    stage = 4;
    update_world();
    EXPECT_EQ(p.vy, -18);
    EXPECT_EQ(m.stomped, 1);
    EXPECT_EQ(m.provoked, 1);
    EXPECT_EQ(score, 5);
    EXPECT_EQ(message(), "You're gettn' good 'air' off that head!");
    // The first stomp threw the player up at 18, so height and speed are put back for a second
    // one. `stomped` is still set, which is what keeps the score at 5.
    p.y = m.y - 20 - 10;
    p.vy = 6;
    update_world();
    EXPECT_EQ(score, 5) << "only the first stomp of a martian scores";
    p.x = m.x + 16;
    p.y = m.y - 30;
    p.vy = 6;
    // Cleared so that a hit would show by setting it again.
    m.stomped = 0;
    update_world();
    EXPECT_EQ(m.stomped, 0) << "16 px to the side misses";
}

TEST_F(WorldFrame, WaterSetsBreathAndWetnessOnTheWayInAndOut) {
    tile_put(ORIGIN_COL, ORIGIN_ROW, TILE_WATER_SWIM);
    NPC& p = place(0, NPC_HERO, ORIGIN_COL * 32 + 6, ORIGIN_ROW * 32 + 4);
    // Not the usual 20, so that the checks can tell whether the size is held in water and restored
    // outside it.
    p.height = 24;
    p.parachute = 1;
    update_world();
    EXPECT_EQ(p.in_water, 1);
    // A full breath of 1000, less the one used in this first frame.
    EXPECT_EQ(p.breath, 999);
    EXPECT_EQ(p.parachute, 0);
    EXPECT_EQ(p.height, 24) << "sizes hold in water";
    int droplets = 0;
    for (const NPC& n : npc) droplets += n.active != 0 && n.type == NPC_DROPLET;
    EXPECT_EQ(droplets, 5);

    // One cell up is dry. Leaving the water sets the breath to 800 whatever was left, marks the
    // player wet and brings the size back to 20.
    p.y -= 32;
    update_world();
    EXPECT_EQ(p.in_water, 0);
    EXPECT_EQ(p.breath, 800);
    EXPECT_EQ(p.wet, 1);
    EXPECT_EQ(p.height, 20);

    // In a vehicle the water is not entered.
    p.y += 32;
    p.tank = 1;
    update_world();
    EXPECT_EQ(p.in_water, 0);
}

TEST_F(WorldFrame, MartiansAndWaterCreaturesNeverDrown) {
    for (int type : {NPC_MARTIAN, NPC_WATER_CREATURE, NPC_SOLDIER}) {
        NPC& n = place(6, type, 500, 500);
        n.in_water = 1;
        // Out of breath already, so one frame shows the difference: the soldier goes from 36 to 35
        // and the others lose nothing. The water goes where the box's centre is, 10 px in from
        // 500.
        n.breath = 0;
        tile_put(cell_of(510), cell_of(510), TILE_WATER_SWIM);
        update_world();
        EXPECT_EQ(n.health, type == NPC_SOLDIER ? 35 : 36) << type;
    }
}

TEST_F(WorldFrame, TheStruggleEndsAfterEnoughPresses) {
    NPC& p = place(0, NPC_HERO, 900, 900);
    // 120 is still held; only more than 120 breaks free, which clears the count and sets
    // use_action to 1.
    p.struggle = 120;
    update_world();
    EXPECT_EQ(p.struggle, 120);
    p.struggle = 121;
    update_world();
    EXPECT_EQ(p.struggle, 0);
    EXPECT_EQ(p.use_action, 1);
}

TEST_F(WorldFrame, FrameStartZoomsOutAndTheIdleTimerRuns) {
    zoom_state = 1;
    stage = 1;
    update_world();
    EXPECT_EQ(zoom_state, 2) << "the opening sound is not playing";

    // Standing on the ground is idle; walking or flying is not.
    for (int c = ORIGIN_COL - 1; c <= ORIGIN_COL + 1; ++c) tile_put(c, ORIGIN_ROW + 1, '0');
    // The feet stand exactly on the floor, and the small fall of 2 makes the floor stop the
    // player, which is what lets the idle count go on.
    NPC& p = place(0, NPC_HERO, ORIGIN_COL * 32 + 6, ORIGIN_ROW * 32 + 12, 0, 2);
    cycles = 30;
    update_world();
    EXPECT_EQ(cycles, 30) << "landed: blocked by the floor";
    p.vy = -4;
    p.airborne = 1;
    update_world();
    EXPECT_EQ(cycles, 0);
}

// Outside the map every cell is border, and a record there meets it cell by
// cell, as it would a wall inside: it is neither let through nor pulled back.
TEST_F(WorldFrame, RecordsOutsideTheMapMeetTheBorderWhereTheyAre) {
    // The right edge is inside column 200 too, yet x moves forward from 6404 to 6412, putting that
    // edge on the boundary with column 201.
    NPC& beyond = place(3, NPC_SOLDIER, 200 * 32 + 4, 30 * 32);
    update_world();
    EXPECT_EQ(beyond.x, 201 * 32 - 20) << "pushed out of column 200, back from 201";

    // The top rises to -1594, and since division truncates toward zero that is row -49, not -50.
    // The record then stops at the lower edge of that row, -1536.
    NPC& above = place(4, NPC_SOLDIER, 40 * 32, -1590, 0, -4);
    update_world();
    EXPECT_EQ(above.y, -49 * 32 + 32) << "stopped under row -49, where it rose into";
    EXPECT_EQ(above.vy, 0);
}

// The frame's keyboard directions read only keys that exist.
TEST_F(WorldFrame, KeyBindingsBesideTheKeyArrayReadAsReleased) {
    // With every key down, a binding that was read from some wrong place in the array would show
    // as held. The four bad bindings are far above the range, negative, zero and one past the last
    // key.
    for (int k = 0; k < KEY_MAX; ++k) key[k] = 1;
    joystick_input = 0;
    const int bad[] = {5000, -7, 0, KEY_MAX};
    for (int d = 0; d < 4; ++d) key_bindings[d] = bad[d];
    take_input_snapshot();
    EXPECT_FALSE(is_up_held() || is_down_held() || is_left_held() || is_right_held());
    key_bindings[0] = KEY_W;
    take_input_snapshot();
    EXPECT_TRUE(is_up_held());
    joystick_input = 1;  // gamepad play: keys are not read
    take_input_snapshot();
    EXPECT_FALSE(is_up_held());
}

// Projectiles and particles are taken off once their probe cell is outside
// the 150 x 75 cells; column 149 and row 74 are still inside.
TEST_F(WorldFrame, AProbeCellLeavesTheMapPastItsLastColumnAndRow) {
    struct Case {
        int col, row;
        bool outside;
    };
    // (150, 73) matters most: stored row by row it would be the first cell of row 74, so a check
    // on the flat index alone would take it as inside. 3125 is the cell of pixel 100000.
    const Case cases[] = {{0, 0, false},   {149, 74, false}, {150, 10, true}, {10, 75, true},
                          {-1, 10, true},  {10, -1, true},   {150, 73, true}, {3125, 3125, true}};
    for (const Case& c : cases) {
        RecordPass pass;
        pass.probe_col = c.col;
        pass.probe_row = c.row;
        EXPECT_EQ(has_left_the_map(pass), c.outside) << c.col << "," << c.row;
    }
}

// No position, speed or cheat makes the world touch memory beside the map
// or the table, overflow its arithmetic or leave the records far out.
TEST_F(WorldFrame, FarAndFastRecordsStayWithinTheirArrays) {
    struct Case {
        int x, y, vx, vy;
    };
    // The positions take in spots just outside the map, its last pixels (4799 and 2399), spots far
    // away and the limits of int, where adding the speed to the position would overflow if it were
    // not held back.
    const Case cases[] = {
        {-40, -40, -30, -30},           {4790, 2390, 30, 30},           {-100000, 100000, 0, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {4799, 0, 5000, -5000},
        {0, 2399, -7, 64},              {149 * 32 + 31, 74 * 32 + 31, 1, 1},
    };
    static unsigned char before[MAP_ROWS][MAP_COLS];
    for (int cheat : {CHEAT_NONE, CHEAT_CLIPPING}) {
        for (const Case& c : cases) {
            SetUp();
            cheat_mode = cheat;
            stage = 10;
            plot_path = PLOT_PATH_B;  // its springboards write below the player
            for (int col = 0; col < MAP_COLS; ++col) {
                // On stage 10 a springboard under the player writes to the cell below it. From the
                // bottom row that cell would be outside the map.
                tile_map[0][col] = TILE_SPRINGBOARD;
                tile_map[MAP_ROWS - 1][col] = TILE_SPRINGBOARD;
            }
            std::memcpy(before, tile_map, sizeof tile_map);
            // Both ends of the table are used; record 199 also gets extreme sizes, so the centre
            // and edge sums are strained as well.
            for (int i : {0, 1, 150, 199}) {
                NPC& n = place(i, i == 0 ? NPC_HERO : NPC_TRAFFIC, c.x, c.y, c.vx, c.vy);
                n.height = i == 199 ? INT_MAX : 20;
                n.width = i == 199 ? INT_MIN : 20;
                n.in_water = i == 199;
                n.facing = i == 150 ? FACING_LEFT : FACING_RIGHT;
            }
            for (int f = 0; f < 5; ++f) update_world();
            for (int i : {0, 1, 150, 199}) {
                // 1 << 22 is 4194304 px: far outside the map, but small enough that later sums
                // with ordinary sizes and speeds stay well within an int.
                EXPECT_LE(npc[i].x, 1 << 22);
                EXPECT_GE(npc[i].x, -(1 << 22));
                EXPECT_LE(npc[i].y, 1 << 22);
                EXPECT_GE(npc[i].y, -(1 << 22));
            }
            // Springboards at the edge rows only ever change cells in the map.
            for (int row = 1; row < MAP_ROWS - 1; ++row)
                for (int col = 0; col < MAP_COLS; ++col)
                    if (tile_map[row][col] != before[row][col]) {
                        // A springboard in row 0 may change the cell below it, so row 1 is the one
                        // scanned row where a difference is allowed.
                        EXPECT_TRUE(row == 1) << "changed " << col << "," << row;
                    }
        }
    }
}

}  // namespace
