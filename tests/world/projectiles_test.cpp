/*
 * Checks what shots do to records and map cells in the single-player world, and what becomes of
 * the debris and droplets they throw. Flight tests run update_world, where a shot moves first and
 * is then resolved; the others lay a shot over its target and call one rule through shots_step,
 * grenade_step or particles_step, with a pass built by hand in place of the physics. Results are
 * read back from the global npc table, the tiles and the message. Those globals outlive a table
 * row, so looping tests call SetUp for each row and set strobe or stage after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "projectile_fixture.h"

namespace {

using Shots = ProjectileWorld;

// Slot numbers, not types. Slot 0 is player 1's and stays free unless a test places a hero there,
// which matters where particles take the lowest free slot.
constexpr int BULLET = 1;
constexpr int TARGET = 2;

// ---- bullets ----

TEST_F(Shots, BulletFliesUntilAWallStopsIt) {
    draw_map({"......#"});
    const int wall_x = (ORIGIN_COL + 6) * TILE_SIZE;
    NPC& b = place_shot(BULLET, NPC_BULLET, AT_X, AT_Y + 10, 30, 0);
    int frames = 0;
    int last_x = b.x;
    while (b.active != 0 && frames < 20) {
        update_world();
        ++frames;
        if (b.active != 0) {
            EXPECT_EQ(b.x, last_x + 30) << "frame " << frames;
            last_x = b.x;
        }
        EXPECT_LE(b.x + b.width, wall_x + TILE_SIZE);
    }
    EXPECT_EQ(b.active, 0);
    EXPECT_GT(frames, 3);
    // Six cells of 32 are 192 pixels, a little over six frames at 30 a frame; the bounds leave
    // room for whether the front or the centre of the bullet is tested.
    EXPECT_LT(frames, 8);
    EXPECT_EQ(tile_get(ORIGIN_COL + 6, ORIGIN_ROW), '#');
}

TEST_F(Shots, BulletFlyingIntoASoldierHurtsAndPushesIt) {
    place(0, NPC_HERO, AT_X - 300, AT_Y);
    place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, 30, 0);
    NPC& s = place(TARGET, NPC_SOLDIER, AT_X + 80, AT_Y);
    // Stops on the frame of the hit, so later sprays do not add to the count. For a soldier
    // standing still that is frame three: 60 + 14 = 74 falls short of 80, while 90 lies inside his
    // box.
    for (int f = 0; f < 5 && s.shot == 0; ++f) update_world();
    // Its slot is free again: the soldier's spray may already have taken it.
    EXPECT_EQ(count_active(NPC_BULLET), 0);
    EXPECT_EQ(s.health, 36 - 14);
    EXPECT_EQ(s.shot, 1);
    EXPECT_EQ(s.provoked, 1);
    EXPECT_EQ(s.dying, 0);
    // Two from the bullet, one of the soldier's own spray in the same pass.
    EXPECT_EQ(count_active(NPC_DEBRIS), 3);
}

// One row of the damage table. Tag 0 is a shot by the player and 25 one by somebody else;
// bullet_hit is the value left in the spent bullet's own hit field.
struct BulletHit {
    int type;
    int tag;
    int damage;
    int vx, vy;  // the target's speed after the hit, from a bullet at (30, 8)
    int debris;
    int bullet_hit;
};

TEST_F(Shots, BulletDamageByTargetAndShooter) {
    // The shooter matters: a soldier loses 14 to tag 0 but 8 to tag 25, and the tag 25 bullet does
    // not push him sideways either. Traffic loses 4 both ways.
    const BulletHit table[] = {
        {NPC_CIVILIAN, 25, 10, 10, 2, 2, 0},       {NPC_CIVILIAN, 0, 14, 10, 2, 2, 0},
        {NPC_SCIENTIST, 25, 10, 10, 2, 2, 0},      {NPC_SCIENTIST, 0, 14, 10, 2, 2, 0},
        {NPC_SOLDIER, 25, 8, 0, 2, 2, 0},          {NPC_SOLDIER, 0, 14, 10, 2, 2, 0},
        {NPC_POLICE, 25, 8, 0, 2, 2, 0},           {NPC_CUSTODIAN, 0, 14, 10, 2, 2, 0},
        {NPC_SECURITY_ROBOT, 25, 1, 0, 2, 0, 0},   {NPC_SECURITY_ROBOT, 0, 8, 0, 2, 0, 0},
        {NPC_ENEMY_HELI, 25, 1, 0, 0, 0, 0},       {NPC_ENEMY_HELI, 0, 10, 0, 0, 0, 0},
        {NPC_POWER_GENERATOR, 0, 10, 0, 0, 0, 0},  {NPC_SKIPPY, 25, 1, 0, 2, 0, 1},
        {NPC_SKIPPY, 0, 8, 0, 2, 0, 1},            {NPC_TRAFFIC, 25, 4, 10, 2, 0, 0},
        {NPC_TRAFFIC, 0, 4, 10, 2, 0, 0},          {NPC_MARTIAN, 25, 1, 10, 2, 0, 0},
        {NPC_MARTIAN, 0, 10, 10, 2, 0, 0},
    };
    for (const BulletHit& h : table) {
        SetUp();
        NPC& b = place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, 30, 8, h.tag);
        NPC& t = place(TARGET, h.type, AT_X + 5, AT_Y + 2);
        // Well above the largest damage in the table, so no row kills its target and the death
        // rules stay out of it.
        t.health = 100;
        t.burned = 3;
        shots_step(BULLET);
        SCOPED_TRACE("type " + std::to_string(h.type) + " tag " + std::to_string(h.tag));
        EXPECT_EQ(t.health, 100 - h.damage);
        EXPECT_EQ(t.vx, h.vx);
        EXPECT_EQ(t.vy, h.vy);
        EXPECT_EQ(t.shot, 1);
        EXPECT_EQ(t.provoked, 1);
        EXPECT_EQ(b.active, 0);
        EXPECT_EQ(b.hit, h.bullet_hit);
        EXPECT_EQ(count_active(NPC_DEBRIS), h.debris);
        EXPECT_EQ(t.burned, h.type == NPC_MARTIAN ? 0 : 3);
    }
}

TEST_F(Shots, BulletDebrisLeavesFromTheBulletEvenWhenAWallStoppedIt) {
    // The blocked bullet is the lowest free slot once spent: its own debris
    // must still start from where it flew.
    place(0, NPC_HERO, AT_X - 300, AT_Y);
    NPC& b = place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, -30, 0);
    place(TARGET, NPC_SOLDIER, AT_X + 5, AT_Y);
    // Blocked, yet the overlap with the soldier still counts: the hit is resolved although the
    // wall ends the bullet in the same step.
    shots_step(BULLET, true);
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(b.type, NPC_BULLET);
    // Slots 0 to 2 hold hero, bullet and soldier. Pieces landing in 3 and 4 show that the bullet's
    // slot was not reused while its position was still needed.
    const NPC& d1 = npc[3];
    const NPC& d2 = npc[4];
    ASSERT_EQ(d1.type, NPC_DEBRIS);
    ASSERT_EQ(d2.type, NPC_DEBRIS);
    EXPECT_EQ(d1.health, 1);
    EXPECT_EQ(d1.x, AT_X - 8);
    EXPECT_EQ(d1.y, AT_Y);
    EXPECT_EQ(d1.vx, -30 + 12);
    EXPECT_EQ(d1.vy, -8);
    EXPECT_EQ(d1.height, -12);
    EXPECT_EQ(d1.width, 1);
    EXPECT_EQ(d2.x, AT_X + 6);
    EXPECT_EQ(d2.vx, -30 + 8);
    EXPECT_EQ(d2.vy, -4);
    EXPECT_EQ(d2.height, -18);
}

TEST_F(Shots, BulletPassesDeadAndDyingRecordsAndMarksSomeBodies) {
    struct Body {
        int type;
        int dead, dying;
        int corpse_hit;
    };
    // Civilian, custodian and martian bodies take the mark, the others do not. The last row is a
    // soldier who is dying but not yet dead: he is passed too, without a mark.
    const Body table[] = {
        {NPC_CIVILIAN, 1, 0, 1}, {NPC_CUSTODIAN, 1, 0, 1}, {NPC_MARTIAN, 1, 0, 1}, {NPC_SOLDIER, 1, 0, 0},
        {NPC_POLICE, 1, 0, 0},   {NPC_SCIENTIST, 1, 0, 0}, {NPC_TRAFFIC, 1, 0, 0}, {NPC_SOLDIER, 0, 3, 0},
    };
    for (const Body& row : table) {
        SetUp();
        NPC& b = place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, 30, 0);
        NPC& t = place(TARGET, row.type, AT_X + 5, AT_Y);
        t.dead = row.dead;
        t.dying = row.dying;
        t.health = 0;
        shots_step(BULLET);
        SCOPED_TRACE(row.type);
        EXPECT_EQ(b.active, ACTIVE_PARTICLE);
        EXPECT_EQ(t.corpse_hit, row.corpse_hit);
        EXPECT_EQ(t.shot, 0);
        EXPECT_EQ(t.health, 0);
    }
}

TEST_F(Shots, BulletMissesWhatItOnlyTouches) {
    // Overlap is strict on every side: boxes that share an edge do not touch.
    struct Offset {
        int dx, dy;
        bool hit;
    };
    // The bullet is 14 by 8 and the soldier 20 by 20. At dx 13 the bullet's right edge at 14
    // covers one pixel, at dx 14 it just touches; at dx -19 the soldier's right edge is at 1, at
    // -20 it is at 0. The dy rows do the same with 8 and 20.
    const Offset table[] = {{13, 0, true}, {14, 0, false}, {-19, 0, true}, {-20, 0, false},
                            {0, 7, true},  {0, 8, false},  {0, -19, true}, {0, -20, false}};
    for (const Offset& o : table) {
        SetUp();
        place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, 30, 0);
        const NPC& t = place(TARGET, NPC_SOLDIER, AT_X + o.dx, AT_Y + o.dy);
        shots_step(BULLET);
        EXPECT_EQ(t.shot, o.hit ? 1 : 0) << o.dx << ", " << o.dy;
    }
}

TEST_F(Shots, XGunHintOnlyForThePlayersShotAtAWeakMartianInStage4) {
    struct Hint {
        int stage, tag, health;
        bool posted;
    };
    // The first row posts the hint and each other row changes one condition. The player's bullet
    // takes 10 from a martian, so 19 drops to 9 and 20 to 10: the limit lies between.
    const Hint table[] = {{4, 0, 19, true}, {4, 0, 20, false}, {4, 25, 19, false}, {5, 0, 19, false}};
    for (const Hint& h : table) {
        SetUp();
        stage = h.stage;
        place_shot(BULLET, NPC_BULLET, AT_X, AT_Y, 30, 0, h.tag);
        place(TARGET, NPC_MARTIAN, AT_X + 5, AT_Y).health = h.health;
        shots_step(BULLET);
        EXPECT_EQ(message() == "The X-GUN seems to be their weakness!", h.posted) << h.stage << " " << h.health;
    }
}

// ---- projectiles leaving the map ----

TEST_F(Shots, ProjectilesLeavingTheMapAreRemovedAtItsEdge) {
    // With clipping no wall stops them; the map's edge must, without a cell
    // read or written beside it.
    struct Flight {
        int type;
        int x, y, vx;
    };
    // Column 150 is the first outside, four steps of 32 from column 146, so the limit of ten
    // frames is ample.
    const Flight table[] = {
        {NPC_BULLET, 146 * TILE_SIZE, AT_Y, 32},      {NPC_ENEMY_BULLET, 146 * TILE_SIZE, AT_Y, 32},
        {NPC_CHARGE, 146 * TILE_SIZE, AT_Y, 32},      {NPC_ROCKET, 146 * TILE_SIZE, AT_Y, 32},
        {NPC_BULLET, 3 * TILE_SIZE, AT_Y, -40},       {NPC_ROCKET, 3 * TILE_SIZE, AT_Y, -40},
        {NPC_ROCKET, 146 * TILE_SIZE, 73 * TILE_SIZE, 32},
    };
    for (const Flight& f : table) {
        SetUp();
        cheat_mode = CHEAT_CLIPPING;
        NPC& s = place_shot(BULLET, f.type, f.x, f.y, f.vx, 0);
        int frames = 0;
        while (s.active != 0 && frames < 10) {
            update_world();
            ++frames;
        }
        SCOPED_TRACE("type " + std::to_string(f.type) + " vx " + std::to_string(f.vx));
        EXPECT_EQ(s.active, 0);
        // Gone once its centre left the map, not before.
        const int centre = centre_col(s);
        EXPECT_TRUE(centre < 0 || centre >= MAP_COLS) << centre;
        // Nothing aliased into the next row's first cells.
        if (f.vx > 0) {
            // With cells stored row by row, column 150 of one row is column 0 of the next, so a
            // write past the right edge would show up here.
            for (int r = 0; r < MAP_ROWS; ++r) EXPECT_EQ(tile_get(0, r), TILE_EMPTY) << r;
        }
    }
}

TEST_F(Shots, RocketBlastAtTheMapsEdgeBurnsOnlyCellsInside) {
    cheat_mode = CHEAT_CLIPPING;
    // Two steps of 32 take the centre from column 148 to 150, outside the map. A blast there spans
    // columns 149 to 151, of which 149 alone exists: that is why 148 stays empty.
    NPC& r = place_shot(BULLET, NPC_ROCKET, 148 * TILE_SIZE, AT_Y, 32, 0);
    for (int f = 0; f < 5 && r.active != 0; ++f) update_world();
    ASSERT_EQ(r.active, 0);
    const int row = centre_row(r);
    for (int y = row - 1; y <= row + 1; ++y) EXPECT_EQ(tile_get(149, y), TILE_FIRE) << y;
    EXPECT_EQ(tile_get(148, row), TILE_EMPTY);
    EXPECT_EQ(tile_get(0, row + 1), TILE_EMPTY);
}

// ---- enemy bullets ----

TEST_F(Shots, EnemyBulletDamageByTarget) {
    struct EnemyHit {
        int type, strobe, damage;
    };
    // A hero loses 2 and a cadet 1. A martian is struck in both rows but loses 1 at strobe 0 and
    // nothing at 5. Soldier and civilian let the bullet through.
    const EnemyHit table[] = {{NPC_HERO, 5, 2},    {NPC_CADET, 5, 1},   {NPC_MARTIAN, 0, 1},
                              {NPC_MARTIAN, 5, 0}, {NPC_SOLDIER, 0, 0}, {NPC_CIVILIAN, 0, 0}};
    for (const EnemyHit& h : table) {
        SetUp();
        strobe = h.strobe;
        // Has to differ from 0: a hit sets cycles to 0, while a bullet that passes leaves the 30.
        cycles = 30;
        NPC& b = place_shot(BULLET, NPC_ENEMY_BULLET, AT_X, AT_Y, -21, 0);
        NPC& t = place(TARGET, h.type, AT_X + 5, AT_Y);
        shots_step(BULLET);
        SCOPED_TRACE(h.type);
        EXPECT_EQ(t.health, 36 - h.damage);
        const bool target = h.type == NPC_HERO || h.type == NPC_CADET || h.type == NPC_MARTIAN;
        EXPECT_EQ(t.shot, target ? 1 : 0);
        EXPECT_EQ(t.vx, target ? -7 : 0);
        EXPECT_EQ(t.vy, target ? -8 : 0);
        EXPECT_EQ(b.active, target ? 0 : ACTIVE_PARTICLE);
        EXPECT_EQ(cycles, target ? 0 : 30);
    }
}

TEST_F(Shots, EnemyBulletAgainstPlayer1InAVehicle) {
    struct Ride {
        // A pointer to member, so that each row can switch on a different vehicle field;
        // p.*r.vehicle below writes through it.
        int NPC::*vehicle;
        int damage;
        int vx;
    };
    // Heli and car let 1 through and replace the speed of 5 with 2 or 1. Tank and roller take no
    // harm and keep 5. In all four the bullet is spent and shot stays 0, unlike for a hero on
    // foot.
    const Ride table[] = {{&NPC::heli, 1, 2}, {&NPC::car, 1, 1}, {&NPC::tank, 0, 5}, {&NPC::roller, 0, 5}};
    for (const Ride& r : table) {
        SetUp();
        NPC& p = place(0, NPC_HERO, AT_X + 5, AT_Y, 5, 0);
        p.*r.vehicle = 1;
        p.health = 20;
        NPC& b = place_shot(BULLET, NPC_ENEMY_BULLET, AT_X, AT_Y, -21, 0);
        shots_step(BULLET);
        EXPECT_EQ(p.health, 20 - r.damage);
        EXPECT_EQ(p.vx, r.vx);
        EXPECT_EQ(p.shot, 0);
        EXPECT_EQ(b.active, 0);
    }
    // Any other record in a vehicle lets the shot pass.
    SetUp();
    NPC& m = place(TARGET, NPC_MARTIAN, AT_X + 5, AT_Y);
    // The vehicle rules belong to slot 0: here the bullet neither harms the martian nor stops.
    m.tank = 1;
    NPC& b = place_shot(BULLET, NPC_ENEMY_BULLET, AT_X, AT_Y, -21, 0);
    shots_step(BULLET);
    EXPECT_EQ(m.health, 36);
    EXPECT_EQ(b.active, ACTIVE_PARTICLE);
}

TEST_F(Shots, EnemyBulletMarksDeadBodiesButCadets) {
    for (int type : {NPC_HERO, NPC_MARTIAN, NPC_CADET}) {
        SetUp();
        NPC& t = place(TARGET, type, AT_X + 5, AT_Y);
        t.dead = 1;
        NPC& b = place_shot(BULLET, NPC_ENEMY_BULLET, AT_X, AT_Y, -21, 0);
        shots_step(BULLET);
        EXPECT_EQ(t.corpse_hit, type == NPC_CADET ? 0 : 1) << type;
        EXPECT_EQ(b.active, ACTIVE_PARTICLE);
    }
}

TEST_F(Shots, EnemyBulletCapturesThePlayerDeepInStage7OnPathB) {
    struct Capture {
        int stage, path, event, x;
        bool captured;
    };
    // Capture needs stage 7, path B, event 1 and x beyond 2400; each later row fails one of them,
    // 2400 itself being not far enough.
    const Capture table[] = {{7, PLOT_PATH_B, 1, 2401, true},
                             {7, PLOT_PATH_B, 1, 2400, false},
                             {7, PLOT_PATH_B, 0, 2500, false},
                             {7, PLOT_PATH_A, 1, 2500, false},
                             {6, PLOT_PATH_B, 1, 2500, false}};
    for (const Capture& c : table) {
        SetUp();
        stage = c.stage;
        plot_path = c.path;
        stage_event = c.event;
        NPC& p = place(0, NPC_HERO, c.x, AT_Y);
        place_shot(BULLET, NPC_ENEMY_BULLET, c.x - 5, AT_Y, 21, 0);
        // A second record in the line of fire: the capture ends the scan.
        NPC& m = place(TARGET, NPC_MARTIAN, c.x, AT_Y);
        strobe = 0;
        shots_step(BULLET);
        SCOPED_TRACE(c.x);
        EXPECT_EQ(stage_state, c.captured ? STAGE_COMPLETE : STAGE_RUNNING);
        EXPECT_EQ(message() == "You've been tranquilized and captured!!", c.captured);
        EXPECT_EQ(p.health, 36 - 2);
        // Without a capture the same bullet goes on to strike the martian too.
        EXPECT_EQ(m.shot, c.captured ? 0 : 1);
    }
}

// ---- rockets and tank shells ----

// The rocket's centre cell is the origin; the map round it, rows r - 1 to
// r + 1 and columns c - 2 to c + 2.
struct Blast {
    // A shell is the same NPC_ROCKET record; what makes it one is player 1 riding a tank.
    bool tank;
    const char* before[3];
    const char* after[3];
};

TEST_F(Shots, RocketAndTankShellBlastPatterns) {
    // A rocket burns the '.' cells of its 3 by 3 block and spares '?' and '#'. A tank shell
    // reaches five columns and turns '?' to fire as well, but leaves its own centre cell alone:
    // '.' stays in the third row and '?' in the fourth. '#' holds against both.
    const Blast table[] = {
        {false, {".....", ".....", "....."}, {".EEE.", ".EEE.", ".EEE."}},
        {false, {"?.?.?", "?#.??", "..?.."}, {"?E?E?", "?#E??", ".E?E."}},
        {true, {".....", ".....", "....."}, {"EEEEE", "EE.EE", "EEEEE"}},
        {true, {"?.?.?", "?#?.?", "#.?.#"}, {"EEEEE", "E#?EE", "#EEE#"}},
    };
    for (const Blast& b : table) {
        SetUp();
        draw_map({b.before[0], b.before[1], b.before[2]}, ORIGIN_COL - 2, ORIGIN_ROW - 1);
        if (b.tank) place(0, NPC_HERO, 0, 0).tank = 1;
        // Centred on the origin cell: 20 x 20 box from (+6, +6).
        NPC& r = place_shot(BULLET, NPC_ROCKET, AT_X + 6, AT_Y + 6, 24, 0);
        r.height = r.width = 20;
        shots_step(BULLET, true);
        EXPECT_EQ(r.active, 0);
        for (int dy = 0; dy < 3; ++dy) {
            std::string got;
            for (int dx = 0; dx < 5; ++dx)
                got += static_cast<char>(tile_get(ORIGIN_COL - 2 + dx, ORIGIN_ROW - 1 + dy));
            EXPECT_EQ(got, b.after[dy]) << (b.tank ? "tank shell" : "rocket") << " row " << dy;
        }
    }
}

TEST_F(Shots, RocketTearsASoldierApartByTheFramesStrobe) {
    struct Tear {
        int strobe, stage, type;
        const char* text;
        bool dead, gone;
        int debris, drops;
    };
    // The strobe picks how the target goes. Every row has 13 debris; strobes 0 to 3 add 9, and 0
    // and 3 a further 9 or 14, so strobe 3 makes 9 + 14 + 13 = 36. At strobe 3 the record is freed
    // for a soldier in stage 1, but not in stage 9 and not for a custodian.
    const Tear table[] = {
        {0, 1, NPC_SOLDIER, "How unpleasant!", true, false, 9 + 9 + 13, 3},
        {1, 1, NPC_SOLDIER, "Gorgeous...", true, false, 9 + 13, 2},
        {2, 1, NPC_POLICE, "Exquisite pain!", true, false, 9 + 13, 2},
        {3, 1, NPC_SOLDIER, "Where did he go?!!", true, true, 9 + 14 + 13, 3},
        {3, 9, NPC_SOLDIER, "Where did he go?!!", true, false, 9 + 14 + 13, 3},
        {3, 1, NPC_CUSTODIAN, "Where did he go?!!", true, false, 9 + 14 + 13, 3},
        {4, 1, NPC_SOLDIER, "", false, false, 13, 1},
    };
    for (const Tear& t : table) {
        SetUp();
        strobe = t.strobe;
        stage = t.stage;
        NPC& r = place_shot(BULLET, NPC_ROCKET, AT_X, AT_Y, 24, 0);
        NPC& k = place(TARGET, t.type, AT_X + 5, AT_Y, 3, 0);
        shots_step(BULLET);
        SCOPED_TRACE("strobe " + std::to_string(t.strobe) + " stage " + std::to_string(t.stage));
        EXPECT_EQ(r.active, 0);
        // -22 in each row, yet dead is set at strobes 0 to 3 and not at 4: lost health alone does
        // not set it in this step.
        EXPECT_EQ(k.health, 36 - 58);
        EXPECT_EQ(k.dead, t.dead ? 1 : 0);
        EXPECT_EQ(k.active, t.gone ? 0 : ACTIVE_MAP);
        EXPECT_EQ(k.vx, t.dead ? 6 : 12);
        EXPECT_EQ(k.vy, -7);
        EXPECT_EQ(k.facing, FACING_LEFT);
        EXPECT_EQ(k.hit, 1);
        EXPECT_EQ(k.provoked, 1);
        EXPECT_EQ(message(), t.text);
        EXPECT_EQ(count_active(NPC_DEBRIS), t.debris);
        EXPECT_EQ(count_active(NPC_DROPLET), t.drops);
        EXPECT_EQ(tile_get(ORIGIN_COL, ORIGIN_ROW), TILE_FIRE);
    }
}

TEST_F(Shots, RocketGoreStaysNearTheRocketAndFliesUp) {
    strobe = 0;
    for (int vx : {24, -24}) {
        SetUp();
        // SetUp puts strobe back to 5, so the value has to be set inside the loop.
        strobe = 0;
        place_shot(BULLET, NPC_ROCKET, AT_X, AT_Y, vx, 0);
        place(TARGET, NPC_SOLDIER, AT_X + 5, AT_Y);
        shots_step(BULLET);
        int pieces = 0;
        for (const NPC& n : npc) {
            if (n.active == 0 || (n.type != NPC_DEBRIS && n.type != NPC_DROPLET)) continue;
            ++pieces;
            EXPECT_EQ(n.health, 1);
            EXPECT_EQ(n.active, ACTIVE_PARTICLE);
            EXPECT_LE(std::abs(n.x - AT_X), 18);
            EXPECT_LE(std::abs(n.y - AT_Y), 18);
            EXPECT_GE(n.vx, -26);
            EXPECT_LE(n.vx, 26);
            EXPECT_GE(n.vy, -38);
            EXPECT_LE(n.vy, -4);
        }
        // 31 debris and 3 droplets, as in the strobe 0 row above; without the count, a table with
        // no gore in it would pass.
        EXPECT_EQ(pieces, 9 + 9 + 13 + 3);
    }
}

TEST_F(Shots, RocketAgainstMartiansAndBosses) {
    struct Heavy {
        int type;
        int damage;
        int facing;  // after the hit, from facing right
        int vx;
        int burned;
    };
    // A martian loses 20 and the other three 58, but only the martian is pushed, to 12, and
    // burned; the others keep their speed of 3. The generator also keeps its facing.
    const Heavy table[] = {
        {NPC_MARTIAN, 20, FACING_LEFT, 12, 1},
        {NPC_SECURITY_ROBOT, 58, FACING_LEFT, 3, 0},
        {NPC_SKIPPY, 58, FACING_LEFT, 3, 0},
        {NPC_POWER_GENERATOR, 58, FACING_RIGHT, 3, 0},
    };
    for (const Heavy& h : table) {
        SetUp();
        strobe = 0;
        place_shot(BULLET, NPC_ROCKET, AT_X, AT_Y, 24, 0);
        NPC& k = place(TARGET, h.type, AT_X + 5, AT_Y, 3, 0);
        k.health = 100;
        shots_step(BULLET);
        SCOPED_TRACE(h.type);
        EXPECT_EQ(k.health, 100 - h.damage);
        EXPECT_EQ(k.dead, 0);
        EXPECT_EQ(k.facing, h.facing);
        EXPECT_EQ(k.vx, h.vx);
        EXPECT_EQ(k.burned, h.burned);
        EXPECT_EQ(k.hit, 1);
        EXPECT_EQ(count_active(NPC_DEBRIS), 0);
    }
    // Neither dead, dying nor other types are touched; the rocket flies on.
    for (int type : {NPC_CADET, NPC_ENEMY_HELI, NPC_MARTIAN_KING, NPC_TRAFFIC}) {
        SetUp();
        NPC& r = place_shot(BULLET, NPC_ROCKET, AT_X, AT_Y, 24, 0);
        const NPC& k = place(TARGET, type, AT_X + 5, AT_Y);
        shots_step(BULLET);
        EXPECT_EQ(k.health, 36) << type;
        EXPECT_EQ(r.active, ACTIVE_PARTICLE);
    }
}

// ---- the power generator's charges ----

TEST_F(Shots, ChargeHurtsOnlyPlayer1OnFoot) {
    struct Zap {
        int difficulty;
        bool in_tank;
        int damage;
    };
    // Insane costs 6 instead of 4. In the tank nothing happens to the player and the charge flies
    // on.
    const Zap table[] = {{DIFFICULTY_NORMAL, false, 4}, {DIFFICULTY_INSANE, false, 6}, {DIFFICULTY_NORMAL, true, 0}};
    for (const Zap& z : table) {
        SetUp();
        difficulty = z.difficulty;
        NPC& p = place(0, NPC_HERO, AT_X + 5, AT_Y, 9, 0);
        p.health = 30;
        p.tank = z.in_tank ? 1 : 0;
        NPC& c = place_shot(BULLET, NPC_CHARGE, AT_X, AT_Y, 10, 0);
        // The soldier lies under the same charge; his 36 at the end shows that it spares him.
        place(TARGET, NPC_SOLDIER, AT_X + 5, AT_Y);
        shots_step(BULLET);
        EXPECT_EQ(p.health, 30 - z.damage);
        EXPECT_EQ(p.vx, z.damage ? 4 : 9);
        EXPECT_EQ(p.vy, z.damage ? -8 : 0);
        EXPECT_EQ(p.hit, z.damage ? 1 : 0);
        EXPECT_EQ(c.active, z.damage ? 0 : ACTIVE_PARTICLE);
        EXPECT_EQ(message() == "Watch out for those electrical charges!", z.damage != 0);
        EXPECT_EQ(npc[TARGET].health, 36);
    }
    SetUp();
    NPC& c = place_shot(BULLET, NPC_CHARGE, AT_X, AT_Y, 10, 0);
    shots_step(BULLET, true);
    EXPECT_EQ(c.active, 0);
}

// ---- grenades ----

TEST_F(Shots, GrenadeFuseRunsFiftyFramesThenItBlows) {
    NPC& g = place_shot(BULLET, NPC_GRENADE, AT_X, AT_Y, 5, -12);
    // For a grenade, dying is the fuse and counts up once a step: 50 steps leave it live at 50,
    // and step 51 blows it.
    for (int f = 1; f <= 50; ++f) {
        grenade_step(BULLET);
        ASSERT_EQ(g.active, ACTIVE_PARTICLE) << f;
        EXPECT_EQ(g.dying, f);
    }
    // The fall adds 2 a step: -12 + 50 * 2 = 88. The pass built by hand has no floor to stop it.
    EXPECT_EQ(g.vy, -12 + 100);
    EXPECT_EQ(g.vx, 0);
    EXPECT_EQ(g.facing, FACING_RIGHT);
    grenade_step(BULLET);
    EXPECT_EQ(g.dead, 1);
    EXPECT_EQ(g.active, 0);
}

TEST_F(Shots, GrenadeSlowsFacingTheWayItRolls) {
    NPC& g = place_shot(BULLET, NPC_GRENADE, AT_X, AT_Y, -3, 0);
    g.facing = FACING_RIGHT;
    // One off per step until it rests. Facing follows the roll, overriding the right set above,
    // and stays left at speed 0.
    const int expected_vx[] = {-2, -1, 0, 0};
    for (int vx : expected_vx) {
        grenade_step(BULLET);
        EXPECT_EQ(g.vx, vx);
        EXPECT_EQ(g.facing, FACING_LEFT);
    }
}

TEST_F(Shots, ThrownGrenadeLandsWithoutBouncingAndBurnsTheFloorAround) {
    draw_map({"............", "............", "............", "############"}, ORIGIN_COL - 2, ORIGIN_ROW - 1);
    // The drawing starts one row above the origin and its fourth line is the floor, hence row + 2.
    const int floor_y = (ORIGIN_ROW + 2) * TILE_SIZE;
    NPC& g = place_shot(BULLET, NPC_GRENADE, AT_X + 6, AT_Y - 20, 17, -12);
    int frames = 0;
    bool landed = false;
    while (g.active != 0 && frames < 80) {
        update_world();
        ++frames;
        if (g.active == 0) break;
        EXPECT_LE(g.y + g.height, floor_y) << "frame " << frames;
        if (g.y + g.height == floor_y) landed = true;
        if (landed) {
            EXPECT_EQ(g.y + g.height, floor_y) << "frame " << frames;  // never thrown back up
            // The fall of 2 is added each frame and the floor takes it away again; a speed that
            // kept growing under a resting grenade would fail here.
            EXPECT_LE(g.vy, 2) << "frame " << frames;
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(g.active, 0);
    EXPECT_EQ(frames, 51);
    // Standing on the floor: the row above and its own burn, the floor holds.
    const int c = centre_col(g);
    const int r = centre_row(g);
    for (int x = c - 2; x <= c + 2; ++x) EXPECT_EQ(tile_get(x, r), TILE_FIRE) << x;
    for (int x = c - 1; x <= c + 1; ++x) {
        EXPECT_EQ(tile_get(x, r - 1), TILE_FIRE) << x;
        EXPECT_EQ(tile_get(x, r + 1), '#') << x;
    }
    EXPECT_EQ(tile_get(c - 2, r - 1), TILE_EMPTY);
    EXPECT_EQ(tile_get(c + 2, r - 1), TILE_EMPTY);
}

TEST_F(Shots, GrenadeBlowingInWaterSplashes) {
    struct Water {
        unsigned char code;
        int stage, path;
        int drops;
    };
    // Both 'W' and 'w' splash 7 droplets and do not burn. 'F' splashes in stage 9 on path C but
    // not on path B, and stays 'F' both times; '.' burns.
    const Water table[] = {{'W', 1, PLOT_PATH_A, 7}, {'w', 1, PLOT_PATH_A, 7}, {'F', 9, PLOT_PATH_C, 7},
                           {'F', 9, PLOT_PATH_B, 0}, {'.', 1, PLOT_PATH_A, 0}};
    for (const Water& w : table) {
        SetUp();
        stage = w.stage;
        plot_path = w.path;
        tile_put(ORIGIN_COL, ORIGIN_ROW, w.code);
        NPC& g = place_shot(BULLET, NPC_GRENADE, AT_X + 6, AT_Y + 6, 0, 0);
        g.dying = 50;
        grenade_step(BULLET);
        EXPECT_EQ(g.active, 0);
        EXPECT_EQ(count_active(NPC_DROPLET), w.drops) << w.code;
        EXPECT_EQ(tile_get(ORIGIN_COL, ORIGIN_ROW), w.code == '.' ? TILE_FIRE : w.code);
    }
}

TEST_F(Shots, GrenadeTouchingATargetGoesOffOnTheNextFrame) {
    struct Touch {
        int type, strobe;
        const char* text;
        int dead, dying, vx, vy, burned;
        int debris, drops;
    };
    // Taking 32 from 100 leaves 68, so the deaths here come from the contact and not from lost
    // health. The strobe picks the line for the three that die. A water creature gets dying 2
    // without dead, and 18 debris without the further 11; the robot keeps its speed of 8, 3.
    const Touch table[] = {
        {NPC_SOLDIER, 0, "You ARE sick.", 1, 2, 8, -20, 1, 18 + 11, 3},
        {NPC_CIVILIAN, 1, "That wasn't necessary!", 1, 2, 8, -20, 1, 18 + 11, 3},
        {NPC_SCIENTIST, 2, "Blast-off!", 1, 2, 8, -20, 1, 18 + 11, 3},
        {NPC_WATER_CREATURE, 5, "", 0, 2, 8, -20, 1, 18, 2},
        {NPC_MARTIAN, 0, "", 0, 0, 4, -10, 1, 0, 0},
        {NPC_SKIPPY, 0, "", 0, 0, 4, -10, 0, 0, 0},
        {NPC_SECURITY_ROBOT, 0, "", 0, 0, 8, 3, 1, 0, 0},
    };
    for (const Touch& t : table) {
        SetUp();
        strobe = t.strobe;
        NPC& g = place_shot(BULLET, NPC_GRENADE, AT_X, AT_Y, 4, 0);
        // Far from the 50 that ends the fuse, so the blast on the second step comes from the
        // touch; the count just goes on, 10 to 11 to 12.
        g.dying = 10;
        NPC& k = place(TARGET, t.type, AT_X + 2, AT_Y, 8, 3);
        k.health = 100;
        grenade_step(BULLET);
        SCOPED_TRACE(t.type);
        EXPECT_EQ(k.health, 100 - 32);
        EXPECT_EQ(k.dead, t.dead);
        EXPECT_EQ(k.dying, t.dying);
        EXPECT_EQ(k.vx, t.vx);
        EXPECT_EQ(k.vy, t.vy);
        EXPECT_EQ(k.burned, t.burned);
        EXPECT_EQ(k.hit, 1);
        EXPECT_EQ(message(), t.text);
        EXPECT_EQ(count_active(NPC_DEBRIS), t.debris);
        EXPECT_EQ(count_active(NPC_DROPLET), t.drops);
        EXPECT_EQ(g.dead, 1);
        EXPECT_EQ(g.active, ACTIVE_PARTICLE);
        grenade_step(BULLET);
        EXPECT_EQ(g.active, 0);
        EXPECT_EQ(g.dying, 12);
    }
}

// ---- particles and sprays ----

TEST_F(Shots, ParticlesSlowDownAcrossAndFall) {
    struct Drift {
        int vx;
        int after[4];
    };
    // Speeds above 1 lose 2 a step and negative ones gain 2, so even speeds come to rest at 0 and
    // odd ones settle at 1, even from the left: -3, -1, 1, 1.
    const Drift table[] = {{5, {3, 1, 1, 1}}, {4, {2, 0, 0, 0}}, {-4, {-2, 0, 0, 0}}, {-3, {-1, 1, 1, 1}}};
    for (int type : {NPC_DEBRIS, NPC_DROPLET})
        for (const Drift& d : table) {
            SetUp();
            NPC& p = place_shot(BULLET, type, AT_X, AT_Y, d.vx, -10);
            for (int f = 0; f < 4; ++f) {
                particles_step(BULLET);
                EXPECT_EQ(p.vx, d.after[f]) << "from " << d.vx << " frame " << f;
                EXPECT_EQ(p.vy, -10 + 2 * (f + 1));
            }
            EXPECT_EQ(p.dead, 0);
        }
}

TEST_F(Shots, ParticlesSettle) {
    struct Settle {
        int type;
        unsigned char probe;
        int vy;  // before the step's fall
        bool blocked;
        int age;
        int dead, age_after;
    };
    // Water settles debris at once, but a droplet only when it falls fast enough: vy 0 becomes 2
    // and is too slow, 1 becomes 3 and settles. The age goes on counting in water, 5 to 6, but
    // returns to 0 on '/', '|', a blocked pass or past 200 steps; 199 becomes 200 and lives on. In
    // the fixture's stage 1, 'F' does not settle debris.
    const Settle table[] = {
        {NPC_DEBRIS, 'w', -10, false, 5, 1, 6},   {NPC_DEBRIS, 'W', -10, false, 5, 1, 6},
        {NPC_DROPLET, 'W', 0, false, 5, 0, 6},    {NPC_DROPLET, 'W', 1, false, 5, 1, 6},
        {NPC_DEBRIS, '/', -10, false, 5, 1, 0},   {NPC_DROPLET, '|', -10, false, 5, 1, 0},
        {NPC_DEBRIS, '.', -10, true, 5, 1, 0},    {NPC_DEBRIS, '.', -10, false, 199, 0, 200},
        {NPC_DROPLET, '.', -10, false, 200, 1, 0}, {NPC_DEBRIS, 'F', -10, false, 5, 0, 6},
    };
    for (const Settle& s : table) {
        SetUp();
        tile_put(ORIGIN_COL, ORIGIN_ROW, s.probe);
        NPC& p = place_shot(BULLET, s.type, AT_X + 6, AT_Y + 6, 0, s.vy);
        p.anim_tick = s.age;
        particles_step(BULLET, s.blocked);
        EXPECT_EQ(p.dead, s.dead) << s.type << " on " << s.probe;
        EXPECT_EQ(p.anim_tick, s.age_after) << s.type << " on " << s.probe;
        EXPECT_EQ(p.active, ACTIVE_PARTICLE);
    }
}

TEST_F(Shots, ParticleOffTheMapSettlesWithoutReadingBesideIt) {
    for (int col : {-1, MAP_COLS}) {
        SetUp();
        NPC& p = place_shot(BULLET, NPC_DEBRIS, col * TILE_SIZE, AT_Y, 0, 0);
        p.anim_tick = 7;
        RecordPass pass = pass_of(BULLET);
        // Overrides the probe with a column just outside the map. That counts as solid ground, so
        // the age goes back to 0 as it does at a wall.
        pass.probe_col = col;
        particles_step(pass);
        EXPECT_EQ(p.dead, 1);
        EXPECT_EQ(p.anim_tick, 0);
    }
}

TEST_F(Shots, HitSpraysByTypeAndHitKind) {
    struct Spray {
        int type, hit, shot, dead;
        int debris, drops;
    };
    // The values 1 and 2 work differently by type. A soldier sprays on hit 1 but not on hit 2; a
    // martian ignores shot 1, gives debris on shot 2 and a droplet on hit 1; a hero with hit 2
    // gives one of each. The dead soldier, the robot, traffic, the king, bullets and grenades give
    // nothing.
    const Spray table[] = {
        {NPC_SOLDIER, 1, 0, 0, 1, 0},  {NPC_CIVILIAN, 0, 1, 0, 1, 0},      {NPC_SOLDIER, 2, 0, 0, 0, 0},
        {NPC_SOLDIER, 1, 0, 1, 0, 0},  {NPC_SECURITY_ROBOT, 1, 1, 0, 0, 0}, {NPC_TRAFFIC, 1, 0, 0, 0, 0},
        {NPC_MARTIAN_KING, 0, 1, 0, 0, 0}, {NPC_BULLET, 1, 0, 0, 0, 0},    {NPC_GRENADE, 0, 1, 0, 0, 0},
        {NPC_MARTIAN, 0, 1, 0, 0, 0},  {NPC_MARTIAN, 0, 2, 0, 1, 0},       {NPC_MARTIAN, 1, 0, 0, 0, 1},
        {NPC_HERO, 1, 0, 0, 1, 0},     {NPC_HERO, 0, 2, 0, 1, 0},          {NPC_HERO, 2, 0, 0, 1, 1},
    };
    for (const Spray& s : table) {
        SetUp();
        NPC& n = place(TARGET, s.type, AT_X, AT_Y);
        n.hit = s.hit;
        n.shot = s.shot;
        n.dead = s.dead;
        particles_step(TARGET);
        SCOPED_TRACE("type " + std::to_string(s.type) + " hit " + std::to_string(s.hit) + " shot " +
                     std::to_string(s.shot));
        EXPECT_EQ(count_active(NPC_DEBRIS), s.debris);
        EXPECT_EQ(count_active(NPC_DROPLET), s.drops);
    }
}

TEST_F(Shots, HitSprayLeavesBehindTheWayTheRecordFaces) {
    for (int facing : {FACING_LEFT, FACING_RIGHT}) {
        SetUp();
        NPC& n = place(TARGET, NPC_SOLDIER, AT_X, AT_Y);
        n.facing = facing;
        n.shot = 1;
        particles_step(TARGET);
        // With the soldier in slot 2, slot 0 is the lowest free one and takes the piece.
        const NPC& d = npc[0];
        ASSERT_EQ(d.type, NPC_DEBRIS);
        // Facing left gives 1: the piece starts 16 to the right and flies right at 14, away from
        // his front.
        const int side = facing == FACING_LEFT ? 1 : -1;
        EXPECT_EQ(d.x, AT_X + 16 * side);
        EXPECT_EQ(d.y, AT_Y + 8);
        EXPECT_EQ(d.vx, 14 * side);
        EXPECT_EQ(d.vy, -8);
        // Zero, where the pieces thrown by bullets and rockets carry 1.
        EXPECT_EQ(d.health, 0);
        EXPECT_EQ(d.width, 1);
        EXPECT_EQ(d.height, 1);
    }
}

}  // namespace
