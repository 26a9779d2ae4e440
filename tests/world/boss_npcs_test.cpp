/*
 * Checks how four bosses behave: the security robot, the enemy helicopter, the power generator and
 * Skippy. A case puts the player in record 0 and one boss in record 3, sets the clocks and flags
 * the boss reads, runs update_boss_npcs() and compares records, sounds, message and globals with
 * expected values. That state is global, so table-driven tests call SetUp() again for every row to
 * keep one row's shots and wounds out of the next. Attacks depend on strobe and routines on
 * fx_cycles, so tests set these by hand. The two death tests also run update_world(), which starts
 * a boss's dying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemy_fixture.h"
#include "game/world/boss_npcs.h"
#include "game/world/game_state.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "world_fixture.h"

namespace {

constexpr int BX = 1000;  // where the boss stands
constexpr int BY = 800;
// Record 0 is the player, so the boss gets a slot of its own further up the table.
constexpr int BOSS = 3;

// message() is compared with these texts in full, so a change of wording in the game has to be
// repeated here.
const char* const ROBOT_TEXT = "A Security Robot has been activated!";
const char* const GENERATOR_TEXT = "You located the ship's POWER GENERATOR!";
const char* const SKIPPY_TEXT = "Yuck! What is THIS horrible mess?!";

class BossNpcs : public SmallWorld {
protected:
    // Also called by hand at the start of every table row, not just by gtest before the test.
    // Stage 2 keeps out the robot's two stage 1 rules, the zoom and the health lock.
    void SetUp() override {
        SmallWorld::SetUp();
        game_mode = GAME_MODE_STORY;
        stage = 2;
        zoom_state = ZOOM_NORMAL;
        strobe = 2;  // no shot, discharge or burn unless a test asks for one
        // 500 px is beyond the 225 px at which the walkers wake and the 192 px of the helicopter,
        // so a boss placed asleep stays asleep unless a test moves the player or gives it another
        // reason to wake.
        place_player(BX + 500, BY);
    }
    static NPC& player() { return npc[0]; }
    static void place_player(int x, int y) {
        NPC& p = place(0, NPC_HERO, x, y);
        // The contact tests count down from 47: one point of damage leaves 46, four leave 43.
        p.health = 47;
        p.cam_x = x;
        p.cam_y = y;
    }
    // The player at an offset from the boss.
    static void player_at(int dx, int dy) { place_player(BX + dx, BY + dy); }
    // A boss as the map loader leaves it, awake or asleep.
    static NPC& boss(int type, bool awake = true) {
        // Every type goes into the same slot, so a case holds one boss at a time. The returned
        // reference is the live record that the pass changes.
        NPC& b = place(BOSS, type, BX, BY);
        // The generator and Skippy start at 600, well above the 290 at which wounds alone wake
        // them.
        b.health = type == NPC_SECURITY_ROBOT ? 300 : type == NPC_ENEMY_HELI ? 400 : 600;
        b.height = type == NPC_POWER_GENERATOR ? 64 : 24;
        b.width = type == NPC_POWER_GENERATOR ? 32 : 20;
        b.idle = awake ? 0 : 1;
        return b;
    }
    // Collects the records in table order as pointers into npc[], so they have to be read before a
    // later pass or SetUp() changes the slots. The test of Skippy's sprays depends on that order.
    static std::vector<const NPC*> records_of(int type) {
        std::vector<const NPC*> found;
        for (const NPC& n : npc)
            if (n.active != 0 && n.type == type) found.push_back(&n);
        return found;
    }
};

// Serves only to label failures; a type without a name here prints as its number.
std::string type_name(int type) {
    switch (type) {
        case NPC_SECURITY_ROBOT: return "robot";
        case NPC_ENEMY_HELI: return "helicopter";
        case NPC_POWER_GENERATOR: return "generator";
        case NPC_SKIPPY: return "Skippy";
        default: return std::to_string(type);
    }
}

// ---- the pass ---------------------------------------------------------------------

TEST_F(BossNpcs, OnlyLivingBossesInUseActAndTheAttenuationEndsAtZero) {
    // The player stands right on the boss and strobe is 0, so a boss that still acted would give
    // itself away by hurting the player, by a projectile, or by a fall that changes vy from 5.
    SoundBoard sounds;
    struct Still {
        int type;
        int active, dying, dead;
    };
    // The rows cover the ways to be out of the fight: dead set, dying at step 1 or 3, and an
    // active of 0 on a record that is otherwise healthy.
    const Still table[] = {
        {NPC_ENEMY_HELI, ACTIVE_MAP, 0, 1},       {NPC_ENEMY_HELI, ACTIVE_MAP, 3, 0},
        {NPC_SKIPPY, ACTIVE_MAP, 1, 0},           {NPC_SECURITY_ROBOT, 0, 0, 0},
        {NPC_POWER_GENERATOR, ACTIVE_MAP, 0, 1},
    };
    for (const Still& s : table) {
        SetUp();
        player_at(0, 0);
        strobe = 0;
        NPC& b = boss(s.type);
        b.active = s.active;
        b.dying = s.dying;
        b.dead = s.dead;
        b.vy = 5;
        update_boss_npcs();
        SCOPED_TRACE(type_name(s.type));
        EXPECT_EQ(b.vy, 5);
        EXPECT_EQ(player().health, 47);
        EXPECT_EQ(count_active(NPC_ENEMY_BULLET) + count_active(NPC_DROPLET) + count_active(NPC_CHARGE), 0);
        EXPECT_EQ(message(), "");
        EXPECT_EQ(sfx_attenuation, 0);
    }
}

// Falling adds 2 to vy in air, 5 to 7, while in water 5 comes out as 3. The latch rests at 0; once
// it is at 1 it climbs by one a frame, so 50 gives 51, and 51 wraps to 0. The generator falls like
// the others but leaves its latch alone.
TEST_F(BossNpcs, TheWalkersFallAndCountTheirLatch) {
    struct Fall {
        int type;
        int in_water, latch;
        int vy, latch_after;
    };
    const Fall table[] = {
        {NPC_SECURITY_ROBOT, 0, 1, 7, 2},  {NPC_SECURITY_ROBOT, 1, 50, 3, 51}, {NPC_SECURITY_ROBOT, 0, 51, 7, 0},
        {NPC_SKIPPY, 0, 0, 7, 0},          {NPC_SKIPPY, 1, 51, 3, 0},          {NPC_POWER_GENERATOR, 0, 51, 7, 51},
        {NPC_POWER_GENERATOR, 1, 1, 3, 1},
    };
    for (const Fall& f : table) {
        SetUp();
        // Asleep and with the player out of reach, which shows that the fall and the latch run for
        // a sleeping boss too.
        NPC& b = boss(f.type, false);
        b.vy = 5;
        b.in_water = f.in_water;
        b.sound_latch = f.latch;
        update_boss_npcs();
        SCOPED_TRACE(type_name(f.type));
        EXPECT_EQ(b.vy, f.vy);
        EXPECT_EQ(b.sound_latch, f.latch_after);
    }
}

// ---- waking --------------------------------------------------------------------------

TEST_F(BossNpcs, BossesWakeNearThePlayerAndAnnounceThemselves) {
    // Walkers wake with the player up to 225 px away sideways and 100 px up or down: 225 wakes,
    // 226 does not. The helicopter needs less than 192 px, six cells of 32, on both axes. Being
    // airborne wakes a walker without a word, and wounds wake the generator and Skippy from 290
    // down.
    struct Wake {
        int type;
        int dx, dy;
        bool asleep_before;
        int airborne, health, music;
        bool awake, announced;
    };
    const Wake table[] = {
        {NPC_SECURITY_ROBOT, 225, 0, true, 0, 300, 0, true, true},
        {NPC_SECURITY_ROBOT, -225, 100, true, 0, 300, 0, true, true},
        {NPC_SECURITY_ROBOT, 0, -100, true, 0, 300, 0, true, true},
        {NPC_SECURITY_ROBOT, -226, 0, true, 0, 300, 0, false, false},
        {NPC_SECURITY_ROBOT, 0, 101, true, 0, 300, 0, false, false},
        {NPC_SECURITY_ROBOT, 100, 0, false, 0, 300, 0, true, false},  // awake already: no second word
        {NPC_SECURITY_ROBOT, 900, 0, true, 1, 300, 0, true, false},   // thrown up: wakes unannounced
        {NPC_SECURITY_ROBOT, 900, 0, true, 0, 300, 1, true, true},    // the music calls it
        {NPC_SECURITY_ROBOT, 900, 0, true, 0, 100, 0, false, false},  // wounds do not wake it
        {NPC_POWER_GENERATOR, 225, -100, true, 0, 600, 0, true, true},
        {NPC_POWER_GENERATOR, 900, 0, true, 0, 290, 0, true, true},
        {NPC_POWER_GENERATOR, 900, 0, true, 0, 291, 0, false, false},
        {NPC_POWER_GENERATOR, 900, 0, true, 1, 600, 0, true, false},
        {NPC_POWER_GENERATOR, 900, 0, true, 0, 600, 1, false, false},
        {NPC_SKIPPY, -225, 0, true, 0, 600, 0, true, true},
        {NPC_SKIPPY, 900, 0, true, 0, 290, 0, true, true},
        {NPC_SKIPPY, 900, 0, true, 0, 291, 0, false, false},
        {NPC_SKIPPY, 900, 0, true, 1, 600, 0, true, false},
        {NPC_SKIPPY, 226, 0, false, 0, 600, 0, false, false},  // falls asleep again
        {NPC_ENEMY_HELI, 191, 0, true, 0, 400, 0, true, false},  // within six cells
        {NPC_ENEMY_HELI, -191, 0, true, 0, 400, 0, true, false},
        {NPC_ENEMY_HELI, 192, 0, false, 0, 400, 0, false, false},
        {NPC_ENEMY_HELI, -192, 0, false, 0, 400, 0, false, false},
        {NPC_ENEMY_HELI, 100, 192, false, 0, 400, 0, false, false},
        {NPC_ENEMY_HELI, 900, 0, true, 1, 400, 0, false, false},  // it flies anyway
    };
    for (const Wake& w : table) {
        SetUp();
        SoundBoard sounds;
        player_at(w.dx, w.dy);
        NPC& b = boss(w.type, !w.asleep_before);
        b.airborne = w.airborne;
        b.health = w.health;
        // Starting speeds make the effect of sleep visible: a sleeping walker has its vx cut from
        // 5 to 0, while a sleeping helicopter keeps its vx and loses only vy.
        b.vx = 5;
        b.vy = 5;
        // The loop has to be playing before the pass, because the robot checks for it when
        // deciding to wake. The generator row with music shows that the generator does not.
        if (w.music != 0) play_sfx(SFX_MUSIC_LOOP, 1000);
        update_boss_npcs();
        SCOPED_TRACE(type_name(w.type) + " dx " + std::to_string(w.dx) + " dy " + std::to_string(w.dy));
        EXPECT_EQ(b.idle, w.awake ? 0 : 1);
        if (!w.awake) {
            EXPECT_EQ(b.vx, w.type == NPC_ENEMY_HELI ? 5 : 0);
            if (w.type == NPC_ENEMY_HELI) {
                EXPECT_EQ(b.vy, 0) << "it hovers";
            }
        }
        // The helicopter ends up with Skippy's text here, which never matters because no
        // helicopter row has announced set.
        const char* text = w.type == NPC_SECURITY_ROBOT ? ROBOT_TEXT
                           : w.type == NPC_POWER_GENERATOR ? GENERATOR_TEXT
                                                           : SKIPPY_TEXT;
        EXPECT_EQ(message(), w.announced ? text : "");
        // Each walker has its own voice, heard exactly when its message appears. The helicopter
        // has none, so it is left out of the check below.
        const int voice = w.type == NPC_SECURITY_ROBOT ? 68 : w.type == NPC_POWER_GENERATOR ? 69 : 8;
        if (w.type != NPC_ENEMY_HELI) {
            EXPECT_EQ(is_sfx_playing(voice), w.announced ? 1 : 0);
        }
    }
}

// The player is 100 px away, so the robot wakes and speaks in every row. Only stage 1 on NORMAL
// also takes zoom_state to 3.
TEST_F(BossNpcs, TheFirstRobotZoomsTheViewInOnNormalOnly) {
    struct Zoom {
        int stage, difficulty, zoom;
    };
    for (const Zoom& z : {Zoom{1, DIFFICULTY_NORMAL, 3}, Zoom{1, DIFFICULTY_INSANE, 0}, Zoom{2, DIFFICULTY_NORMAL, 0}}) {
        SetUp();
        stage = z.stage;
        difficulty = z.difficulty;
        player_at(100, 0);
        boss(NPC_SECURITY_ROBOT, false);
        update_boss_npcs();
        EXPECT_EQ(message(), ROBOT_TEXT);
        EXPECT_EQ(zoom_state, z.zoom) << "stage " << z.stage << " difficulty " << z.difficulty;
    }
}

// On stage 1 without music the pass sets the robot's health back to 300, so a wound down to 150 is
// gone after one frame. Music, or another stage, lets the 150 stand.
TEST_F(BossNpcs, TheFirstRobotCannotBeWornDownBeforeItsMusic) {
    struct Lock {
        int stage, music, health_after;
    };
    for (const Lock& l : {Lock{1, 0, 300}, Lock{1, 1, 150}, Lock{2, 0, 150}}) {
        SetUp();
        SoundBoard sounds;
        stage = l.stage;
        if (l.music != 0) play_sfx(SFX_MUSIC_LOOP, 1000);
        NPC& r = boss(NPC_SECURITY_ROBOT, false);  // the player is far: asleep or not, the lock holds
        r.health = 150;
        update_boss_npcs();
        EXPECT_EQ(r.health, l.health_after) << "stage " << l.stage << " music " << l.music;
    }
}

// ---- contact ---------------------------------------------------------------------------

TEST_F(BossNpcs, TouchingABossHurtsAndPushesThePlayer) {
    // STOMPED is a flag of the boss and the other states belong to the player. ON_FOOT needs no
    // setup, so it takes the default branch of the switch below.
    enum Who { ON_FOOT, CROUCHING, CROUCH_PUNCHING, IN_TANK, IN_HELI, STOMPED, PLAYER_DYING };
    // The robot's reach goes from 24 px left to 23 px right of it and from 40 px above up to its
    // own y, ends included; the rows one pixel outside each edge must do nothing. A crouching
    // player is missed unless punching.
    struct Touch {
        int type;
        int dx, dy;
        Who who;
        int strobe, difficulty;
        // The robot takes 1 point and the generator 4 on either difficulty. Skippy takes 3 on
        // NORMAL and 12 on INSANE, so 47 becomes 44 or 35.
        int health;  // the player's, after the frame
        bool hit, pushed;
        // Which of the five sounds probed at the end of the loop must play, in no special order.
        // An empty list means that none of them may.
        std::vector<int> sounds;
    };
    const Touch table[] = {
        {NPC_SECURITY_ROBOT, -24, 0, ON_FOOT, 2, DIFFICULTY_NORMAL, 46, true, true, {54, 64, 68}},
        {NPC_SECURITY_ROBOT, 23, -40, ON_FOOT, 2, DIFFICULTY_NORMAL, 46, true, true, {54, 64, 68}},
        {NPC_SECURITY_ROBOT, -25, 0, ON_FOOT, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 24, 0, ON_FOOT, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, -41, ON_FOOT, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 1, ON_FOOT, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 0, CROUCHING, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 0, CROUCH_PUNCHING, 2, DIFFICULTY_NORMAL, 46, true, true, {54, 64, 68}},
        {NPC_SECURITY_ROBOT, 0, 0, IN_TANK, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 0, IN_HELI, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 0, STOMPED, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_SECURITY_ROBOT, 0, 0, PLAYER_DYING, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        {NPC_POWER_GENERATOR, 0, 0, ON_FOOT, 2, DIFFICULTY_NORMAL, 43, true, true, {69, 29}},
        {NPC_POWER_GENERATOR, -10, -20, ON_FOOT, 2, DIFFICULTY_INSANE, 43, true, true, {69, 29}},
        {NPC_POWER_GENERATOR, 0, 0, IN_TANK, 2, DIFFICULTY_NORMAL, 47, false, false, {}},
        // Skippy burns once in each strobe cycle, but shoves on every frame of contact.
        {NPC_SKIPPY, 0, 0, ON_FOOT, 0, DIFFICULTY_NORMAL, 44, true, true, {29}},
        {NPC_SKIPPY, 0, 0, ON_FOOT, 0, DIFFICULTY_INSANE, 35, true, true, {29}},
        {NPC_SKIPPY, -5, 0, ON_FOOT, 3, DIFFICULTY_INSANE, 47, false, true, {}},
        {NPC_SKIPPY, 0, 0, STOMPED, 0, DIFFICULTY_NORMAL, 47, false, false, {}},
    };
    for (const Touch& t : table) {
        SetUp();
        SoundBoard sounds;
        strobe = t.strobe;
        difficulty = t.difficulty;
        // Not 0, so that the reset done by a push can be seen. The two weapon timers below start
        // at 1 for the same reason.
        cycles = 50;
        player_at(t.dx, t.dy);
        NPC& p = player();
        p.facing = t.dx < 0 ? FACING_RIGHT : FACING_LEFT;  // so that a push always turns it
        p.weapon_draw = 1;
        p.weapon_stow = 1;
        switch (t.who) {
            case CROUCHING: p.crouch = 1; break;
            case CROUCH_PUNCHING: p.crouch = 1; p.punch = 1; break;
            case IN_TANK: p.tank = 1; break;
            case IN_HELI: p.heli = 1; break;
            case PLAYER_DYING: p.dying = 1; break;
            default: break;
        }
        // Placed awake, so voices 68 and 69 heard in this test come from the contact and not from
        // an announcement.
        NPC& b = boss(t.type);
        b.stomped = t.who == STOMPED ? 1 : 0;
        b.sound_latch = 0;
        update_boss_npcs();
        SCOPED_TRACE(type_name(t.type) + " dx " + std::to_string(t.dx) + " dy " + std::to_string(t.dy) + " case " +
                     std::to_string(t.who));
        EXPECT_EQ(p.health, t.health);
        EXPECT_EQ(p.hit, t.hit ? 1 : 0);
        if (t.pushed) {
            // A player exactly on the boss, dx 0, counts as standing to its right and is pushed
            // that way.
            const bool left = t.dx < 0;
            EXPECT_EQ(p.facing, left ? FACING_LEFT : FACING_RIGHT);
            EXPECT_EQ(p.vx, left ? -4 : 4);
            EXPECT_EQ(p.weapon_draw, 0);
            EXPECT_EQ(p.weapon_stow, 0);
            EXPECT_EQ(cycles, 0);
        } else {
            EXPECT_EQ(p.vx, 0);
            EXPECT_EQ(p.weapon_draw, 1);
            EXPECT_EQ(cycles, 50);
        }
        // Goes through all five sounds for every row, so an unwanted sound fails as surely as a
        // missing one.
        for (int s : {29, 54, 64, 68, 69}) {
            const bool want = std::find(t.sounds.begin(), t.sounds.end(), s) != t.sounds.end();
            EXPECT_EQ(is_sfx_playing(s), want ? 1 : 0) << "sound " << s;
        }
    }
}

// A player above the boss and less than 64 px to either side sets its vy to -12: 63 springs, 64
// does not. For height, 24 px up is too low on the robot while 25 is enough on Skippy. The
// generator stays down.
TEST_F(BossNpcs, APlayerOnABossHeadKeepsItSpringingUp) {
    struct Head {
        int type;
        int dx, dy;
        bool springs;
    };
    const Head table[] = {
        {NPC_SECURITY_ROBOT, 0, -41, true}, {NPC_SECURITY_ROBOT, 63, -60, true},
        {NPC_SECURITY_ROBOT, 64, -60, false}, {NPC_SECURITY_ROBOT, 30, -24, false},
        {NPC_SKIPPY, -63, -25, true},       {NPC_SKIPPY, -64, -25, false},
        {NPC_POWER_GENERATOR, 0, -41, false},
    };
    for (const Head& h : table) {
        SetUp();
        player_at(h.dx, h.dy);
        NPC& b = boss(h.type);
        b.airborne = 1;  // already in the air: it springs again all the same
        for (int f = 0; f < 3; ++f) {
            // Cleared each frame so that the result is this frame's alone: -12 from a spring, or 0
            // plus the fall of 2.
            b.vy = 0;
            update_boss_npcs();
            EXPECT_EQ(b.vy, h.springs ? -12 : 2) << type_name(h.type) << " dx " << h.dx << " dy " << h.dy;
        }
    }
}

// ---- the security robot ----------------------------------------------------------------

TEST_F(BossNpcs, TheRobotWalksAtEightAndHaltsOnItsScheduleOnNormalOnly) {
    // Values of fx_cycles at which the robot's vx must read 0 on NORMAL. On INSANE the same run
    // has to find no stop at all.
    const std::vector<int> halts = {5,  15, 25,  30,  35,  45,  55,  60,  75,  80, 90,
                                    100, 115, 120, 125, 130, 140, 150, 155, 160, 175};
    for (int d : {DIFFICULTY_NORMAL, DIFFICULTY_INSANE}) {
        SetUp();
        difficulty = d;
        // At 200 px the robot stays awake, as the limit is 225, and cannot touch the player, so
        // only its own walk changes vx.
        player_at(200, 0);
        NPC& r = boss(NPC_SECURITY_ROBOT);
        std::vector<int> ramp;
        // From rest it gains 1 a frame: fx_cycles 180 gives 1, 187 gives 8, and from there the
        // speed holds.
        for (int f = 180; f < 190; ++f) {  // a quiet stretch of the schedule
            fx_cycles = f;
            update_boss_npcs();
            ramp.push_back(r.vx);
        }
        EXPECT_EQ(ramp, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8})) << "difficulty " << d;
        std::vector<int> stops;
        std::vector<std::pair<int, int>> speeds;
        for (int f = 0; f <= 201; ++f) {
            fx_cycles = f;
            update_boss_npcs();
            if (r.vx == 0) stops.push_back(f);
            // After the halt at 60 the robot is back at 8 by 68, then drops to 6 at 70. After the
            // halt at 100 it is at 8 by 108, the lunge at 110 makes 11, and 1 more a frame makes
            // 15 at 114, just before the halt at 115.
            if (f == 70 || f == 110 || f == 114) speeds.emplace_back(f, r.vx);
        }
        if (d == DIFFICULTY_NORMAL) {
            EXPECT_EQ(stops, halts);
            // Slowed by 2, then a lunge of 3 that gains until the next halt.
            EXPECT_EQ(speeds, (std::vector<std::pair<int, int>>{{70, 6}, {110, 11}, {114, 15}}));
        } else {
            EXPECT_TRUE(stops.empty());
            EXPECT_EQ(speeds, (std::vector<std::pair<int, int>>{{70, 8}, {110, 8}, {114, 8}}));
        }
    }
    // Facing the player to its left it walks the other way.
    SetUp();
    difficulty = DIFFICULTY_INSANE;
    player_at(-200, 0);
    NPC& r = boss(NPC_SECURITY_ROBOT);
    r.vx = 8;
    // Going from 8 to -8 by 1 a frame takes 16 frames, so 20 leave a few at full speed. INSANE
    // keeps scheduled halts from disturbing the turn.
    for (int f = 0; f < 20; ++f) update_boss_npcs();
    EXPECT_EQ(r.facing, FACING_LEFT);
    EXPECT_EQ(r.vx, -8);
}

// ---- the enemy helicopter --------------------------------------------------------------

TEST_F(BossNpcs, TheHelicopterShootsEarlyInTheStrobeCycleWhenLevelWithThePlayer) {
    // The gun works at strobe 0 and 3 but not at 4, with the player from 30 px above to 20 px
    // below, ends included. A shot leaves firing at 1, and 1 still allows another; at 2 the bullet
    // is held back and the value stays.
    struct Gun {
        int strobe, firing, dy;
        bool asleep, player_dying;
        int facing;
        bool shot, sound;
        int firing_after;
    };
    const Gun table[] = {
        {0, 0, 0, false, false, FACING_RIGHT, true, true, 1},
        {3, 1, 0, false, false, FACING_LEFT, true, true, 1},
        {3, 2, 0, false, false, FACING_RIGHT, false, true, 2},  // the gun still sounds
        {4, 0, 0, false, false, FACING_RIGHT, false, false, 0},
        {0, 0, -30, false, false, FACING_RIGHT, true, true, 1},
        {0, 0, 20, false, false, FACING_LEFT, true, true, 1},
        {0, 0, -31, false, false, FACING_RIGHT, false, false, 0},
        {0, 0, 21, false, false, FACING_RIGHT, false, false, 0},
        {0, 0, 0, true, false, FACING_RIGHT, false, false, 0},  // it wakes first, shoots from the next frame
        {0, 0, 0, false, true, FACING_RIGHT, false, false, 0},
    };
    for (const Gun& g : table) {
        SetUp();
        SoundBoard sounds;
        strobe = g.strobe;
        // The player is to the right even in the rows that face left: the bullet follows the
        // facing the helicopter has when the frame starts, not the player's side.
        player_at(100, g.dy);
        player().dying = g.player_dying ? 1 : 0;
        NPC& h = boss(NPC_ENEMY_HELI, !g.asleep);
        h.facing = g.facing;
        h.firing = g.firing;
        update_boss_npcs();
        SCOPED_TRACE("strobe " + std::to_string(g.strobe) + " firing " + std::to_string(g.firing) + " dy " +
                     std::to_string(g.dy));
        const auto shots = records_of(NPC_ENEMY_BULLET);
        // An ASSERT, because the checks further down read shots[0], which does not exist when no
        // bullet was made.
        ASSERT_EQ(shots.size(), g.shot ? 1u : 0u);
        EXPECT_EQ(is_sfx_playing(SFX_ENEMY_GUNSHOT), g.sound ? 1 : 0);
        EXPECT_EQ(h.firing, g.firing_after);
        if (!g.shot) continue;
        const NPC& b = *shots[0];
        const bool right = g.facing == FACING_RIGHT;
        EXPECT_EQ(b.active, ACTIVE_PARTICLE);
        EXPECT_EQ(b.health, 0);
        // The muzzle depends on the side: the bullet starts at x 1024 facing right and at 998
        // facing left.
        EXPECT_EQ(b.x, right ? BX + 24 : BX - 2);
        EXPECT_EQ(b.y, BY + 2);
        EXPECT_EQ(b.vx, right ? 30 : -30);
        EXPECT_EQ(b.vy, 0);
        EXPECT_EQ(b.height, 8);
        EXPECT_EQ(b.width, 14);
    }
}

TEST_F(BossNpcs, TheHelicopterChasesThePlayer) {
    // Sideways the chase reaches to just under 320 px, ten cells of 32, which is further than the
    // 192 px that keep the helicopter awake. In the rows at 300 px it therefore falls asleep and
    // still turns and gains speed.
    struct Flight {
        int dx, dy, strobe, fx, difficulty;
        int vx, vy;
        int want_facing, want_vx, want_vy;
    };
    const int R = FACING_RIGHT;
    const int L = FACING_LEFT;
    const int N = DIFFICULTY_NORMAL;
    const int I = DIFFICULTY_INSANE;
    // Halving drops the fraction toward zero, so 7 becomes 3 and -7 becomes -3. Up and down there
    // is a band that leaves vy alone, from 8 px above to 24 px below; at 9 above or 25 below vy
    // changes by 1 a frame.
    const Flight table[] = {
        // Across: a thrust of 3 toward a player within ten cells once a strobe cycle.
        {-300, 0, 0, 1, N, 0, 0, L, -3, 0},
        {300, 0, 0, 1, N, 4, 0, R, 7, 0},
        {319, 0, 0, 1, N, 0, 0, R, 3, 0},
        {320, 0, 0, 1, N, 2, 0, L, 2, 0},  // beyond: keeps its facing and speed
        {300, 0, 1, 1, N, 2, 0, R, 2, 0},
        // Late in the cycle it loses half its speed each frame.
        {300, 0, 5, 1, N, 7, 0, R, 3, 0},
        {-300, 0, 10, 1, N, -7, 0, L, -3, 0},
        {300, 0, 4, 1, N, 7, 0, R, 7, 0},
        // Up and down, awake only, with the speed held within -6 and 6.
        {100, -9, 2, 1, N, 0, 0, R, 0, -1},
        {100, -8, 2, 1, N, 0, 0, R, 0, 0},
        {100, -100, 2, 1, N, 0, -5, R, 0, -6},
        {100, -100, 2, 1, N, 0, -6, R, 0, -6},
        {100, 25, 2, 1, N, 0, 0, R, 0, 1},
        {100, 24, 2, 1, N, 0, 0, R, 0, 0},
        {100, 100, 2, 1, N, 0, 5, R, 0, 6},
        {100, 100, 2, 1, N, 0, 6, R, 0, 6},
        {250, -100, 2, 1, N, 0, -3, R, 0, 0},  // out of six cells it falls asleep and hovers
        // It hovers on the schedule on NORMAL only.
        {100, -100, 2, 5, N, 0, -3, R, 0, 0},
        {100, -100, 2, 5, I, 0, -3, R, 0, -4},
        {100, -100, 2, 6, N, 0, -3, R, 0, -4},
    };
    for (const Flight& f : table) {
        SetUp();
        strobe = f.strobe;
        fx_cycles = f.fx;
        difficulty = f.difficulty;
        player_at(f.dx, f.dy);
        NPC& h = boss(NPC_ENEMY_HELI);
        // Starts facing away from the player so that a turn shows. In the row at 320 px no turn
        // comes, and LEFT has to remain.
        h.facing = f.dx < 0 ? FACING_RIGHT : FACING_LEFT;
        h.vx = f.vx;
        h.vy = f.vy;
        update_boss_npcs();
        SCOPED_TRACE("dx " + std::to_string(f.dx) + " dy " + std::to_string(f.dy) + " strobe " +
                     std::to_string(f.strobe) + " fx " + std::to_string(f.fx));
        EXPECT_EQ(h.facing, f.want_facing);
        EXPECT_EQ(h.vx, f.want_vx);
        EXPECT_EQ(h.vy, f.want_vy);
    }
}

TEST_F(BossNpcs, FlyingIntoTheHelicopterDestroysBoth) {
    // A crash needs the player's heli flag, less than 32 px sideways, and a height from 30 px
    // above to 20 px below. The last row repeats the position of the first with the flag off.
    struct Ram {
        int dx, dy, heli;
        bool crash;
    };
    const Ram table[] = {
        {20, 0, 1, true}, {-31, -30, 1, true}, {0, 20, 1, true},
        {32, 0, 1, false}, {0, -31, 1, false}, {0, 21, 1, false}, {20, 0, 0, false},
    };
    for (const Ram& r : table) {
        SetUp();
        SoundBoard sounds;
        player_at(r.dx, r.dy);
        player().heli = r.heli;
        // Placed asleep, as a crash counts on the very first frame even for a helicopter that had
        // not woken yet.
        NPC& h = boss(NPC_ENEMY_HELI, false);
        update_boss_npcs();
        SCOPED_TRACE("dx " + std::to_string(r.dx) + " dy " + std::to_string(r.dy) + " heli " + std::to_string(r.heli));
        EXPECT_EQ(h.health, r.crash ? 0 : 400);
        EXPECT_EQ(player().health, r.crash ? 0 : 47);
        EXPECT_EQ(is_sfx_playing(SFX_RICOCHET), r.crash ? 1 : 0);
        EXPECT_EQ(is_sfx_playing(SFX_EXPLOSION), r.crash ? 1 : 0);
    }
}

// ---- the power generator ---------------------------------------------------------------

TEST_F(BossNpcs, TheGeneratorDischargesTowardThePlayerOnceAStrobeCycle) {
    // UP goes with a player above the generator and DOWN with one below. With the player level, or
    // with firing already at 2, the sound plays but no charge is made.
    enum Charge { NONE, UP, DOWN };
    struct Discharge {
        int strobe, firing, dx, dy;
        bool asleep;
        Charge charge;
        bool sound;
        int firing_after;
    };
    const Discharge table[] = {
        {1, 0, 100, -50, false, UP, true, 1},
        {1, 1, -100, 50, false, DOWN, true, 1},  // always to the right, wherever the player is
        {1, 0, 100, 0, false, NONE, true, 1},    // level: only the crackle
        {1, 2, 100, -50, false, NONE, true, 2},
        {0, 0, 100, -50, false, NONE, false, 0},
        {2, 0, 100, -50, false, NONE, false, 0},
        {1, 0, 900, -50, true, NONE, false, 0},
    };
    for (const Discharge& d : table) {
        SetUp();
        SoundBoard sounds;
        strobe = d.strobe;
        player_at(d.dx, d.dy);
        NPC& g = boss(NPC_POWER_GENERATOR, !d.asleep);
        g.firing = d.firing;
        update_boss_npcs();
        SCOPED_TRACE("strobe " + std::to_string(d.strobe) + " firing " + std::to_string(d.firing) + " dy " +
                     std::to_string(d.dy));
        const auto charges = records_of(NPC_CHARGE);
        ASSERT_EQ(charges.size(), d.charge == NONE ? 0u : 1u);
        EXPECT_EQ(is_sfx_playing(SFX_ELECTRIC_CHARGE), d.sound ? 1 : 0);
        EXPECT_EQ(g.firing, d.firing_after);
        // Even awake the generator gains no sideways speed, unlike the robot and Skippy.
        EXPECT_EQ(g.vx, 0);
        if (d.charge == NONE) continue;
        const NPC& c = *charges[0];
        const bool up = d.charge == UP;
        EXPECT_EQ(c.active, ACTIVE_PARTICLE);
        EXPECT_EQ(c.health, 0);
        // A rising charge starts at x 1022 with vy -8, a falling one at 1032 with vy 2.
        EXPECT_EQ(c.x, BX + (up ? 22 : 32));
        EXPECT_EQ(c.y, BY - 12);
        EXPECT_EQ(c.vx, 10);
        EXPECT_EQ(c.vy, up ? -8 : 2);
        EXPECT_EQ(c.height, 8);
        EXPECT_EQ(c.width, 14);
    }
}

// ---- Skippy ----------------------------------------------------------------------------

TEST_F(BossNpcs, SkippyFollowsItsRoutineOnBothDifficulties) {
    // The same values as the robot's halts on NORMAL, but Skippy keeps to them on INSANE too, so
    // one set of lists serves both passes of the loop.
    const std::vector<int> halts = {5,   15,  25,  30,  35,  45,  55,  60,  75,  80,  90,
                                    100, 115, 120, 125, 130, 140, 150, 155, 160, 175};
    // Each pair is a value of fx_cycles and the number of drops made on that frame, alternating
    // between large sprays of 8 and small ones of 4.
    const std::vector<std::pair<int, int>> sprays = {{30, 8}, {45, 4}, {75, 8}, {90, 4},
                                                     {120, 8}, {140, 4}, {185, 8}};
    const std::vector<int> mouth = {25, 70, 115, 140, 185};
    const std::vector<int> gurgles = {5, 55, 100, 150};
    for (int d : {DIFFICULTY_NORMAL, DIFFICULTY_INSANE}) {
        SetUp();
        SoundBoard sounds;
        difficulty = d;
        player_at(200, 0);
        NPC& s = boss(NPC_SKIPPY);
        s.vx = 6;
        std::vector<int> stops, opened, gurgled, called;
        std::vector<std::pair<int, int>> sprayed;
        std::vector<std::pair<int, int>> speeds;
        for (int f = 0; f <= 201; ++f) {
            fx_cycles = f;
            // Without this, one opening of the mouth would be recorded again on the frames after
            // it. hush() does the same for the sounds.
            s.firing = 0;  // the renderer's part
            sounds.hush();
            // Drops of earlier sprays can still be in the table, so only the difference tells what
            // this frame added.
            const int before = count_active(NPC_DROPLET);
            update_boss_npcs();
            const int drops = count_active(NPC_DROPLET) - before;
            if (drops != 0) sprayed.emplace_back(f, drops);
            if (s.vx == 0) stops.push_back(f);
            if (s.firing != 0) opened.push_back(f);
            if (is_sfx_playing(SFX_SKIPPY_SCHEDULE)) gurgled.push_back(f);
            if (is_sfx_playing(SFX_SKIPPY_ANNOUNCES)) called.push_back(f);
            // Skippy walks at 6 where the robot walks at 8, so the slowing by 2 at 70 gives 4 and
            // the lunge of 3 at 110 gives 9.
            if (f == 70 || f == 110) speeds.emplace_back(f, s.vx);
        }
        SCOPED_TRACE("difficulty " + std::to_string(d));
        EXPECT_EQ(stops, halts);
        EXPECT_EQ(sprayed, sprays);
        EXPECT_EQ(opened, mouth);
        EXPECT_EQ(gurgled, gurgles);
        EXPECT_EQ(called, std::vector<int>{175});
        EXPECT_EQ(speeds, (std::vector<std::pair<int, int>>{{70, 4}, {110, 9}}));
    }
}

TEST_F(BossNpcs, SkippysSpraysLeaveItsMouthAsAcid) {
    // The small spray has two speeds and their mirror images. The large one adds a slower and a
    // faster speed on each side, with vx 8 and 30.
    struct Spray {
        int fx;
        std::vector<std::pair<int, int>> speeds;
    };
    const Spray table[] = {
        {45, {{14, -18}, {22, -22}, {-14, -18}, {-22, -22}}},
        {185, {{8, -14}, {14, -18}, {22, -22}, {30, -26}, {-8, -14}, {-14, -18}, {-22, -22}, {-30, -26}}},
    };
    for (const Spray& t : table) {
        SetUp();
        fx_cycles = t.fx;
        player_at(-200, 0);
        boss(NPC_SKIPPY);
        update_boss_npcs();
        std::vector<std::pair<int, int>> speeds;
        // The lists are compared by position too, so the drops must sit in the table with the
        // right side first, slowest to fastest, and then the left.
        for (const NPC* d : records_of(NPC_DROPLET)) {
            speeds.emplace_back(d->vx, d->vy);
            EXPECT_EQ(d->active, ACTIVE_PARTICLE);
            // Drops carry a health of 25, where bullets and charges start with 0.
            EXPECT_EQ(d->health, 25);
            EXPECT_EQ(d->x, BX + 12);
            EXPECT_EQ(d->y, BY - 40);
            EXPECT_EQ(d->height, 1);
            EXPECT_EQ(d->width, 1);
        }
        EXPECT_EQ(speeds, t.speeds) << "fx_cycles " << t.fx;
    }
    // Asleep it does nothing of its routine.
    SetUp();
    // At 30 an awake Skippy would let out 8 drops. SetUp() has put the player 500 px away again,
    // too far to wake it.
    fx_cycles = 30;
    NPC& s = boss(NPC_SKIPPY, false);
    s.vx = 6;
    update_boss_npcs();
    EXPECT_EQ(count_active(NPC_DROPLET), 0);
    EXPECT_EQ(s.vx, 0);
    EXPECT_EQ(s.firing, 0);
}

// ---- death ------------------------------------------------------------------------------

TEST_F(BossNpcs, ABossBroughtDownStopsFightingOnceItsDeathBegins) {
    // For the helicopter, the generator and Skippy, strobe is set to a value at which they attack
    // when alive, so the absence of projectiles and burns means something.
    struct Down {
        int type, strobe;
        int projectile;
    };
    const Down table[] = {
        {NPC_SECURITY_ROBOT, 0, NPC_ENEMY_BULLET},
        {NPC_ENEMY_HELI, 0, NPC_ENEMY_BULLET},
        {NPC_POWER_GENERATOR, 1, NPC_CHARGE},
        {NPC_SKIPPY, 0, NPC_DROPLET},
    };
    for (const Down& d : table) {
        SetUp();
        SoundBoard sounds;
        strobe = d.strobe;
        fx_cycles = 30;  // Skippy's large spray
        player_at(0, 0);
        NPC& b = boss(d.type);
        b.health = 0;
        SCOPED_TRACE(type_name(d.type));
        // update_world() turns empty health into dying. The limit of 10 makes a boss that does not
        // start dying fail at the ASSERT below instead of hanging the run.
        for (int f = 0; f < 10 && b.dying == 0; ++f) update_world();
        ASSERT_EQ(b.dying, 1);
        NPC& p = player();
        // Read only now, because the frames before dying began may have hurt the player or changed
        // the boss's speed. Only the single pass below is judged.
        const int health = p.health;
        const int vy = b.vy;
        update_boss_npcs();
        EXPECT_EQ(p.health, health);
        EXPECT_EQ(p.hit, 0);
        EXPECT_EQ(b.vy, vy);
        EXPECT_EQ(count_active(d.projectile), 0);
    }
}

TEST_F(BossNpcs, ARammedHelicopterGoesDownWithThePlayer) {
    SoundBoard sounds;
    stage = 3;
    player_at(20, 0);
    player().heli = 1;
    NPC& h = boss(NPC_ENEMY_HELI, false);
    update_boss_npcs();
    ASSERT_EQ(h.health, 0);
    // The crash has already played SFX_EXPLOSION, so the board is cleared; the check at the end
    // then hears only the blast of the dying helicopter.
    sounds.hush();
    // Its first step of dying lasts six frames; then it blows up.
    for (int f = 0; f < 6; ++f) {
        // Checked before each step, so the blast may first sound in the sixth call and no earlier.
        EXPECT_EQ(is_sfx_playing(SFX_BOSS_DESTROYED), 0) << "frame " << f;
        update_world();
    }
    EXPECT_EQ(h.dying, 1);
    EXPECT_EQ(is_sfx_playing(SFX_BOSS_DESTROYED), 1);
    EXPECT_EQ(is_sfx_playing(SFX_EXPLOSION), 1);
    EXPECT_EQ(stage_event, 1);
    EXPECT_GE(player().dying, 1);
    EXPECT_EQ(player().health, 0);
}

}  // namespace
