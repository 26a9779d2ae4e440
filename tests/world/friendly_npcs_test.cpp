/*
 * Runs single passes of update_friendly_npcs over a small hand-placed world and compares the
 * fields, sounds, score and messages it leaves with tables of expected values. Player 1 is in slot
 * 0 and the npcs under test are in higher slots, so a test sets fields on both, runs the pass and
 * reads the same slots back. Most tests loop over cases and call SetUp again at the head of the
 * loop, because the npc array, stage, counters and voices are globals that one case would hand on
 * to the next. One test near the end also runs the player controls and the world update around the
 * pass, in the order of a game frame.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "game/world/friendly_npcs.h"
#include "game/world/game_state.h"
#include "game/world/player_controls.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "support/headless_allegro.h"
#include "world_fixture.h"

namespace {

// Kept in a namespace-scope constant so that the call runs during static initialisation, ahead of
// the suite's own set-up, which already creates Allegro samples.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The friendly npcs beside player 1 on open ground, with a sound datafile of
// looping samples so that what they start and stop can be heard.
class FriendlyNpcs : public SmallWorld {
protected:
    // Runs once for the suite, so the tests share one set of samples. The array has the layout of
    // an Allegro datafile, which ends at an entry of type DAT_END; that is why it holds one entry
    // more than there are sounds.
    static void SetUpTestSuite() {
        for (int n = 0; n < SFX_COUNT; ++n) {
            sfx_entries[n] = DATAFILE{};
            sfx_entries[n].dat = make_test_sample(22050 * 4);
            sfx_entries[n].type = DAT_SAMPLE;
            sfx_entries[n].size = 1;
        }
        sfx_entries[SFX_COUNT] = DATAFILE{};
        sfx_entries[SFX_COUNT].type = DAT_END;
    }
    // Stops short of the last entry, which holds no sample. By now the TearDown of the last test
    // has released the voices, so none still refers to a sample being destroyed.
    static void TearDownTestSuite() {
        for (int n = 0; n < SFX_COUNT; ++n) destroy_sample(static_cast<SAMPLE*>(sfx_entries[n].dat));
    }
    // Must be repeatable without a TearDown in between, since the case loops call it directly.
    // Releasing the voices first matters there: the samples loop, so a sound from the case before
    // would still be reported as playing.
    void SetUp() override {
        SmallWorld::SetUp();
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        sfx_data = sfx_entries;
        effects_volume = 160;
        ambience_volume = 160;
        civilians_lost = 0;
        // A stage in which a cadet beside the player is not rescued and may still shoot. In stage
        // 1 the same placing would bring a message and 50 points into tests that are about
        // something else.
        stage = 2;
        NPC& p = place(0, NPC_HERO, PLAYER_X, GROUND_Y);
        p.health = 47;
        p.cam_x = PLAYER_X - 50;
        p.cam_y = GROUND_Y - 40;
    }
    // The voices go before the datafile pointer is cleared, so nothing is still playing from the
    // sound data when it is taken away.
    void TearDown() override {
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        sfx_data = nullptr;
        SmallWorld::TearDown();
    }

    // Far enough from the origin for the largest offsets the tests use to the left and upwards,
    // 500 and 600 px, which still give the positive position 1500, 400.
    static constexpr int PLAYER_X = 2000;
    static constexpr int GROUND_Y = 1000;

    // An npc dx pixels right of the player (dy below it).
    static NPC& beside(int i, int type, int dx, int dy = 0) { return place(i, type, PLAYER_X + dx, GROUND_Y + dy); }

    // Static because the samples outlive a single fixture object: gtest builds a new one for each
    // test.
    static DATAFILE sfx_entries[SFX_COUNT + 1];
};

DATAFILE FriendlyNpcs::sfx_entries[SFX_COUNT + 1];

// ---- the player's vehicles and fists ----

TEST_F(FriendlyNpcs, CiviliansStruckByThePlayersVehicles) {
    struct Case {
        const char* name;
        int car, tank, roller;
        int player_vx, dx, strobe_now;
        int health, hit, vy, vx, dead;  // the civilian's after the pass
        bool road_message;
        int debris;
    };
    // A civilian that is not struck ends the pass with health 36, vy 2 from gravity and vx 1 from
    // its first step. The car hands on half its speed: 20 gives 10, 30 gives 15, and -10 gives -5,
    // which the step turns into -4. Tank and roller take all the health without throwing it. The
    // reach is tested at its edge, with 27 px struck and 28 px missed.
    const Case cases[] = {
        {"car at 20: thrown up", 1, 0, 0, 20, 10, 1, 20, 1, -12, 10, 0, true, 0},
        {"car at 20, strobe 2: no message", 1, 0, 0, 20, 10, 2, 20, 1, -12, 10, 0, false, 0},
        {"car at 30: killed", 1, 0, 0, 30, 10, 0, 0, 1, -12, 15, 0, true, 0},
        {"car backing at -10, then a step of the walk", 1, 0, 0, -10, -27, 5, 20, 1, -12, -4, 0, false, 0},
        {"car at 8: too slow", 1, 0, 0, 8, 10, 0, 36, 0, 2, 1, 0, false, 0},
        {"car at -9: too slow", 1, 0, 0, -9, 10, 0, 36, 0, 2, 1, 0, false, 0},
        {"car at 20, 28 px off", 1, 0, 0, 20, 28, 0, 36, 0, 2, 1, 0, false, 0},
        {"tank", 0, 1, 0, 9, 0, 0, 0, 1, 2, 1, 0, false, 0},
        {"steam roller", 0, 0, 1, 9, -5, 0, 0, 1, 2, 1, 1, false, 2},
        {"running on foot", 0, 0, 0, 9, 5, 0, 36, 0, 2, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        strobe = c.strobe_now;
        NPC& p = npc[0];
        p.car = c.car;
        p.tank = c.tank;
        p.roller = c.roller;
        p.vx = c.player_vx;
        NPC& n = beside(5, NPC_CIVILIAN, c.dx);
        update_friendly_npcs();
        EXPECT_EQ(n.health, c.health) << c.name;
        EXPECT_EQ(n.hit, c.hit) << c.name;
        EXPECT_EQ(n.vy, c.vy) << c.name;
        EXPECT_EQ(n.vx, c.vx) << c.name;
        // Checked apart from health: the car and the tank can leave health at 0 with dead still 0,
        // while the roller sets dead within the same pass and leaves debris.
        EXPECT_EQ(n.dead, c.dead) << c.name;
        // The second row expects no message straight after a row that showed one, so this also
        // depends on the message being cleared between cases.
        EXPECT_EQ(message(), c.road_message ? "Keep your eyes on the road!" : "") << c.name;
        EXPECT_EQ(count_active(NPC_DEBRIS, 1), c.debris) << c.name;
    }
}

TEST_F(FriendlyNpcs, RammingTrafficWithTheCar) {
    struct Case {
        int player_vx;
        int active, health, vx, vy, car;
        int lost;
    };
    // The car's speed is halved for the traffic: 12 gives 6, and -12 gives -6, to which the
    // traffic's own acceleration of 2 adds up to -4. Both lose 16 of 36 health at 12, but at 30
    // the traffic's slot is freed, the car becomes 99 and one civilian is counted as lost. The
    // limits lie between 10 and 12 forwards and between -11 and -12 backwards.
    const Case cases[] = {
        {30, 0, 36, 15, -8, 99, 1},   // both wrecked, the traffic gone
        {-29, 0, 36, -14, -8, 99, 1},
        {12, 1, 20, 6, -8, 1, 0},
        {-12, 1, 20, -6 + 2, -8, 1, 0},  // and driving on to the right
        {10, 1, 36, 2, 2, 1, 0},      // too slow to hurt
        {-11, 1, 36, 2, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.car = 1;
        p.vx = c.player_vx;
        NPC& t = beside(7, NPC_TRAFFIC, 12);
        update_friendly_npcs();
        EXPECT_EQ(t.active, c.active) << c.player_vx;
        EXPECT_EQ(p.car, c.car) << c.player_vx;
        EXPECT_EQ(civilians_lost, c.lost) << c.player_vx;
        // Once the traffic is wrecked its slot is free and its fields mean nothing, so the health
        // and speed columns of the first two rows are not compared.
        if (c.active) {
            EXPECT_EQ(t.health, c.health) << c.player_vx;
            EXPECT_EQ(t.vx, c.vx) << c.player_vx;
            EXPECT_EQ(t.vy, c.vy) << c.player_vx;
        }
    }
}

TEST_F(FriendlyNpcs, ThePunchThrowsBystandersWithinReach) {
    struct Case {
        int type, dx, punch, car;
        bool thrown;
    };
    // The punch reaches 18 px to either side, so 19 is the first miss. It throws while punch is 1,
    // not at 2, and not from inside a car.
    const Case cases[] = {
        {NPC_CIVILIAN, 18, 1, 0, true},    {NPC_CIVILIAN, -18, 1, 0, true},  {NPC_CIVILIAN, 19, 1, 0, false},
        {NPC_CIVILIAN, 5, 2, 0, false},    {NPC_CIVILIAN, 5, 1, 1, false},   {NPC_CIVILIAN_2, -10, 1, 0, true},
        {NPC_CADET, 0, 1, 0, true},        {NPC_CADET, 19, 1, 0, false},
    };
    for (const Case& c : cases) {
        for (int facing : {FACING_RIGHT, FACING_LEFT}) {
            SetUp();
            NPC& p = npc[0];
            p.punch = c.punch;
            p.car = c.car;
            p.facing = facing;
            NPC& n = beside(5, c.type, c.dx);
            // Starts out facing against the player, so that the facing check below proves the
            // throw turned it round.
            n.facing = facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            update_friendly_npcs();
            const ::testing::Message what = ::testing::Message() << c.type << " at " << c.dx << " punch " << c.punch;
            // A fist that reaches the civilian knocks it back instead.
            const bool fist_lands = c.type == NPC_CIVILIAN && facing == FACING_RIGHT && c.dx > 2;
            if (c.thrown && !fist_lands) {
                EXPECT_EQ(n.vy, -20) << what;
                EXPECT_EQ(n.airborne, 1) << what;
                EXPECT_EQ(n.facing, facing) << what;
                EXPECT_EQ(n.vx, facing == FACING_RIGHT ? 18 : -18) << what;
            } else {
                // Rules out just the speed of a throw, since this branch also takes the civilians
                // that a landing fist knocks back, and those do not keep a resting speed.
                EXPECT_NE(n.vy, -20) << what;
            }
        }
    }
}

// ---- civilians going about ----

TEST_F(FriendlyNpcs, BystandersGreetAPlayerWhoWalksUp) {
    struct Case {
        int type, dx, dy;  // the npc's place from the player's
        int crouch, punch, idle;
        bool greets;
    };
    // The greeting reaches 24 px to either side and from 0 to 40 px below the player, so 25, 41
    // and -1 are the first values outside. A crouching player is greeted only with punch set.
    // Being idle silences the second kind of civilian but not the first.
    const Case cases[] = {
        {NPC_CIVILIAN, 24, 0, 0, 0, 0, true},    {NPC_CIVILIAN, -24, 0, 0, 0, 0, true},
        {NPC_CIVILIAN, 25, 0, 0, 0, 0, false},   {NPC_CIVILIAN, 0, 40, 0, 0, 0, true},
        {NPC_CIVILIAN, 0, 41, 0, 0, 0, false},   {NPC_CIVILIAN, 0, -1, 0, 0, 0, false},
        {NPC_CIVILIAN, 0, 0, 1, 0, 0, false},    // crouching idly
        {NPC_CIVILIAN, 0, 0, 1, 1, 0, true},     {NPC_CIVILIAN, 0, 0, 0, 0, 1, true},
        {NPC_CIVILIAN_2, 10, 0, 0, 0, 0, true},  {NPC_CIVILIAN_2, 10, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.crouch = c.crouch;
        p.punch = c.punch;
        p.vy = -1;  // no hops
        NPC& n = beside(5, c.type, c.dx, c.dy);
        n.idle = c.idle;
        update_friendly_npcs();
        // Indices into the sound datafile; the two kinds of civilian greet with different samples.
        const int voice = c.type == NPC_CIVILIAN ? 39 : 50;
        const ::testing::Message what = ::testing::Message() << c.type << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(n.sound_latch, c.greets ? 1 : 0) << what;
        EXPECT_EQ(is_sfx_playing(voice), c.greets ? 1 : 0) << what;
    }
}

TEST_F(FriendlyNpcs, CiviliansHopAfterAPlayerAboveAndDieUnderTheRotor) {
    struct Case {
        int type, dx, dy;
        int player_vy, panic, heli;
        int vy, health;
    };
    // A hop shows as vy -12, gravity alone as 2. It takes a player more than 10 px higher who is
    // not rising, and panic stops it for the first kind. In the helicopter rows the top lies 48 px
    // above the player's y: dy -17 is 31 px below it and kills, while -16 (32 px) and -32 (16 px)
    // spare the civilian.
    const Case cases[] = {
        {NPC_CIVILIAN, 40, 11, 0, 0, 0, -12, 36},   {NPC_CIVILIAN, 40, 10, 0, 0, 0, 2, 36},
        {NPC_CIVILIAN, 40, 11, -1, 0, 0, 2, 36},    {NPC_CIVILIAN, 40, 11, 0, 1, 0, 2, 36},
        {NPC_CIVILIAN_2, 40, 11, 0, 1, 0, -12, 36},  // a second civilian hops even in flight
        // Under the helicopter: 17 to 31 px below its top, right of it by less than two cells.
        {NPC_CIVILIAN, 10, -20, -1, 0, 1, 2, 0},    {NPC_CIVILIAN, 63, -17, -1, 0, 1, 2, 0},
        {NPC_CIVILIAN, 10, -16, -1, 0, 1, 2, 36},   {NPC_CIVILIAN, 10, -32, -1, 0, 1, 2, 36},
        {NPC_CIVILIAN, -10, -20, -1, 0, 1, 2, 36},  {NPC_CIVILIAN, 64, -20, -1, 0, 1, 2, 36},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.vy = c.player_vy;
        p.heli = c.heli;
        NPC& n = beside(5, c.type, c.dx, c.dy);
        n.panic = c.panic;
        update_friendly_npcs();
        const ::testing::Message what = ::testing::Message() << c.type << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(n.vy, c.vy) << what;
        EXPECT_EQ(n.health, c.health) << what;
    }
}

TEST_F(FriendlyNpcs, CiviliansIdleAwayFromThePlayerAndWanderNearIt) {
    struct Case {
        int dx, dy;
        int idle;
    };
    // A civilian stays awake up to 150 px to either side, up to 75 px above the player and up to
    // 50 px below; one pixel more in any of these directions makes it idle.
    const Case cases[] = {{150, 0, 0}, {-150, 0, 0}, {151, 0, 1}, {40, -75, 0}, {40, -76, 1}, {40, 50, 0}, {40, 51, 1}};
    for (const Case& c : cases) {
        SetUp();
        npc[0].vy = -2;  // rising: no hop after it
        NPC& n = beside(5, NPC_CIVILIAN, c.dx, c.dy);
        // Already moving, so that both outcomes show: an awake civilian speeds up by 1 to 3, an
        // idle one is stopped at 0.
        n.vx = 2;
        update_friendly_npcs();
        EXPECT_EQ(n.idle, c.idle) << c.dx << "," << c.dy;
        EXPECT_EQ(n.vx, c.idle ? 0 : 3) << c.dx << "," << c.dy;
    }

    // Near the player a civilian turns every 101 frames.
    SetUp();
    NPC& n = beside(5, NPC_CIVILIAN, 100);
    std::vector<int> turns;
    int facing = n.facing;
    for (int f = 0; f < 250; ++f) {
        update_friendly_npcs();
        // The pass adds 2 to vy each time and no world update runs here to land the civilian, so
        // the fall is cancelled by hand. Several loops below do the same.
        n.vy = 0;
        if (n.facing != facing) turns.push_back(f);
        facing = n.facing;
    }
    // Frames count from 0, so the 101st is number 100 and the next turn comes at 100 + 101 = 201.
    // A third would fall at 302, after the loop has ended.
    EXPECT_EQ(turns, (std::vector<int>{100, 201}));
}

TEST_F(FriendlyNpcs, AHurtCivilianFleesForFiveHundredFrames) {
    NPC& n = beside(5, NPC_CIVILIAN, -100);
    n.health = 7;
    cycles = 7;
    update_friendly_npcs();
    EXPECT_EQ(n.panic, 0) << "only on the frame where cycles is 8";
    cycles = 8;
    update_friendly_npcs();
    EXPECT_EQ(n.panic, 1);
    EXPECT_EQ(n.sound_latch, 1);
    EXPECT_EQ(is_sfx_playing(SFX_CIVILIAN_PANICS), 1) << "the scream";
    EXPECT_EQ(n.facing, FACING_LEFT) << "away from the player";
    // Moves off the value that starts a panic. Nothing here advances cycles, so at 8 the civilian,
    // still hurt, would go on meeting the condition and the length of one panic could not be
    // measured.
    cycles = 9;
    // Starts at 1 because the pass that set off the panic is part of it.
    int frames = 1;
    // The limit of 1000 makes a panic that does not end fail the count below instead of hanging
    // the run.
    while (n.panic != 0 && frames < 1000) {
        n.vy = 0;
        update_friendly_npcs();
        ++frames;
    }
    EXPECT_EQ(frames, 501 - 2);  // the timer had run two wander frames before
    EXPECT_EQ(n.cooldown, 0);
}

TEST_F(FriendlyNpcs, SecondCiviliansWakeAtAnyShotOrANearbyMartian) {
    struct Case {
        int shooter_type, shooter_dx, firing;
        int idle;
    };
    // The offsets are from the player, but the martian is measured from the civilian, which stands
    // at 500: 549 is 49 px from it and wakes it, 550 is 50 px and does not. The soldier, 1500 px
    // from the civilian, wakes it merely by firing.
    const Case cases[] = {
        {NPC_SOLDIER, 2000, 0, 1}, {NPC_SOLDIER, 2000, 1, 0}, {NPC_MARTIAN, 549, 0, 0}, {NPC_MARTIAN, 550, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& n = beside(5, NPC_CIVILIAN_2, 500);  // not near 2
        beside(9, c.shooter_type, c.shooter_dx).firing = c.firing;
        update_friendly_npcs();
        EXPECT_EQ(n.idle, c.idle) << c.shooter_type << " at " << c.shooter_dx;
    }
}

// ---- traffic ----

TEST_F(FriendlyNpcs, TrafficDrivesAndRunsItsEngineOnlyNearThePlayer) {
    NPC& t = beside(7, NPC_TRAFFIC, 3 * 32);
    t.facing = FACING_LEFT;
    update_friendly_npcs();
    EXPECT_EQ(t.vx, -2) << "two a frame from rest";
    EXPECT_EQ(t.sound_latch, 1);
    EXPECT_EQ(is_sfx_playing(SFX_TANK_ENGINE), 1);
    update_friendly_npcs();
    EXPECT_EQ(t.vx, -4);
    update_friendly_npcs();
    EXPECT_EQ(t.vx, -4) << "top speed 4";

    // From 96 px to 128 px off. The pass has to stop the looping engine sample itself and clear
    // the latch along with it.
    t.x = PLAYER_X + 4 * 32;
    update_friendly_npcs();
    EXPECT_EQ(t.sound_latch, 0);
    EXPECT_EQ(is_sfx_playing(SFX_TANK_ENGINE), 0) << "more than 4 cells off: silent";
}

// ---- cadets ----

TEST_F(FriendlyNpcs, CadetsShootTheEnemiesOnTheirLevel) {
    struct Case {
        const char* name;
        int stage_number, path, rescued;
        int enemy, enemy_firing, enemy_dx, enemy_dy;
        bool turns, shoots;
    };
    // Turning and shooting are separate decisions: in stage 1 a cadet not yet rescued faces the
    // soldier but holds its fire. Police count as a target with firing at 3 but not at 1, martians
    // on path 2 but not on path 1. The same level means an equal y, as one pixel of dy shows. In
    // range are 159 px but not 160, and at 20 px the two touch and nothing happens.
    const Case cases[] = {
        {"soldier, stage 2", 2, 1, 0, NPC_SOLDIER, 0, 120, 0, true, true},
        {"stage 1, not rescued", 1, 1, 0, NPC_SOLDIER, 0, 120, 0, true, false},
        {"stage 1, rescued", 1, 1, 1, NPC_SOLDIER, 0, 120, 0, true, true},
        {"security robot", 5, 1, 0, NPC_SECURITY_ROBOT, 0, -120, 0, true, true},
        {"police, not shooting", 5, 1, 0, NPC_POLICE, 1, 120, 0, false, false},
        {"police, shooting", 5, 1, 0, NPC_POLICE, 3, 120, 0, true, true},
        {"martian, path A", 5, 1, 0, NPC_MARTIAN, 0, 120, 0, false, false},
        {"martian, path B", 5, 2, 0, NPC_MARTIAN, 0, 120, 0, true, true},
        {"civilian", 5, 1, 0, NPC_CIVILIAN, 0, 120, 0, false, false},
        {"another level", 5, 1, 0, NPC_SOLDIER, 0, 120, 1, false, false},
        {"160 off", 5, 1, 0, NPC_SOLDIER, 0, 160, 0, false, false},
        {"159 off", 5, 1, 0, NPC_SOLDIER, 0, 159, 0, true, true},
        {"touching", 5, 1, 0, NPC_SOLDIER, 0, 20, 0, false, false},
        {"159 off to the left", 5, 1, 0, NPC_SOLDIER, 0, -159, 0, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        plot_path = c.path;
        NPC& cadet = beside(5, NPC_CADET, 0);  // standing by the player, which it then does not turn to
        cadet.ammo[0] = 100;
        cadet.rescued = c.rescued;
        NPC& e = beside(9, c.enemy, c.enemy_dx, c.enemy_dy);
        e.firing = c.enemy_firing;
        update_friendly_npcs();
        const bool right = c.enemy_dx > 0;
        // The cadet starts out facing right, so a turn can be seen only when the target is on its
        // left.
        EXPECT_EQ(cadet.facing, c.turns && !right ? FACING_LEFT : FACING_RIGHT) << c.name << ": faces a target";
        // Slots 1 to 4 are left empty by this test, and the shot is expected in the lowest of
        // them.
        const NPC& shot = npc[1];
        if (!c.shoots) {
            EXPECT_EQ(shot.active, 0) << c.name;
            EXPECT_EQ(cadet.ammo[0], 100) << c.name;
            continue;
        }
        // An assertion that ends the test, because the checks that follow would otherwise read a
        // slot that holds no bullet.
        ASSERT_EQ(shot.active, ACTIVE_PARTICLE) << c.name;
        EXPECT_EQ(shot.type, NPC_BULLET) << c.name;
        EXPECT_EQ(shot.health, 25) << c.name << ": the cadet's tag";
        EXPECT_EQ(shot.x, cadet.x + (right ? 24 : -24)) << c.name;
        EXPECT_EQ(shot.y, cadet.y + 8) << c.name;
        EXPECT_EQ(shot.vx, right ? 30 : -30) << c.name;
        EXPECT_EQ(shot.vy, 0) << c.name;
        EXPECT_EQ(shot.height, 8) << c.name;
        EXPECT_EQ(shot.width, 14) << c.name;
        EXPECT_EQ(cadet.ammo[0], 99) << c.name;
        EXPECT_EQ(cadet.firing, 1) << c.name;
        EXPECT_EQ(cadet.vx, 0) << c.name;
    }
}

TEST_F(FriendlyNpcs, AnEmptyGunClicksNineTimesThenGivesUp) {
    NPC& cadet = beside(5, NPC_CADET, 0);
    beside(9, NPC_SOLDIER, 100);
    std::vector<int> counts;
    int clicks = 0;
    for (int f = 0; f < 14; ++f) {
        // The samples loop, so an earlier click would still be playing. Halting it first makes a
        // playing click mean that this very pass started one.
        halt_sample(sfx_sample(SFX_CLICK));
        cadet.vy = 0;
        update_friendly_npcs();
        counts.push_back(cadet.dry_fire_count);
        clicks += is_sfx_playing(SFX_CLICK);
    }
    EXPECT_EQ(clicks, 9);
    // The count grows by one a pass up to 10, then goes to 12 and stays there, which is the state
    // of having given up. Nine of the 14 passes click.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 12, 12, 12}));
    EXPECT_EQ(npc[1].active, 0);
}

TEST_F(FriendlyNpcs, AWeaponWordOutsideTheGunsUsesTheFirst) {
    // One value past the guns, one below zero and the largest int, so that both ends of the range
    // check are covered.
    for (int weapon : {7, -1, INT_MAX}) {
        SetUp();
        NPC& cadet = beside(5, NPC_CADET, 0);
        cadet.weapon = weapon;
        // Each store gets a different amount, so the counts below show which one the shot was paid
        // from: ammo[0] falls from 2 to 1 and the others keep theirs.
        cadet.ammo[0] = 2;
        cadet.ammo[1] = 5;
        cadet.ammo[2] = 6;
        cadet.grenades = 7;
        cadet.dry_fire_count = 0;
        beside(9, NPC_SOLDIER, 100);
        update_friendly_npcs();
        EXPECT_EQ(npc[1].type, NPC_BULLET) << weapon;
        EXPECT_EQ(cadet.ammo[0], 1) << weapon;
        EXPECT_EQ(cadet.ammo[1], 5) << weapon;
        EXPECT_EQ(cadet.ammo[2], 6) << weapon;
        EXPECT_EQ(cadet.grenades, 7) << weapon;
        EXPECT_EQ(cadet.dry_fire_count, 0) << weapon;
    }
}

TEST_F(FriendlyNpcs, RescuesOnlyInTheirOwnStage) {
    struct Case {
        int type, stage_number, dy;
        int rescued, score_gain;
        const char* text;
    };
    // A rescue needs the right stage and the same level: with dy 1 the cadet in stage 1 is left
    // alone although it is just as near sideways.
    const Case cases[] = {
        {NPC_CADET, 1, 0, 1, 50, "Good work! Cadet rescued. (50 Bonus)"},
        {NPC_CADET, 1, 1, 0, 0, ""},
        {NPC_CADET, 2, 0, 0, 0, ""},
        {NPC_MARTIAN_KING, 10, 0, 1, 5000, "The king is free! Now find a way out..."},
        {NPC_MARTIAN_KING, 9, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        NPC& n = beside(5, c.type, 31, c.dy);
        // Two passes, so that a bonus paid again while the player stays near would show, as 100
        // for the cadet instead of 50.
        update_friendly_npcs();
        update_friendly_npcs();
        EXPECT_EQ(n.rescued, c.rescued) << c.type << " in stage " << c.stage_number;
        EXPECT_EQ(score, c.score_gain) << c.type << " in stage " << c.stage_number;
        EXPECT_EQ(message(), c.text) << c.type << " in stage " << c.stage_number;
    }
}

TEST_F(FriendlyNpcs, FollowersKeepUpAtTheirTopSpeedAndWaitAtThePlayersSide) {
    for (int type : {NPC_CADET, NPC_MARTIAN_KING}) {
        SetUp();
        const int top = type == NPC_CADET ? 6 : 7;
        NPC& n = beside(5, type, -200);
        n.rescued = 1;
        n.facing = FACING_RIGHT;
        npc[0].vx = 4;  // walking: no jump to catch up
        // Enough passes to get from rest to top speed and to show that it is then held: 6 for the
        // cadet and 7 for the king.
        for (int f = 0; f < 12; ++f) {
            n.vy = 0;
            update_friendly_npcs();
        }
        EXPECT_EQ(n.vx, top) << type;
        // At 41 px the follower counts as being at the player's side, so a single pass takes it
        // from top speed to a standstill.
        n.x = PLAYER_X - 41;
        update_friendly_npcs();
        EXPECT_EQ(n.idle, 1) << type;
        EXPECT_EQ(n.vx, 0) << type;
        // Facing away from a player further than 32 px turns it back.
        n.facing = FACING_LEFT;
        n.x = PLAYER_X - 33;
        update_friendly_npcs();
        EXPECT_EQ(n.facing, FACING_RIGHT) << type;
        n.facing = FACING_LEFT;
        n.x = PLAYER_X - 32;
        update_friendly_npcs();
        EXPECT_EQ(n.facing, FACING_LEFT) << type;
    }
}

TEST_F(FriendlyNpcs, FollowersJumpAfterAPlayerAbove) {
    struct Case {
        int type, player_above, player_vx, dx;
        int vy;  // after the pass
    };
    // A jump shows as vy -16, gravity alone as 2. The player has to be more than 20 px higher. On
    // the same level a follower jumps when the player stands still and is 100 px away, but not at
    // 50 px and not while the player moves.
    const Case cases[] = {
        {NPC_CADET, 21, 4, 10, -16},  {NPC_CADET, 20, 4, 10, 2},  {NPC_MARTIAN_KING, 21, 4, 10, -16},
        {NPC_CADET, 0, 0, 100, -16},  // far on its level, the player standing: jumps toward it
        {NPC_CADET, 0, 4, 100, 2},        {NPC_CADET, 0, 0, 50, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        // Raises the player and leaves the follower on the ground, so the height difference is
        // exactly the number in the table.
        p.y -= c.player_above;
        p.vx = c.player_vx;
        NPC& n = beside(5, c.type, c.dx);
        n.rescued = 1;
        update_friendly_npcs();
        EXPECT_EQ(n.vy, c.vy) << c.type << " above " << c.player_above << " dx " << c.dx;
    }
}

TEST_F(FriendlyNpcs, ACadetAtThePlayersSideSpeaksAndLooksAround) {
    struct Case {
        int stage_number, cycles_now, fx, player_dead, facing;
        int voice;  // 0: none
    };
    // In stage 1, at cycles 8, the sample depends on the way the cadet faces: 4 to the right, 3 to
    // the left. In stage 2 it speaks for a dead player, with sample 5 whichever way it faces, and
    // the last row repeats such a pass with the player alive to show that it stays silent.
    const Case cases[] = {
        {1, 8, 1, 0, FACING_RIGHT, 4}, {1, 8, 1, 0, FACING_LEFT, 3}, {1, 7, 1, 0, FACING_RIGHT, 0},
        {2, 8, 1, 0, FACING_RIGHT, 0}, {2, 5, 13, 1, FACING_RIGHT, 5}, {2, 5, 123, 1, FACING_LEFT, 5},
        {2, 5, 13, 0, FACING_RIGHT, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        cycles = c.cycles_now;
        fx_cycles = c.fx;
        npc[0].dead = c.player_dead;
        NPC& n = beside(5, NPC_CADET, 10);
        n.rescued = 1;
        n.facing = c.facing;
        update_friendly_npcs();
        const ::testing::Message what = ::testing::Message() << "stage " << c.stage_number << " cycles " << c.cycles_now
                                                             << " fx " << c.fx;
        EXPECT_EQ(n.idle, 1) << what;
        EXPECT_EQ(n.sound_latch, c.voice ? 1 : 0) << what;
        // Checks all three samples in each case, so that a wrong one playing is noticed as well as
        // a missing one.
        for (int v : {3, 4, 5}) EXPECT_EQ(is_sfx_playing(v), v == c.voice ? 1 : 0) << what << " voice " << v;
    }

    // Standing there it turns round every 81 frames, while the idle timer runs.
    SetUp();
    NPC& n = beside(5, NPC_CADET, 10);
    std::vector<int> turns;
    for (int f = 0; f < 170; ++f) {
        // The idle timer does not advance on a pass where cycles is 0, which is here one pass in
        // 50.
        cycles = f % 50 == 0 ? 0 : 1;
        const int before = n.facing;
        n.vy = 0;
        update_friendly_npcs();
        if (n.facing != before) turns.push_back(f);
    }
    // Up to frame 82 there are 83 passes, and two of them, 0 and 50, have cycles at 0, which
    // leaves 81 that count. From 83 to 165 there are 83 again, less those at 100 and 150.
    EXPECT_EQ(turns, (std::vector<int>{82, 165}));
}

TEST_F(FriendlyNpcs, AParachutePackOpensInAFastFall) {
    NPC& n = beside(5, NPC_CADET, 500, -600);
    // For a cadet this field decides whether it has a parachute to open, whatever its name
    // suggests; the second cadet below lacks it and falls on at 30 and more.
    n.has_xgun = 1;
    n.vy = 18;
    // This pass only brings the fall from 18 to 20. The next one starts from 20, opens the
    // parachute and cuts the speed to 2.
    update_friendly_npcs();
    EXPECT_EQ(n.parachute, 0);
    EXPECT_EQ(n.vy, 20);
    update_friendly_npcs();
    EXPECT_EQ(n.parachute, 1);
    EXPECT_EQ(n.vy, 2);
    EXPECT_EQ(n.airborne, 1);
    update_friendly_npcs();
    EXPECT_EQ(n.vy, 2) << "and falls at 2";

    NPC& without = beside(6, NPC_CADET, -500, -600);
    without.vy = 30;
    update_friendly_npcs();
    EXPECT_EQ(without.parachute, 0);
}

TEST_F(FriendlyNpcs, ACarriedCadetRidesOnThePlayerAndIsDroppedWhenItActs) {
    // Carried above the head, lower while the player crouches or swims.
    struct Pose {
        int facing, crouch, in_water;
        int dx, dy;
    };
    // Standing, the cadet is 16 px behind the player whichever way it faces. In the low poses the
    // offsets are not mirrored: 0 facing right, but 8 facing left.
    const Pose poses[] = {
        {FACING_RIGHT, 0, 0, -16, -40}, {FACING_LEFT, 0, 0, 16, -40}, {FACING_RIGHT, 1, 0, 0, -20},
        {FACING_LEFT, 1, 0, 8, -20},    {FACING_RIGHT, 0, 1, 0, -20}, {FACING_LEFT, 0, 1, 8, -20},
    };
    for (const Pose& pose : poses) {
        SetUp();
        NPC& p = npc[0];
        p.facing = pose.facing;
        p.crouch = pose.crouch;
        p.in_water = pose.in_water;
        p.vx = 3;
        p.vy = 1;
        NPC& c = beside(5, NPC_CADET, 0);
        // On a cadet a set use_action means that it is being carried; the pass then places it from
        // the player's position instead of letting it walk or fall.
        c.use_action = 1;
        c.parachute = 1;
        update_friendly_npcs();
        EXPECT_EQ(c.x - PLAYER_X, pose.dx) << pose.facing << pose.crouch << pose.in_water;
        EXPECT_EQ(c.y - GROUND_Y, pose.dy) << pose.facing << pose.crouch << pose.in_water;
        EXPECT_EQ(c.facing, pose.facing);
        // The player's own vy of 1, where a cadet left to itself would have gained gravity's 2. A
        // parachute that was open is put away as well.
        EXPECT_EQ(c.vy, 1);
        EXPECT_EQ(c.parachute, 0);
        EXPECT_EQ(c.use_action, 1);
    }

    // Any one of these fields set on the player is enough to drop the cadet, so each is tried
    // alone in a fresh world. Pointers to members let one loop body set a different field each
    // time.
    int32_t NPC::*const drops[] = {&NPC::in_duct, &NPC::punch, &NPC::firing, &NPC::weapon_stow,
                                   &NPC::low_health, &NPC::hit, &NPC::shot, &NPC::dead};
    for (int32_t NPC::*event : drops) {
        SetUp();
        NPC& p = npc[0];
        p.*event = 1;
        // Starts at carrying height, 40 px up, so that being set down at the player's own y is a
        // visible move.
        NPC& c = beside(5, NPC_CADET, 0, -40);
        c.use_action = 1;
        update_friendly_npcs();
        EXPECT_EQ(c.use_action, 0);
        EXPECT_EQ(c.x, PLAYER_X);
        EXPECT_EQ(c.y, GROUND_Y);
        EXPECT_EQ(c.sound_latch, 1);
    }
}

// The whole of it on a small map: the player crouches beside a cadet and
// picks it up with the fire button, carries it to the right, and crawls
// into a duct, where the cadet is put down.
TEST_F(FriendlyNpcs, PickedUpCarriedAndPutDownAtADuct) {
    // Replaces the open ground of the fixture. The player starts at P with three open cells to its
    // right, and the row of = after them is the duct.
    draw_map({"....0000",
              "P...====",
              "00000000"});
    NPC& c = npc[1];
    ASSERT_EQ(c.active, 0);
    // Clears whatever the slot last held, so that just the fields set below differ from zero.
    c = NPC{};
    c.type = NPC_CADET;
    c.active = ACTIVE_MAP;
    c.health = 35;
    c.height = c.width = 20;
    c.x = npc[0].x + 18;
    c.y = npc[0].y;
    c.facing = FACING_LEFT;
    NPC& p = npc[0];
    stage = 3;

    // One game frame by hand. The controls come first because the pass reads the fields they set,
    // such as crouch and the action request; update_world comes last and works with the speeds the
    // others have left, gravity included.
    const auto frame = [&] {
        update_player_controls(0);
        update_friendly_npcs();
        if (p.in_water == 0) {  // player 1's gravity
            p.vy += 2;
            p.airborne = 1;
        }
        update_world();
    };
    // Down is held for a whole frame before fire, since the fire button asks for the pick-up only
    // from a player who is already crouching.
    key[KEY_DOWN] = 1;
    frame();
    ASSERT_EQ(p.crouch, 1);
    key[key_bindings[4]] = 1;  // fire: the crouched action request
    frame();
    EXPECT_EQ(c.use_action, 1) << "picked up";
    // Let go before walking off: punching or firing drops a carried cadet, and a fire key still
    // held by a standing player could do either.
    key[key_bindings[4]] = 0;
    key[KEY_DOWN] = 0;

    key[KEY_RIGHT] = 1;
    for (int f = 0; f < 8; ++f) frame();
    EXPECT_EQ(c.use_action, 1);
    EXPECT_LT(c.x, p.x) << "carried on the player's back";
    // A range and not the exact 16 px of the test before, because update_world acts on both of
    // them after the pass has placed the cadet.
    EXPECT_GE(c.x, p.x - 16);
    EXPECT_LT(c.y, p.y);

    // Stops at the first frame with in_duct set, so the check on use_action demands that the cadet
    // is put down within that same frame. The limit of 40 frames ends the loop if the player gets
    // stuck.
    for (int f = 0; f < 40 && p.in_duct == 0; ++f) frame();
    EXPECT_EQ(p.in_duct, 1);
    EXPECT_EQ(c.use_action, 0) << "put down at the duct";
    // Set down at the player, below the duct's floor line, the walls of the
    // floor push it aside within the cell.
    EXPECT_NEAR(c.x, p.x, TILE_SIZE);
    // The key array is global, so a key left down would go on steering the player in later tests.
    key[KEY_RIGHT] = 0;
}

TEST_F(FriendlyNpcs, ThePassSkipsTheFallenAndTheFreeAndEndsAtFullVolume) {
    NPC& dead = beside(5, NPC_CIVILIAN, 40);
    dead.dead = 1;
    NPC& dying = beside(6, NPC_CADET, 40);
    dying.dying = 3;
    NPC& free_slot = beside(7, NPC_TRAFFIC, 40);
    free_slot.active = 0;
    NPC& enemy = beside(8, NPC_SOLDIER, 40);
    NPC& far = beside(9, NPC_CIVILIAN, 3000);
    update_friendly_npcs();
    // Gravity gives each npc the pass handles a vy of 2, so a vy still at 0 shows that it was
    // skipped: for being dead, dying, in a free slot or of an enemy type.
    for (const NPC* n : {&dead, &dying, &free_slot, &enemy}) EXPECT_EQ(n->vy, 0);
    EXPECT_EQ(far.vy, 2) << "handled, however far off";
    // Attenuation must not outlast the pass, or the next sound played elsewhere would be as faint
    // as that of a distant npc.
    EXPECT_EQ(sfx_attenuation, 0);
}

}  // namespace
