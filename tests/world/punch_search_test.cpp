/*
 * Checks the two things the player's punch can do: strike a living npc through check_punch_hit, or
 * start the search of a dead body through pick_up_npc. Both take the index of the npc's record,
 * use npc[0] as the player, and act only on certain values of the player's punch field. Two tests
 * run the update passes instead of these calls and look for the same effects on the records.
 * Sounds are checked by reading back the voices that play them. The last test loads level maps to
 * check which records are custodians.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemy_fixture.h"
#include "game/world/enemy_npcs.h"
#include "game/world/friendly_npcs.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/projectiles.h"
#include "game/world/punch_search.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/program_run.h"
#include "world_fixture.h"

namespace {

constexpr int PX = 1000;  // where player 1 stands
constexpr int PY = 800;
// The effect that a landed blow plays at its normal frequency and that a miss must leave silent.
constexpr int THUMP = 64;

// Player 1 throwing a punch to the right on open ground, in a story stage;
// the effects land in an in-memory sound datafile.
class PunchSearch : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        // The tables call SetUp again for each row, so the effects of one blow must be gone before
        // the next row expects silence.
        sounds_.hush();
        game_mode = GAME_MODE_STORY;
        stage = 2;
        NPC& p = place(0, NPC_HERO, PX, PY);
        p.health = 47;
        p.cam_x = PX;
        p.cam_y = PY;
        // 1 and 2 are the values on which a blow can land; a search starts on 1 only.
        p.punch = 1;
    }
    void TearDown() override {
        // Some tests set stage_event to 1, and SetUp above does not put it back, so it is cleared
        // here for the tests that follow.
        stage_event = 0;
        SmallWorld::TearDown();
    }
    static NPC& player() { return npc[0]; }
    // The frequency effect n plays at, or -1 when it is silent.
    static int sfx_frequency(int n) {
        const SAMPLE* s = sfx_sample(n);
        // An idle voice reports a null sample, so without the null test a missing effect would
        // match the first idle voice and seem to play.
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (s != nullptr && voice_check(v) == s) return voice_get_frequency(v);
        return -1;
    }
    // Turns a frequency in thousandths into hertz for a 22050 Hz sample, dropping any fraction:
    // 1000 gives 22050, 1500 gives 33075 and 650 gives 14332.
    static int at(int freq) { return 22050 * freq / 1000; }
    // Comparing the whole record catches a change to any field, so a refused punch or search can
    // be shown to have left no trace.
    static bool same(const NPC& a, const NPC& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    SoundBoard sounds_;
};

// ---- where a punch lands ----

TEST_F(PunchSearch, APunchReachesThreeToFiftyOnePixelsRightAndThreeToThirtyFourLeft) {
    struct Case {
        int facing;  // the player's
        // Facing right, the npc's left edge must lie 3 to 51 pixels from the player. Facing left,
        // its right edge must lie 3 to 34 away: dx -54 puts that edge at -34, which lands, and dx
        // -55 puts it at -35, which does not.
        int dx;      // npc x from the player's
        bool lands;
    };
    // The npc is 20 wide: to the left its right edge is dx + 20 from the player.
    const Case cases[] = {
        {FACING_RIGHT, 3, true},   {FACING_RIGHT, 51, true},  {FACING_RIGHT, 2, false},
        {FACING_RIGHT, 52, false}, {FACING_RIGHT, -30, false},  // behind the fist
        {FACING_LEFT, -23, true},  {FACING_LEFT, -54, true},  {FACING_LEFT, -22, false},
        {FACING_LEFT, -55, false}, {FACING_LEFT, 10, false},
        {0, 10, false},  // a player facing neither way punches nothing
    };
    for (const Case& c : cases) {
        SetUp();
        player().facing = c.facing;
        NPC& n = place(3, NPC_SOLDIER, PX + c.dx, PY);
        // Copied after placing and before the punch, so that a miss can be compared with the
        // untouched record.
        const NPC before = n;
        const ::testing::Message what = ::testing::Message() << "facing " << c.facing << " dx " << c.dx;
        EXPECT_EQ(check_punch_hit(3), c.lands ? 1 : 0) << what;
        EXPECT_EQ(n.hit, c.lands ? 1 : 0) << what;
        if (!c.lands) {
            EXPECT_TRUE(same(n, before)) << what;
            EXPECT_EQ(is_sfx_playing(THUMP), 0) << what;
        }
    }
}

TEST_F(PunchSearch, APunchNeedsAReachFrameALevelTargetAndNoTank) {
    struct Case {
        const char* what;
        // The bottom edge must fall between 3 pixels above the player's y and 48 below it, both
        // ends included.
        int punch, bottom;  // the npc's bottom edge from the player's y
        int npc_hit, npc_shot, npc_facing, tank, roller;
        bool lands;
    };
    // Each refused row breaks a single condition, so a failure points to one rule. The tank stops
    // a punch but the steam roller does not, and an npc's facing matters only in that it must have
    // one.
    const Case cases[] = {
        {"first reach frame", 1, 20, 0, 0, FACING_RIGHT, 0, 0, true},
        {"second reach frame", 2, 20, 0, 0, FACING_RIGHT, 0, 0, true},
        {"no punch", 0, 20, 0, 0, FACING_RIGHT, 0, 0, false},
        {"past the reach", 3, 20, 0, 0, FACING_RIGHT, 0, 0, false},
        {"bottom just above the band", 1, -4, 0, 0, FACING_RIGHT, 0, 0, false},
        {"top of the band", 1, -3, 0, 0, FACING_RIGHT, 0, 0, true},
        {"foot of the band", 1, 48, 0, 0, FACING_RIGHT, 0, 0, true},
        {"below the band", 1, 49, 0, 0, FACING_RIGHT, 0, 0, false},
        {"already reeling", 1, 20, 1, 0, FACING_RIGHT, 0, 0, false},
        {"already shot", 1, 20, 0, 1, FACING_RIGHT, 0, 0, false},
        {"npc facing left is hit too", 1, 20, 0, 0, FACING_LEFT, 0, 0, true},
        {"npc facing neither way", 1, 20, 0, 0, 0, 0, 0, false},
        {"in the tank", 1, 20, 0, 0, FACING_RIGHT, 1, 0, false},
        {"on the steam roller", 1, 20, 0, 0, FACING_RIGHT, 0, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = player();
        p.punch = c.punch;
        p.tank = c.tank;
        p.roller = c.roller;
        // The npc is 20 tall, so taking 20 off puts its feet at the wanted offset: bottom 48 gives
        // y = PY + 28. PX + 20 is well inside the reach, which leaves the distance out of the
        // result.
        NPC& n = place(3, NPC_POLICE, PX + 20, PY + c.bottom - 20);
        n.hit = c.npc_hit;
        n.shot = c.npc_shot;
        n.facing = c.npc_facing;
        const NPC before = n;
        EXPECT_EQ(check_punch_hit(3), c.lands ? 1 : 0) << c.what;
        // 26 is the starting health of 36 less the 10 that a policeman loses to one blow.
        if (c.lands)
            EXPECT_EQ(n.health, 26) << c.what;
        else
            EXPECT_TRUE(same(n, before)) << c.what;
    }
}

// ---- what a punch does ----

TEST_F(PunchSearch, TheBlowKnocksBackAndHurtsByKind) {
    struct Case {
        int type, facing;
        int vx, loss;
        int sound, freq;  // the second sound after the thump; 0 none
    };
    // The push follows the player's facing. Civilians and scientists lose 12 when struck to the
    // right but 14 to the left, and the robot's sound changes from 650 to 700, so both directions
    // need a row. Martians and cadets are pushed and provoked but lose no health.
    const Case cases[] = {
        {NPC_SOLDIER, FACING_RIGHT, 8, 10, 75, 1400},      {NPC_POLICE, FACING_LEFT, -8, 10, 75, 1400},
        {NPC_CUSTODIAN, FACING_RIGHT, 8, 10, 75, 1400},    {NPC_CIVILIAN, FACING_RIGHT, 12, 12, 37, 1500},
        {NPC_CIVILIAN, FACING_LEFT, -12, 14, 37, 1500},    {NPC_SCIENTIST, FACING_RIGHT, 12, 12, 75, 1500},
        {NPC_SCIENTIST, FACING_LEFT, -12, 14, 75, 1500},   {NPC_SECURITY_ROBOT, FACING_RIGHT, 6, 6, 66, 650},
        {NPC_SECURITY_ROBOT, FACING_LEFT, -6, 6, 66, 700}, {NPC_SKIPPY, FACING_LEFT, -6, 6, 0, 0},
        {NPC_MARTIAN, FACING_RIGHT, 8, 0, 0, 0},           {NPC_MARTIAN, FACING_LEFT, -8, 0, 0, 0},
        {NPC_CADET, FACING_RIGHT, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        player().facing = c.facing;
        // Both places are within reach: on the left the right edge is at -40 + 20 = -20, inside
        // the 3 to 34 band.
        NPC& n = place(3, c.type, c.facing == FACING_RIGHT ? PX + 30 : PX - 40, PY);
        // The blow replaces the speed and does not add to it: from vx 3 a soldier must end at 8,
        // not 11. Starting from nonzero values makes the difference visible.
        n.vx = 3;
        n.vy = 4;
        const ::testing::Message what = ::testing::Message() << "type " << c.type << " facing " << c.facing;
        ASSERT_EQ(check_punch_hit(3), 1) << what;
        EXPECT_EQ(n.vx, c.vx) << what;
        EXPECT_EQ(n.vy, -12) << what;
        EXPECT_EQ(n.health, 36 - c.loss) << what;
        EXPECT_EQ(n.provoked, 1) << what;
        EXPECT_EQ(n.airborne, 1) << what;
        EXPECT_EQ(n.hit, 1) << what;
        EXPECT_EQ(sfx_frequency(THUMP), at(1000)) << what;
        // The kind's own sound must play at its frequency and the other two must stay silent. With
        // sound 0 no number matches, so all three are expected to be silent.
        for (int s : {37, 66, 75})
            EXPECT_EQ(sfx_frequency(s), s == c.sound ? at(c.freq) : -1) << what << " sound " << s;
    }
}

TEST_F(PunchSearch, AfterTheRampagePackAPunchKillsWhatItHurts) {
    for (int level : {3, 4}) {
        for (int type : {NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN, NPC_CIVILIAN, NPC_SCIENTIST, NPC_SECURITY_ROBOT,
                         NPC_SKIPPY, NPC_MARTIAN, NPC_CADET}) {
            SetUp();
            bonus_level = level;
            NPC& n = place(3, type, PX + 30, PY);
            // Far more than one blow takes, so a health of 0 can come only from the kill rule. An
            // ordinary loss of at most 12 leaves 288 or more, which passes the check against 280.
            n.health = 300;
            ASSERT_EQ(check_punch_hit(3), 1);
            const bool harmless = type == NPC_MARTIAN || type == NPC_CADET;
            // Level 3 is the last one with ordinary losses and level 4 the first that kills.
            // Martians and cadets keep their health at both, since a punch does not hurt them.
            if (level > 3 && !harmless)
                EXPECT_EQ(n.health, 0) << "type " << type;
            else
                EXPECT_GT(n.health, 280) << "type " << type << " at level " << level;
        }
    }
}

// ---- the passes that throw punches ----

TEST_F(PunchSearch, EveryWalkerOfThePassesFeelsThePunchOncePerReaction) {
    struct Case {
        int type;
        // The pass that handles this kind while it is alive; here civilians go through the
        // friendly pass and the others through the enemy pass.
        void (*pass)();
        int loss;
    };
    const Case cases[] = {
        {NPC_MARTIAN, update_enemy_npcs, 0},    {NPC_SCIENTIST, update_enemy_npcs, 12},
        {NPC_SOLDIER, update_enemy_npcs, 10},   {NPC_POLICE, update_enemy_npcs, 10},
        {NPC_CUSTODIAN, update_enemy_npcs, 10}, {NPC_CIVILIAN, update_friendly_npcs, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        plot_path = PLOT_PATH_A;
        fx_cycles = 10;
        NPC& n = place(3, c.type, PX + 10, PY);  // within the throw's reach too: the blow comes first
        n.sound_latch = 1;
        c.pass();
        const ::testing::Message what = ::testing::Message() << "type " << c.type;
        EXPECT_EQ(n.health, 36 - c.loss) << what;
        EXPECT_EQ(n.hit, 1) << what;
        EXPECT_EQ(n.provoked, 1) << what;
        EXPECT_EQ(n.vy, -12) << what << ": punched, not thrown";
        EXPECT_EQ(is_sfx_playing(THUMP), 1) << what;

        // Still reeling on the next reach frame: no second blow.
        player().punch = 2;
        // Punch value 2 can land a blow by itself, so it is not the frame that spares the npc
        // here.
        c.pass();
        EXPECT_EQ(n.health, 36 - c.loss) << what;
    }
}

// ---- searching a downed body ----

TEST_F(PunchSearch, PunchingOverABodySearchesItWithItsOwnSound) {
    struct Case {
        int type, sound;
    };
    const Case cases[] = {
        {NPC_CADET, 13},   {NPC_SOLDIER, 19},  {NPC_POLICE, 15},    {NPC_MARTIAN, 17},
        {NPC_CIVILIAN, 14}, {NPC_SCIENTIST, 18}, {NPC_CUSTODIAN, 16},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = player();
        // Facing, speed and attenuation all start at values the search has to change, so a reset
        // that is left out shows up in the checks below.
        p.facing = FACING_LEFT;
        p.vx = -4;
        sfx_attenuation = 100;  // left over from a far record
        NPC& n = place(3, c.type, PX - 5, PY);
        n.dead = 1;
        const ::testing::Message what = ::testing::Message() << "type " << c.type;
        ASSERT_EQ(pick_up_npc(3), 1) << what;
        // Both records are marked, and a nonzero carry_state on either one refuses a new search.
        EXPECT_EQ(p.carry_state, 1) << what;
        EXPECT_EQ(n.carry_state, 1) << what;
        EXPECT_EQ(p.facing, FACING_RIGHT) << what;
        // A search needs punch 1, so clearing it keeps the same punch from starting another.
        EXPECT_EQ(p.punch, 0) << what;
        EXPECT_EQ(p.vx, 0) << what;
        EXPECT_EQ(sfx_attenuation, 0) << what;
        EXPECT_EQ(sfx_frequency(c.sound), at(1000)) << what;
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (voice_check(v) == sfx_sample(c.sound)) {
                // Full volume shows that the old attenuation of 100 was cleared before the sound
                // began, not merely by the time the call returned.
                EXPECT_EQ(voice_get_volume(v), effects_volume) << what;
            }
        // An ordinary body gives neither points nor a message; only the custodian with the pass
        // does.
        EXPECT_EQ(score, 0) << what;
        EXPECT_EQ(message(), "") << what;
    }
}

TEST_F(PunchSearch, ASearchNeedsTheFirstReachFrameOnFootOverAFreeBody) {
    struct Case {
        const char* what;
        int type, dead, dx, dy;  // the player's place from the body's
        int punch, airborne, tank, roller, player_carry, npc_carry;
        bool starts;
    };
    // The player may stand from 1 pixel left of the body's x to 17 right of it, and from 2 above
    // its y to level with it. The refused rows each change one condition. Carry states 1, 99 and 5
    // are all refused, so the rule is nonzero, not one particular value.
    const Case cases[] = {
        {"left end", NPC_SOLDIER, 1, -1, 0, 1, 0, 0, 0, 0, 0, true},
        {"right end", NPC_SOLDIER, 1, 17, 0, 1, 0, 0, 0, 0, 0, true},
        {"too far left", NPC_SOLDIER, 1, -2, 0, 1, 0, 0, 0, 0, 0, false},
        {"too far right", NPC_SOLDIER, 1, 18, 0, 1, 0, 0, 0, 0, 0, false},
        {"two above", NPC_SOLDIER, 1, 0, -2, 1, 0, 0, 0, 0, 0, true},
        {"three above", NPC_SOLDIER, 1, 0, -3, 1, 0, 0, 0, 0, 0, false},
        {"below", NPC_SOLDIER, 1, 0, 1, 1, 0, 0, 0, 0, 0, false},
        {"second reach frame", NPC_SOLDIER, 1, 0, 0, 2, 0, 0, 0, 0, 0, false},
        {"alive", NPC_SOLDIER, 0, 0, 0, 1, 0, 0, 0, 0, 0, false},
        {"airborne", NPC_SOLDIER, 1, 0, 0, 1, 1, 0, 0, 0, 0, false},
        {"in the tank", NPC_SOLDIER, 1, 0, 0, 1, 0, 1, 0, 0, 0, false},
        {"on the roller", NPC_SOLDIER, 1, 0, 0, 1, 0, 0, 1, 0, 0, false},
        {"player busy searching", NPC_SOLDIER, 1, 0, 0, 1, 0, 0, 0, 1, 0, false},
        {"carrying firewood", NPC_SOLDIER, 1, 0, 0, 1, 0, 0, 0, 99, 0, false},
        {"body being searched", NPC_SOLDIER, 1, 0, 0, 1, 0, 0, 0, 0, 5, false},
        {"a wrecked robot", NPC_SECURITY_ROBOT, 1, 0, 0, 1, 0, 0, 0, 0, 0, false},
        {"a second civilian", NPC_CIVILIAN_2, 1, 0, 0, 1, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The offsets are the player's from the body, so they are subtracted to place the body: dx
        // 17 puts it at 983 with the player at 1000.
        NPC& n = place(3, c.type, PX - c.dx, PY - c.dy);
        n.dead = c.dead;
        n.carry_state = c.npc_carry;
        NPC& p = player();
        p.punch = c.punch;
        p.airborne = c.airborne;
        p.tank = c.tank;
        p.roller = c.roller;
        p.carry_state = c.player_carry;
        // Both copies are taken once every field is set, because a refused search must change
        // neither the body nor the player.
        const NPC body = n;
        const NPC hero = p;
        EXPECT_EQ(pick_up_npc(3), c.starts ? 1 : 0) << c.what;
        if (c.starts) {
            EXPECT_EQ(n.carry_state, 1) << c.what;
        } else {
            EXPECT_TRUE(same(n, body)) << c.what;
            EXPECT_TRUE(same(p, hero)) << c.what;
        }
    }
}

TEST_F(PunchSearch, TheCustodianInTheRestrictedAreaYieldsThePassOnce) {
    stage = 9;
    plot_path = PLOT_PATH_A;
    stage_event = 1;
    // A nonzero start tells adding from assigning: 500 plus the 1000 for the pass makes 1500.
    score = 500;
    NPC& c = place(3, NPC_CUSTODIAN, PX, PY);
    c.dead = 1;
    // On this body, rescued marks that it still holds the pass. The search moves the mark to the
    // player's record, which is why the pass can be found only once.
    c.rescued = 1;
    NPC& p = player();
    ASSERT_EQ(pick_up_npc(3), 1);
    EXPECT_EQ(message(), "You search to find AUTHORIZATION PASS!");
    EXPECT_EQ(c.rescued, 0);
    EXPECT_EQ(p.rescued, 1);
    EXPECT_EQ(score, 1500);
    EXPECT_EQ(sfx_frequency(55), at(1300));
    // The pass has its own sound, 55, which takes the place of the usual custodian search sound.
    EXPECT_EQ(is_sfx_playing(SFX_SEARCH_CUSTODIAN), 0);

    // The renderer ends the search; a second one finds nothing.
    c.carry_state = 0;
    p.carry_state = 0;
    // The first search set punch to 0 and marked both records, so all three fields must be put
    // back or the second call would be refused.
    p.punch = 1;
    sounds_.hush();
    // Emptied so that the text read below can only come from the second search.
    message_line[0] = '\0';
    ASSERT_EQ(pick_up_npc(3), 1);
    EXPECT_EQ(message(), "You search the body but find nothing...");
    EXPECT_EQ(score, 1500);
    EXPECT_EQ(p.rescued, 1);
    for (int s : {16, 55}) EXPECT_EQ(is_sfx_playing(s), 0) << s;
}

TEST_F(PunchSearch, ACustodianElsewhereIsSearchedLikeAnyBody) {
    struct Case {
        int stage, plot_path, stage_event, rescued;
    };
    // The pass needs stage 9, plot path A and the stage event together. In the first row the mark
    // is already gone, yet the body gives the ordinary sound and no message: the reply about
    // finding nothing belongs to the event, not to the missing mark.
    const Case cases[] = {
        {9, PLOT_PATH_A, 0, 0},  // the pass already taken, before the event
        {9, PLOT_PATH_B, 1, 1},
        {8, PLOT_PATH_A, 1, 1},
    };
    for (const Case& k : cases) {
        SetUp();
        // Set after SetUp, which puts the stage back to 2.
        stage = k.stage;
        plot_path = k.plot_path;
        stage_event = k.stage_event;
        NPC& c = place(3, NPC_CUSTODIAN, PX, PY);
        c.dead = 1;
        c.rescued = k.rescued;
        const ::testing::Message what = ::testing::Message() << "stage " << k.stage << " path " << k.plot_path;
        ASSERT_EQ(pick_up_npc(3), 1) << what;
        EXPECT_EQ(sfx_frequency(16), at(1000)) << what;
        // A body that still has its mark must keep it when the pass is not handed over.
        EXPECT_EQ(c.rescued, k.rescued) << what;
        EXPECT_EQ(player().rescued, 0) << what;
        EXPECT_EQ(score, 0) << what;
        EXPECT_EQ(message(), "") << what;
    }
}

TEST_F(PunchSearch, TheEnemyPassSearchesBodiesOfAnyKind) {
    // A dead civilian has no block of its own in the enemy pass.
    NPC& n = place(3, NPC_CIVILIAN, PX, PY);
    n.dead = 1;
    update_enemy_npcs();
    // The pass returns no result here, so a carry_state of 1 on both records is the evidence that
    // the search began.
    EXPECT_EQ(n.carry_state, 1);
    EXPECT_EQ(player().carry_state, 1);
    EXPECT_EQ(is_sfx_playing(SFX_SEARCH_CIVILIAN), 1);
}

// The stage script hands the pass to record 20 + `strobe` whatever it is;
// only a custodian's body yields it, so the restricted area's maps must put
// custodians in all of records 20 to 30.
TEST_F(PunchSearch, EveryRecordThatMayHoldThePassIsACustodian) {
    for (int diff : {DIFFICULTY_NORMAL, DIFFICULTY_INSANE}) {
        stage = 9;
        plot_path = PLOT_PATH_A;
        difficulty = diff;
        // Clearing the records first keeps custodians from the previous difficulty's map from
        // meeting the checks for this one.
        reset_records();
        select_level_datafile();
        const std::string file = data_dir() + "/" + level_file_name;
        // Without a loaded map the record checks would say nothing about the level, so a failed
        // load ends the test.
        ASSERT_EQ(load_level_map(file.c_str()), 1) << file;
        for (int r = 20; r <= 30; ++r) {
            EXPECT_EQ(npc[r].type, NPC_CUSTODIAN) << "record " << r << " difficulty " << diff;
            EXPECT_NE(npc[r].active, 0) << "record " << r << " difficulty " << diff;
        }
    }
    reset_world();
}

}  // namespace
