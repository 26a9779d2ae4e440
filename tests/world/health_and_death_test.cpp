/*
 * Checks what the health pass does to a record, from the low-health flag and regeneration through
 * the dying timer to score packs and the lost stage. Most tests fill a record, call health_step
 * with its index and read back the record and the globals it may change; the last one runs
 * update_world, so a hit and its consequences follow in order. Index 0 is player 1 and has rules
 * of its own. The fields death_phase and dying work as one counter: the phase counts frames, and
 * each full phase moves dying on by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "projectile_fixture.h"

namespace {

using Health = ProjectileWorld;

// Any index but 0 would show the rules for records other than player 1. The index can outweigh the
// type: an NPC_HERO here has no death sequence, while one in record 0 does die.
constexpr int OTHER = 2;

TEST_F(Health, LowHealthOfPlayer1) {
    struct Low {
        int record, health, dead, before, after;
    };
    // For player 1 the flag is rewritten from health: 1 to 17 sets it, while 0, 18 and a dead
    // record clear it. For another record a health of 10 neither sets nor clears the flag, and 30
    // clears it.
    const Low table[] = {
        {0, 17, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 18, 0, 1, 0}, {0, 0, 0, 1, 0}, {0, 10, 1, 0, 0},
        // Other records are only ever cleared.
        {OTHER, 10, 0, 0, 0}, {OTHER, 10, 0, 1, 1}, {OTHER, 30, 0, 1, 0},
    };
    for (const Low& l : table) {
        SetUp();
        // Regeneration needs cycles above 40, so 0 keeps it from lifting a health of 17 to 18
        // during the step.
        cycles = 0;
        NPC& n = place(l.record, l.record == 0 ? NPC_HERO : NPC_SOLDIER, AT_X, AT_Y);
        n.health = l.health;
        n.dead = l.dead;
        n.low_health = l.before;
        health_step(l.record);
        EXPECT_EQ(n.low_health, l.after) << "record " << l.record << " health " << l.health;
    }
}

TEST_F(Health, Player1RegeneratesWhenLeftAlone) {
    struct Rest {
        int health, cycles, anim_frame, vx, heli, hit, shot;
        int after;
    };
    // One point comes back when cycles is above 40, health is below 47 and both hit and shot are
    // 0. Movement blocks it only in combination: vx 5 with anim_frame 2 gains nothing, but vx 0,
    // anim_frame 0 or a heli value of 1 is each enough to allow it.
    const Rest table[] = {
        {30, 41, 0, 0, 0, 0, 0, 31}, {46, 41, 0, 0, 0, 0, 0, 47}, {47, 41, 0, 0, 0, 0, 0, 47},
        {30, 40, 0, 0, 0, 0, 0, 30}, {30, 41, 2, 5, 0, 0, 0, 30}, {30, 41, 2, 0, 0, 0, 0, 31},
        {30, 41, 0, 5, 0, 0, 0, 31}, {30, 41, 2, 5, 1, 0, 0, 31}, {30, 41, 0, 0, 0, 1, 0, 30},
        {30, 41, 0, 0, 0, 0, 2, 30},
    };
    for (const Rest& r : table) {
        SetUp();
        cycles = r.cycles;
        NPC& p = place(0, NPC_HERO, AT_X, AT_Y, r.vx, 0);
        p.health = r.health;
        p.anim_frame = r.anim_frame;
        p.heli = r.heli;
        p.hit = r.hit;
        p.shot = r.shot;
        health_step(0);
        EXPECT_EQ(p.health, r.after) << "health " << r.health << " cycles " << r.cycles << " vx " << r.vx;
        // Comparing the two conditions also proves that the message stays away when no health was
        // gained.
        EXPECT_EQ(message() == "Tissue regenerating, Body recovering...", r.after > r.health);
    }
}

TEST_F(Health, NoRegenerationOnceHealthIsGone) {
    // A count of 100 is well past the regeneration limit, so it is the lost health that blocks
    // recovery here. The step lifts -5 to 0 and no further.
    cycles = 100;
    NPC& p = place(0, NPC_HERO, AT_X, AT_Y);
    p.health = -5;
    health_step(0);
    EXPECT_EQ(p.health, 0);
    for (int f = 0; f < 10; ++f) health_step(0);
    EXPECT_EQ(p.health, 0);
    EXPECT_GE(p.dying, 1);
}

TEST_F(Health, DyingTimerStepsByType) {
    struct Death {
        int type;
        int frames_a_step;
        bool falls, calms;
    };
    const Death table[] = {
        {NPC_SOLDIER, 3, true, true},         {NPC_POLICE, 3, true, true},
        {NPC_CUSTODIAN, 3, true, true},       {NPC_MARTIAN, 3, true, true},
        {NPC_MARTIAN_KING, 3, true, true},    {NPC_CIVILIAN, 3, true, true},
        {NPC_CADET, 3, true, true},           {NPC_SCIENTIST, 3, true, true},
        {NPC_WATER_CREATURE, 3, false, false}, {NPC_SECURITY_ROBOT, 5, true, true},
        {NPC_SKIPPY, 5, true, true},          {NPC_ENEMY_HELI, 6, true, true},
        {NPC_POWER_GENERATOR, 6, true, true},
    };
    for (const Death& d : table) {
        SetUp();
        NPC& n = place(OTHER, d.type, AT_X, AT_Y, 7, -4);
        n.health = -3;
        n.panic = 1;
        const int frames = 3 * d.frames_a_step;
        // Three full steps are run for each type. With 5 frames a step, frame 7 gives dying 1 and
        // death_phase 2, and frame 15 gives 3 and 0.
        for (int f = 1; f <= frames; ++f) {
            health_step(OTHER);
            EXPECT_EQ(n.dying, f / d.frames_a_step) << "type " << d.type << " frame " << f;
            EXPECT_EQ(n.death_phase, f % d.frames_a_step) << "type " << d.type << " frame " << f;
        }
        SCOPED_TRACE(d.type);
        EXPECT_EQ(n.health, 0);
        EXPECT_EQ(n.vx, 0);
        // A falling type gains 1 in vy per frame, so nine frames take -4 to 5. The water creature
        // keeps its -4, and its panic as well.
        EXPECT_EQ(n.vy, d.falls ? -4 + frames : -4);
        EXPECT_EQ(n.panic, d.calms ? 0 : 1);
        // The timer by itself does not mark these records dead.
        EXPECT_EQ(n.dead, 0);
    }
}

TEST_F(Health, RecordsWithoutADeathSequenceAreLeftAlone) {
    for (int type : {NPC_CIVILIAN_2, NPC_HERO, NPC_BULLET, NPC_ROCKET, NPC_GRENADE, NPC_DEBRIS}) {
        SetUp();
        NPC& n = place(OTHER, type, AT_X, AT_Y, 7, -4);
        n.health = 0;
        for (int f = 0; f < 6; ++f) health_step(OTHER);
        EXPECT_EQ(n.dying, 0) << type;
        EXPECT_EQ(n.vx, 7) << type;  // a shot with no health keeps flying
        EXPECT_EQ(n.vy, -4) << type;
    }
}

TEST_F(Health, Player1LeavesItsVehicleWhileDying) {
    cycles = 50;
    NPC& p = place(0, NPC_CADET, AT_X, AT_Y, 5, 0);
    p.health = 0;
    p.tank = 2;
    p.heli = 0;
    p.panic = 1;
    health_step(0);
    // The tank value goes to 10 and not to 0, while heli and car, which were not in use, stay 0.
    EXPECT_EQ(p.tank, 10);
    EXPECT_EQ(p.heli, 0);
    EXPECT_EQ(p.car, 0);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.vy, 1);
    EXPECT_EQ(p.panic, 1);  // a storm gust, not fear
    EXPECT_EQ(p.death_phase, 1);
}

TEST_F(Health, TrafficIsWreckedAtOnce) {
    // Traffic skips the dying timer: a single step deactivates it, marks it dead, counts a lost
    // civilian and leaves fire on the map.
    NPC& t = place(OTHER, NPC_TRAFFIC, AT_X + 6, AT_Y + 6, 8, 0);
    t.health = -1;
    civilians_lost = 2;
    health_step(OTHER);
    EXPECT_EQ(t.active, 0);
    EXPECT_EQ(t.dead, 1);
    EXPECT_EQ(t.vx, 0);
    EXPECT_EQ(civilians_lost, 3);
    EXPECT_EQ(tile_get(ORIGIN_COL, ORIGIN_ROW), TILE_FIRE);
}

TEST_F(Health, DeathsThatMoveTheStory) {
    struct Event {
        int type, stage, path;
        int frames;
        int event_after, path_after;
        const char* text;
    };
    // These effects come with the first step after health is gone, not at the end of the sequence.
    // The martian, robot and skippy rows are paired with a neighbouring stage where the same death
    // changes nothing.
    const Event table[] = {
        {NPC_MARTIAN, 4, PLOT_PATH_A, 1, 0, PLOT_PATH_B, "You've declared war on the alien race!"},
        {NPC_MARTIAN, 5, PLOT_PATH_A, 1, 0, PLOT_PATH_A, ""},
        {NPC_SECURITY_ROBOT, 1, PLOT_PATH_A, 1, 1, PLOT_PATH_A, ""},
        {NPC_SECURITY_ROBOT, 2, PLOT_PATH_A, 1, 0, PLOT_PATH_A, ""},
        {NPC_ENEMY_HELI, 3, PLOT_PATH_A, 1, 1, PLOT_PATH_A, ""},
        {NPC_SKIPPY, 10, PLOT_PATH_B, 1, 1, PLOT_PATH_B, ""},
        {NPC_SKIPPY, 9, PLOT_PATH_B, 1, 0, PLOT_PATH_B, ""},
        {NPC_POWER_GENERATOR, 5, PLOT_PATH_A, 1, 1, PLOT_PATH_A, ""},
    };
    for (const Event& e : table) {
        // Rows that expect event 0 follow rows that raise it to 1, so the globals have to be reset
        // in between.
        SetUp();
        stage = e.stage;
        plot_path = e.path;
        cycles = 30;
        NPC& n = place(OTHER, e.type, AT_X, AT_Y);
        n.health = 0;
        for (int f = 0; f < e.frames; ++f) health_step(OTHER);
        SCOPED_TRACE("type " + std::to_string(e.type) + " stage " + std::to_string(e.stage));
        EXPECT_EQ(stage_event, e.event_after);
        EXPECT_EQ(plot_path, e.path_after);
        EXPECT_EQ(message(), e.text);
    }
}

TEST_F(Health, PowerGeneratorOpensItsPanelAtTheFifthStep) {
    NPC& g = place(OTHER, NPC_POWER_GENERATOR, AT_X, AT_Y);
    g.health = 0;
    // Step 5, phase 2: 5 steps of 6 frames and 2 more.
    for (int f = 0; f < 5 * 6 + 1; ++f) health_step(OTHER);
    EXPECT_EQ(g.dying, 5);
    EXPECT_EQ(g.death_phase, 1);
    EXPECT_EQ(tile_get(23, 60), TILE_EMPTY);
    // The tile depends on the exact phase and not just on step 5: after 31 calls the phase is 1
    // and the cell is still empty, and call 32 brings phase 2.
    health_step(OTHER);
    EXPECT_EQ(tile_get(23, 60), TILE_HAZARD);
}

TEST_F(Health, DeadRecordsLoseHealthVehiclesAndFire) {
    NPC& p = place(0, NPC_HERO, AT_X, AT_Y);
    p.dead = 1;
    p.health = 12;
    p.burned = 3;
    p.heli = 10;
    p.car = 99;
    // A dead player 1 loses its burn count together with its vehicles. The soldier below loses its
    // roller but keeps burned at 3, so that reset belongs to record 0.
    health_step(0);
    EXPECT_EQ(p.health, 0);
    EXPECT_EQ(p.burned, 0);
    EXPECT_EQ(p.heli, 0);
    EXPECT_EQ(p.car, 0);

    NPC& s = place(OTHER, NPC_SOLDIER, AT_X, AT_Y);
    s.health = -9;
    s.burned = 3;
    s.roller = 1;
    health_step(OTHER);
    EXPECT_EQ(s.health, 0);
    EXPECT_EQ(s.roller, 0);
    EXPECT_EQ(s.burned, 3);
}

TEST_F(Health, DeadBodiesSlideToAHaltOnlyWhereBlocked) {
    struct Slide {
        int vx;
        bool blocked;
        int after;
    };
    // A blocked body moves one unit towards 0 per pass from either side and stays at 0 once there.
    // An unblocked body keeps its speed.
    const Slide table[] = {{3, true, 2}, {-3, true, -2}, {0, true, 0}, {3, false, 3}};
    for (const Slide& s : table) {
        SetUp();
        NPC& n = place(OTHER, NPC_SOLDIER, AT_X, AT_Y, s.vx, 0);
        n.dead = 1;
        health_step(OTHER, s.blocked);
        EXPECT_EQ(n.vx, s.after) << s.vx << (s.blocked ? " blocked" : "");
    }
}

// ---- score ----

TEST_F(Health, ScoreIsCappedAndANegativeScoreStartsThePacksAgain) {
    place(0, NPC_HERO, AT_X, AT_Y);
    place(OTHER, NPC_SOLDIER, AT_X, AT_Y);
    // The limits are applied in another record's pass too, unlike the packs, which wait for player
    // 1.
    score = 123456;
    health_step(OTHER);
    EXPECT_EQ(score, 99999);
    score = -20;
    bonus_level = 3;
    health_step(OTHER);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(bonus_level, 0);
}

// The ammunition columns hold totals after the pass. Since the records start with none, they equal
// the sum of the packs awarded.
struct Pack {
    int bonus_before, score, fx_cycles;
    int bonus_after;
    const char* text;
    int ammo0, ammo1, ammo2, grenades, tank_shells, heli_ammo, scanner;
};

TEST_F(Health, ScorePacks) {
    // The levels start at 10000, 30000, 60000 and 90000, and they are checked at fx_cycles 75 and
    // 150 but not at 76. One pass can award several packs: 30010 from level 0 gives 5 + 5 and 25 +
    // 50 rounds, and 99999 gives 25 + 50 + 100 + 100 = 275 in ammo1. The message left is that of
    // the last pack.
    const Pack table[] = {
        {0, 9999, 75, 0, "", 0, 0, 0, 0, 0, 0, 0},
        {0, 10000, 75, 1, "HI-SCORE BONUS! Awarded 'Survival Pack'.", 5, 25, 0, 0, 0, 0, 0},
        {0, 10000, 150, 1, "HI-SCORE BONUS! Awarded 'Survival Pack'.", 5, 25, 0, 0, 0, 0, 0},
        {0, 10000, 76, 0, "", 0, 0, 0, 0, 0, 0, 0},
        {1, 29999, 75, 1, "", 0, 0, 0, 0, 0, 0, 0},
        {1, 30000, 75, 2, "HI-SCORE BONUS! Awarded 'Booster Pack'.", 5, 50, 5, 0, 10, 0, 0},
        {0, 30010, 75, 2, "HI-SCORE BONUS! Awarded 'Booster Pack'.", 10, 75, 5, 0, 10, 0, 0},
        {2, 60000, 75, 3, "HI-SCORE BONUS! Awarded 'Killer Pack'.", 5, 100, 10, 10, 15, 20, 0},
        {3, 90000, 150, 4, "HI-SCORE BONUS! Awarded 'RAMPAGE PACK'.", 5, 100, 20, 20, 25, 25, 1},
        {0, 99999, 75, 4, "HI-SCORE BONUS! Awarded 'RAMPAGE PACK'.", 20, 275, 35, 30, 50, 45, 1},
        {4, 99999, 75, 4, "", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Pack& k : table) {
        SetUp();
        bonus_level = k.bonus_before;
        score = k.score;
        fx_cycles = k.fx_cycles;
        NPC& p = place(0, NPC_HERO, AT_X, AT_Y);
        p.health = 20;
        health_step(0);
        SCOPED_TRACE("bonus " + std::to_string(k.bonus_before) + " score " + std::to_string(k.score));
        EXPECT_EQ(bonus_level, k.bonus_after);
        EXPECT_EQ(message(), k.text);
        EXPECT_EQ(p.ammo[0], k.ammo0);
        EXPECT_EQ(p.ammo[1], k.ammo1);
        EXPECT_EQ(p.ammo[2], k.ammo2);
        EXPECT_EQ(p.grenades, k.grenades);
        EXPECT_EQ(p.tank_shells, k.tank_shells);
        EXPECT_EQ(p.heli_ammo, k.heli_ammo);
        EXPECT_EQ(p.has_scanner, k.scanner);
        // A pack also raises health to 47, the same ceiling that regeneration has.
        EXPECT_EQ(p.health, k.bonus_after > k.bonus_before ? 47 : 20);
    }
}

TEST_F(Health, PacksAreCheckedInPlayer1sPassOnly) {
    place(0, NPC_HERO, AT_X, AT_Y);
    NPC& s = place(OTHER, NPC_SOLDIER, AT_X, AT_Y);
    score = 20000;
    // Score and frame would both earn the first pack in player 1's pass, so the index is what
    // prevents it.
    fx_cycles = 75;
    health_step(OTHER);
    EXPECT_EQ(bonus_level, 0);
    EXPECT_EQ(s.ammo[1], 0);
}

// ---- the lost stage ----

TEST_F(Health, StageIsLostOnceDeadPlayer1sTimerPasses99) {
    // The limit is strict: 99 keeps the stage running and 100 loses it, while the idle count is
    // cleared in both cases.
    for (int dying : {99, 100}) {
        SetUp();
        cycles = 50;
        NPC& p = place(0, NPC_HERO, AT_X, AT_Y);
        p.dead = 1;
        p.dying = dying;
        health_step(0);
        EXPECT_EQ(cycles, 0);
        EXPECT_EQ(stage_state, dying > 99 ? STAGE_LOST : STAGE_RUNNING) << dying;
    }
}

TEST_F(Health, ShotPlayerDiesThroughTheWholePass) {
    // An enemy bullet takes the last 2 health; the stage goes on until the
    // renderer has marked the body dead and counted past 99.
    NPC& p = place(0, NPC_HERO, AT_X, AT_Y);
    p.health = 2;
    // At 20 a frame the bullet covers the 40 units in two passes. The pass in which it hits does
    // not yet count a dying frame.
    place_shot(1, NPC_ENEMY_BULLET, AT_X + 40, AT_Y, -20, 0);
    for (int f = 0; f < 2; ++f) update_world();
    EXPECT_EQ(p.health, 0);
    EXPECT_EQ(p.shot, 1);
    EXPECT_EQ(p.death_phase, 0);
    // The timer starts in player 1's next pass.
    for (int f = 0; f < 2; ++f) update_world();
    EXPECT_EQ(p.dying, 0);
    EXPECT_EQ(p.death_phase, 2);
    update_world();
    EXPECT_EQ(p.dying, 1);
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    // Both fields are written by hand to skip the long count. The stage state changes only when
    // the next pass reads them.
    p.dead = 1;
    p.dying = 100;
    update_world();
    EXPECT_EQ(stage_state, STAGE_LOST);
}

}  // namespace
