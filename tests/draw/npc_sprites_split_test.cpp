// The npc pass of one player's view in a two-player session: the half it
// may draw into, the types it knows, the deaths that score nothing, and the
// rules of its own for the players' heroes, cadets, guards and martians.
#include <climits>
#include <functional>

#include "game/draw/npc_sprites_split.h"
#include "game/world/shared_files.h"
#include "sprite_fixture.h"

namespace {

using namespace sprite_test;

// Runs the split pass against records placed in a small test world and reads the result back from
// the back buffer, as sprite entries with positions or as single pixels. A pass is not a pure
// read: it steps animation, punch, claw and voice counters, ages bodies and may change the camera
// focus. Each call of the view helpers therefore counts as one game frame for one view, and the
// order and number of calls is part of what a test checks. Records 0 and 1 are the players and
// follow rules of their own; records from 2 on are npcs. Tests with a table of cases reset the
// world before each case, so counters do not carry over.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int LEFT_VIEW = 0;
constexpr int RIGHT_VIEW = 160;

class SplitNpcSprites : public SpriteWorld {
protected:
    void SetUp() override {
        // The base set-up comes first, so the three values below stand whatever it assigns.
        SpriteWorld::SetUp();
        game_mode = GAME_MODE_COOPERATIVE;
        stage = 0;
        screen_type = 0;
    }
    void TearDown() override {
        // The table top test leaves this at 3; putting it back keeps the later tests on half
        // views.
        screen_type = 0;
        SpriteWorld::TearDown();
    }
    // One view's pass on a clear picture, its camera at the world's origin.
    static std::vector<Seen> view(int origin_x, int cam_x = 0) {
        // Without the clearing, sprites of an earlier pass would be read back as drawn by this
        // one.
        clear_bitmap(back_buffer);
        draw_npcs_split(origin_x, 0, cam_x, 0);
        return seen_sprites();
    }
    // Runs a whole pass, so asking for the entry also moves the counters on by one frame. It gives
    // -1 when nothing shows and also when several sprites do, so a test using it needs exactly one
    // visible sprite.
    static int view_entry(int origin_x = LEFT_VIEW) {
        const std::vector<Seen> s = view(origin_x);
        return s.size() == 1 ? s[0].entry : -1;
    }
    // Both ends are included, and any colour but 0 counts as drawn. A range whose end lies before
    // its start holds no column and gives false; the left view's check of columns 0 to -1 relies
    // on that.
    static bool drawn_in_columns(int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = 0; y < BACK_BUFFER_H; ++y)
                if (getpixel(back_buffer, x, y) != 0) return true;
        return false;
    }
};

TEST_F(SplitNpcSprites, EachViewDrawsIntoItsOwnHalfAndTheLeftOneUpToTheDivider) {
    // A soldier facing left at world x 164 stands at screen x 156 to 163,
    // over the middle of the screen in either view. The left view's clip
    // takes in column 160, which the divider covers after every layer.
    struct Case {
        int origin_x, cam_x;
        // Both columns are inclusive. The two ranges share column 160, where the left view's clip
        // ends and the right view's begins.
        int first_x, last_x;  // the columns it may draw on
    };
    const Case cases[] = {
        {LEFT_VIEW, 0, 0, 160},
        {RIGHT_VIEW, 160, 160, 319},
    };
    for (const Case& c : cases) {
        reset();
        screen_type = 0;
        // The sum gives world x 164 for both views: 164 + 0 - 0 on the left and 164 + 160 - 160 on
        // the right. With the right view's camera at 160 and its origin at 160 the two cancel, so
        // the soldier lands on the same screen columns.
        place_facing(2, NPC_SOLDIER, 164 + c.cam_x - (c.origin_x == LEFT_VIEW ? 0 : 160), 100, FACING_LEFT);
        // A bullet reaches from three columns left of its position to one column right. On the
        // left it stands at 160, so its pixel in 161 has to be cut off; on the right it stands at
        // 159, so 156 and 159 have to be cut off and 160 remains.
        place(3, NPC_BULLET, 160 + c.cam_x - c.origin_x + (c.origin_x == LEFT_VIEW ? 0 : -1), 50);
        view(c.origin_x, c.cam_x);
        EXPECT_TRUE(drawn_in_columns(160, 160)) << "origin " << c.origin_x;
        EXPECT_FALSE(drawn_in_columns(0, c.first_x - 1)) << "origin " << c.origin_x;
        EXPECT_FALSE(drawn_in_columns(c.last_x + 1, BACK_BUFFER_W - 1)) << "origin " << c.origin_x;
    }
}

// With screen type 3 the left view is no longer cut at the divider. The first soldier covers
// columns 156 to 163, which a half view would cut after 160, and the second lies wholly in what is
// otherwise the other player's half.
TEST_F(SplitNpcSprites, TheTableTopViewFillsTheWholeBackBuffer) {
    screen_type = 3;
    place_facing(2, NPC_SOLDIER, 164, 100, FACING_LEFT);  // across the middle, standing: 502
    place_facing(3, NPC_SOLDIER, 314, 190, FACING_LEFT);  // in the far corner
    view(LEFT_VIEW);
    // A sprite's pixels hold 1 plus its entry modulo 200, so entry 502 shows as 103. The soldier
    // is drawn 8 left of and 3 below its position, which puts its left edge at 164 - 8 = 156 and
    // its top at 103.
    EXPECT_EQ(getpixel(back_buffer, 156, 103), 1 + 502 % 200);
    EXPECT_EQ(getpixel(back_buffer, 163, 103), 1 + 502 % 200);
    EXPECT_EQ(getpixel(back_buffer, 306, 193), 1 + 502 % 200);
    EXPECT_EQ(getpixel(back_buffer, 313, 193), 1 + 502 % 200);
}

TEST_F(SplitNpcSprites, ThePassLeavesTheWholeClipAndNoAttenuation) {
    place(0, NPC_HERO, 10, 60);
    // A record far from the camera comes last, so an attenuation set while handling it would still
    // be in force when the pass returns.
    place(1, NPC_HERO, 5000, 5000);
    for (int type : {0, 3}) {
        screen_type = type;
        // A leftover value that the pass has to clear; starting from 0 would prove nothing.
        sfx_attenuation = 77;
        draw_npcs_split(RIGHT_VIEW, 0, 0, 0);
        expect_whole_clip_and_no_attenuation();
    }
}

TEST_F(SplitNpcSprites, TypesNoTwoPlayerMapHoldsAreNeitherDrawnNorAged) {
    for (int type : {NPC_CIVILIAN, NPC_CIVILIAN_2, NPC_TRAFFIC, NPC_SCIENTIST, NPC_MARTIAN_KING, NPC_WATER_CREATURE,
                     NPC_SECURITY_ROBOT, NPC_ENEMY_HELI, NPC_SKIPPY, NPC_POWER_GENERATOR, NPC_CHARGE}) {
        reset();
        NPC& n = place(2, type, 100, 100);
        // These values would move if the pass handled the record: the frame would step and the
        // body would age. For a charge, 40 is also past the age of 32 at which the one-view pass
        // frees it, so it would lose its active state here.
        n.anim_frame = 1;
        n.dead = 1;
        n.dying = 40;
        EXPECT_TRUE(view(LEFT_VIEW).empty()) << "type " << type;
        EXPECT_EQ(n.anim_frame, 1) << "type " << type;
        EXPECT_EQ(n.dying, 40) << "type " << type;
        EXPECT_EQ(n.active, ACTIVE_MAP) << "type " << type << ": a charge is never freed here";
    }
    // The debug box still shows them.
    reset();
    debug_mode = 1;
    place(2, NPC_SECURITY_ROBOT, 100, 100);
    view(LEFT_VIEW);
    // Two opposite corners of the box, which starts at the record's position and reaches 20 pixels
    // right and down.
    EXPECT_EQ(getpixel(back_buffer, 100, 100), 165);
    EXPECT_EQ(getpixel(back_buffer, 120, 120), 165);
}

TEST_F(SplitNpcSprites, ShotsAndParticlesAreDrawnAsInOneView) {
    struct Case {
        int type, vx;
        // The sign of the horizontal speed chooses the mirroring for these types: the rocket at 4
        // is drawn as stored, the grenade at -4 mirrored. Positions are the ones the one-view test
        // expects.
        Seen expected;  // at (100, 100) on the first pass
    };
    const Case cases[] = {
        {NPC_ROCKET, 4, {GFX_ROCKET, 100, 82, false}},
        {NPC_GRENADE, -4, {GFX_GRENADE, 100, 118, true}},
        {NPC_DEBRIS, 1, {GFX_DEBRIS, 100, 118, false}},
        {NPC_DROPLET, -1, {GFX_DROPLET, 100, 118, true}},
    };
    for (const Case& c : cases) {
        reset();
        place(2, c.type, 100, 100).vx = c.vx;
        EXPECT_EQ(view(LEFT_VIEW), std::vector<Seen>{c.expected}) << "type " << c.type;
    }
    reset();
    place(2, NPC_BULLET, 100, 100);
    view(LEFT_VIEW);
    // The bullet is checked pixel by pixel: at its position, three left and two down, and one
    // right and one down.
    EXPECT_EQ(getpixel(back_buffer, 100, 100), 200);
    EXPECT_EQ(getpixel(back_buffer, 97, 102), 200);
    EXPECT_EQ(getpixel(back_buffer, 101, 101), 200);
}

TEST_F(SplitNpcSprites, BothViewsAgeEveryRecordSoCountersMoveTwiceAFrame) {
    NPC& g = place(2, NPC_GRENADE, 100, 100);
    g.vx = 3;
    // At x 250 the droplet lies outside the left view's clip, yet it has to age in that pass too.
    // Ageing depends on the pass being run and not on the record being visible, so two views take
    // its count from 11 to 13.
    NPC& d = place(3, NPC_DROPLET, 250, 100);
    d.dead = 1;
    d.dying = 11;
    view(LEFT_VIEW);
    view(RIGHT_VIEW);
    EXPECT_EQ(g.anim_frame, 2);
    EXPECT_EQ(d.dying, 13);
    EXPECT_EQ(d.active, 0) << "a settled droplet frees itself once it has aged";
}

TEST_F(SplitNpcSprites, DeathsScoreNothingAndPostNothing) {
    struct Case {
        int type;
        // The world normally counts this up; the test sets it straight to the value at which the
        // type dies, 9 for hero and martian and 3 for the others.
        int dying;  // the frame of death
    };
    const Case cases[] = {
        {NPC_HERO, 9}, {NPC_CADET, 3}, {NPC_SOLDIER, 3}, {NPC_POLICE, 3}, {NPC_CUSTODIAN, 3}, {NPC_MARTIAN, 9},
    };
    for (const Case& c : cases) {
        reset();
        game_mode = GAME_MODE_DEATHMATCH;
        // A start value other than 0 shows a change in either direction. The score below is
        // compared with its starting 1000 for the same reason.
        npc[0].kills = 4;
        NPC& n = place(2, c.type, 100, 100);
        n.dying = c.dying;
        view(LEFT_VIEW);
        EXPECT_EQ(n.dead, 1) << "type " << c.type;
        EXPECT_TRUE(playing(SFX_DEATH_SPLAT)) << "type " << c.type << ": the death sound";
        EXPECT_EQ(score, 1000) << "type " << c.type;
        EXPECT_EQ(npc[0].kills, 4) << "type " << c.type;
        EXPECT_EQ(civilians_lost, 0) << "type " << c.type;
        EXPECT_EQ(cadets_saved, 0) << "type " << c.type;
        // In the one-view pass a cadet's death can give a restart reason and later lose the stage.
        // Here neither may happen, so a session goes on after any of these deaths.
        EXPECT_EQ(restart_reason, 0) << "type " << c.type;
        EXPECT_EQ(stage_state, STAGE_RUNNING) << "type " << c.type;
        EXPECT_EQ(message(), "") << "type " << c.type;
    }
}

TEST_F(SplitNpcSprites, APoliceBodyStillProvokesEveryPolice) {
    NPC& body = place(2, NPC_POLICE, 100, 100);
    // The record starts as a body, without a death frame before it. One pass is enough to provoke
    // the other police, while the soldier stays calm, and the body ages and gains falling speed by
    // one each.
    body.dead = 1;
    NPC& other = place(3, NPC_POLICE, 40, 100);
    NPC& soldier = place(4, NPC_SOLDIER, 60, 100);
    view(LEFT_VIEW);
    EXPECT_EQ(other.provoked, 1);
    EXPECT_EQ(soldier.provoked, 0);
    EXPECT_EQ(body.dying, 1);
    EXPECT_EQ(body.vy, 1);
}

TEST_F(SplitNpcSprites, InCooperationTheViewFollowsALivingPlayerWhenAHeroDies) {
    struct Case {
        int mode;
        int dying_record;
        bool other_dead;
        // The focus is the number of a player's record. It is expected to change within the very
        // pass in which the hero dies, not once the body has lain for a while.
        int focus_before, focus_after;
    };
    const Case cases[] = {
        {GAME_MODE_COOPERATIVE, 0, false, 0, 1},  // player 1 dies, player 2 lives
        {GAME_MODE_COOPERATIVE, 1, false, 1, 0},  // player 2 dies, player 1 lives
        {GAME_MODE_COOPERATIVE, 0, true, 0, 0},   // the last one dies: the focus stays
        {GAME_MODE_COOPERATIVE, 1, true, 1, 1},
        {GAME_MODE_DEATHMATCH, 0, false, 0, 0},   // deathmatch views never change hands
    };
    for (const Case& c : cases) {
        reset();
        game_mode = c.mode;
        camera_focus = c.focus_before;
        place(0, NPC_HERO, 50, 100);
        place(1, NPC_HERO, 120, 100);
        const int other = 1 - c.dying_record;
        // The hero's death frame, so the single pass below turns the record from dying to dead.
        npc[c.dying_record].dying = 9;
        if (c.other_dead) npc[other].dead = 1;
        view(LEFT_VIEW);
        EXPECT_EQ(npc[c.dying_record].dead, 1);
        EXPECT_EQ(camera_focus, c.focus_after) << "mode " << c.mode << ", record " << c.dying_record << " dies";
    }
}

TEST_F(SplitNpcSprites, ADeadHeroShowsItsBodyAndForgetsItsIdleTime) {
    NPC& p = place(0, NPC_HERO, 100, 100);
    p.dead = 1;
    // An idle time that has already run up, so that the expected 0 afterwards comes from the pass
    // and not from the fresh record.
    p.frame_count = 50;
    EXPECT_EQ(view_entry(), GFX_HERO_DEAD);
    EXPECT_EQ(p.frame_count, 0);
    EXPECT_EQ(p.vy, 1);
}

TEST_F(SplitNpcSprites, APlayerHeroStandsStillOnceIdleAnOtherHeroWalksOnItsOwn) {
    NPC& player = place(1, NPC_HERO, 60, 100);
    player.anim_frame = 3;
    // From 25 on the player's hero counts as idle and is put back on its first frame. The value 24
    // further down is the other side of that limit, where frame 2 has to stay.
    player.frame_count = 25;
    NPC& other = place(2, NPC_HERO, 120, 100);
    // The last of the six walking frames. The passes are expected to take it from 5 to 0 and then
    // to 1, with no tick involved, and back to 0 once its speed is 0.
    other.anim_frame = 5;
    other.vx = 2;
    view(LEFT_VIEW);
    EXPECT_EQ(player.anim_frame, 0);
    EXPECT_EQ(other.anim_frame, 0) << "wraps above 5";
    view(LEFT_VIEW);
    EXPECT_EQ(other.anim_frame, 1);
    other.vx = 0;
    view(LEFT_VIEW);
    EXPECT_EQ(other.anim_frame, 0) << "a standing hero shows its first frame";
    player.frame_count = 24;
    player.anim_frame = 2;
    view(LEFT_VIEW);
    EXPECT_EQ(player.anim_frame, 2);
}

TEST_F(SplitNpcSprites, TheHeroIsDrawnAsItsBodyAloneAndKnowsOnlyTheTankAndTheCar) {
    struct Case {
        const char* what;
        // Applied to a fresh facing-right hero after the reset, so each case differs from the
        // plain hero by just what it sets.
        std::function<void(NPC&)> set;
        Seen expected;  // record 0 at (100, 100), facing right
    };
    // The first five states must leave the plain walking picture at (90, 61), with nothing drawn
    // beside it, since the whole list of seen sprites is compared. Tank and car exchange the
    // picture but keep that position. The hero facing left with the X-gun has its own offset, 25
    // to the left.
    const Case cases[] = {
        {"parachute open", [](NPC& n) { n.parachute = 1; }, {GFX_HERO_WALK, 90, 61, false}},
        {"held", [](NPC& n) { n.struggle = 1; }, {GFX_HERO_WALK, 90, 61, false}},
        {"carrying firewood", [](NPC& n) { n.carry_state = CARRYING_FIREWOOD; }, {GFX_HERO_WALK, 90, 61, false}},
        {"steam roller", [](NPC& n) { n.roller = 1; }, {GFX_HERO_WALK, 90, 61, false}},
        {"helicopter", [](NPC& n) { n.heli = 1; }, {GFX_HERO_WALK, 90, 61, false}},
        {"tank", [](NPC& n) { n.tank = 1; }, {GFX_HERO_TANK, 90, 61, false}},
        {"car", [](NPC& n) { n.car = 1; n.vx = 5; }, {GFX_HERO_CAR_MOVING, 90, 61, false}},
        {"facing left, X-gun", [](NPC& n) { n.facing = FACING_LEFT; n.has_xgun = 1; n.weapon = WEAPON_XGUN; },
         {GFX_HERO_WALK_XGUN, 75, 61, true}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place(0, NPC_HERO, 100, 100);
        c.set(n);
        EXPECT_EQ(view(LEFT_VIEW), std::vector<Seen>{c.expected}) << c.what;
    }
}

TEST_F(SplitNpcSprites, APlantOrACrouchWithRocketsIsNotShownWithTwoPlayers) {
    NPC& n = place(0, NPC_HERO, 100, 100);
    n.plant_action = 1;
    EXPECT_EQ(view_entry(), GFX_HERO_WALK);
    // The action is not merely hidden: its counter does not move on either.
    EXPECT_EQ(n.plant_action, 1);
    n.plant_action = 0;
    n.has_xgun = 1;
    n.weapon = WEAPON_ROCKETS;
    n.crouch = 1;
    EXPECT_EQ(view_entry(), GFX_HERO_WALK_ROCKETS);
}

TEST_F(SplitNpcSprites, AStandingHeroSpeaksByItsOwnIdleTimeAndGesturesWhileTheVoiceSounds) {
    struct Case {
        int frame_count, weapon, has_xgun;
        int sample, speed;
        // The picture is one past the start of its run because the latch is already 1 when it is
        // chosen. Weapon and X-gun pick the run, and the idle time, 90 or 160, picks the sample
        // and in two of the three pairs a later run.
        int first_gesture;  // with `sound_latch` 1
    };
    const Case cases[] = {
        {90, 0, 0, 27, 950, GFX_HERO_GESTURE + 1},
        {160, 0, 0, 28, 950, GFX_HERO_GESTURE + 1},
        {90, 0, 1, 26, 950, GFX_HERO_HAND_GESTURE + 1},
        {160, 0, 1, 25, 1100, GFX_HERO_HAND_GESTURE_LATE + 1},
        {90, 1, 1, 20, 950, GFX_HERO_XGUN_GESTURE + 1},
        {160, 1, 1, 12, 1400, GFX_HERO_XGUN_GESTURE_LATE + 1},
    };
    for (const Case& c : cases) {
        reset();
        strobe = 2;  // even: the latch stays
        NPC& n = place(0, NPC_HERO, 100, 100);
        n.frame_count = c.frame_count;
        n.weapon = c.weapon;
        n.has_xgun = c.has_xgun;
        cycles = 120;  // the story's idle timer says nothing here
        EXPECT_EQ(view_entry(), c.first_gesture) << "sample " << c.sample;
        EXPECT_EQ(playing_speed(c.sample), c.speed) << "sample " << c.sample;
        EXPECT_EQ(n.sound_latch, 1) << "sample " << c.sample;
        // On this pass the picture is still the first one and the latch reads 2 afterwards, so the
        // picture is chosen before the latch counts.
        strobe = 3;
        // The idle time moves off the value that started the voice, for example from 90 to 91. The
        // gesture has to go on regardless, held by the latch and the sounding sample.
        n.frame_count += 1;
        EXPECT_EQ(view_entry(), c.first_gesture) << "sample " << c.sample;
        EXPECT_EQ(n.sound_latch, 2) << "the latch counts on odd strobes";
        // Ending the sample is what ends the gesture: the next pass finds nothing playing and
        // clears the latch.
        silence();
        view(LEFT_VIEW);
        EXPECT_EQ(n.sound_latch, 0) << "sample " << c.sample << ": the voice is over";
    }
    // A moving hero stays quiet, and the story's timer starts nothing.
    reset();
    NPC& n = place(0, NPC_HERO, 100, 100);
    n.vx = 3;
    n.frame_count = 90;
    view(LEFT_VIEW);
    n.vx = 0;
    n.frame_count = 0;
    cycles = 120;
    view(LEFT_VIEW);
    for (int s : {27, 28, 26, 25, 20, 12}) EXPECT_FALSE(playing(s)) << s;
}

TEST_F(SplitNpcSprites, TheTankSoundsItsStartAtThirtyTwoByFrameCountInAnyStage) {
    stage = 7;
    NPC& n = place(0, NPC_HERO, 100, 100);
    n.tank = 1;
    n.frame_count = 32;
    // The timer of the one-player story is kept at 0, so the start sound can come from the hero's
    // own frame count alone.
    cycles = 0;
    view(LEFT_VIEW);
    EXPECT_TRUE(playing(SFX_VEHICLE_IDLE_2));
    EXPECT_FALSE(playing(SFX_IDLE_HAND));
    EXPECT_EQ(n.tank, 2);
}

TEST_F(SplitNpcSprites, CadetsWalkOnTheirTickPunchAndSoundTheirShot) {
    NPC& n = place_facing(0, NPC_CADET, 100, 100, FACING_LEFT);
    n.vx = 4;
    // On tick 0 the current frame is drawn first and then stepped, so the picture is frame 0 while
    // the counter reads 1 afterwards. On tick 1 that frame 1 is drawn and kept.
    n.anim_tick = 0;
    EXPECT_EQ(view_entry(), GFX_CADET_WALK);
    EXPECT_EQ(n.anim_frame, 1);
    n.anim_tick = 1;
    EXPECT_EQ(view_entry(), GFX_CADET_WALK + 1);
    EXPECT_EQ(n.anim_frame, 1) << "the frame holds while the tick is not 0";
    n.vy = 2;
    EXPECT_EQ(view_entry(), GFX_CADET_JUMP);
    n.vy = 0;
    // The punch borrows the jump picture. Three passes take its counter from 1 to 4, and the
    // fourth puts it back to 0.
    n.punch = 1;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(view_entry(), GFX_CADET_JUMP) << frame;
    EXPECT_EQ(n.punch, 4);
    view(LEFT_VIEW);
    EXPECT_EQ(n.punch, 0);
    n.firing = 1;
    view(LEFT_VIEW);
    EXPECT_TRUE(playing(SFX_CADET_GUNSHOT));
    EXPECT_EQ(view_entry(), GFX_CADET_FIRING);
    // No greeting in a two-player session.
    silence();
    n.vx = 0;
    n.firing = 0;
    // The value at which the one-view test has player 1's cadet greet; with two players neither
    // the sound nor the latch may start.
    cycles = 10;
    view(LEFT_VIEW);
    EXPECT_FALSE(playing(SFX_CADET_GREETING));
    EXPECT_EQ(n.sound_latch, 0);
}

TEST_F(SplitNpcSprites, GuardsJumpPunchAndStayHurtAMoment) {
    struct Case {
        // Jump and punch share one picture, two past the start of the walk. The test therefore has
        // to clear the airborne state before it counts punch frames.
        int type, walk, jump, hurt, punch_frames;
    };
    const Case cases[] = {
        {NPC_SOLDIER, GFX_SOLDIER_WALK, GFX_SOLDIER_WALK + 2, GFX_SOLDIER_HIT, 4},
        {NPC_POLICE, GFX_POLICE_WALK, GFX_POLICE_WALK + 2, GFX_POLICE_HURT, 4},
        {NPC_CUSTODIAN, GFX_CUSTODIAN_WALK, GFX_CUSTODIAN_WALK + 2, GFX_CUSTODIAN_HURT, 3},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place_facing(0, c.type, 100, 100, FACING_LEFT);
        EXPECT_EQ(view_entry(), c.walk) << "type " << c.type << ": standing";
        n.airborne = 1;
        EXPECT_EQ(view_entry(), c.jump) << "type " << c.type;
        n.airborne = 0;
        n.hit = 1;
        for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(view_entry(), c.hurt) << "type " << c.type << " " << frame;
        EXPECT_EQ(n.hit, 0) << "type " << c.type;
        EXPECT_EQ(n.anim_tick, 0) << "type " << c.type;
        n.punch = 1;
        int shown = 0;
        // Eight passes are longer than the longest punch of four, so a punch that ran on too long
        // would raise the count.
        for (int frame = 0; frame < 8; ++frame)
            if (view_entry() == c.jump) ++shown;
        EXPECT_EQ(shown, c.punch_frames) << "type " << c.type;
        EXPECT_EQ(n.punch, 0) << "type " << c.type;
    }
}

TEST_F(SplitNpcSprites, AWalkingGuardTakesAnExtraStepOnTickOne) {
    NPC& n = place_facing(0, NPC_SOLDIER, 100, 100, FACING_LEFT);
    n.vx = 3;
    // Tick 1 steps once before the picture and once after it: frame 0 becomes 1, is drawn, and
    // becomes 2. On tick 0 there is just the step before, so 2 becomes 3, is drawn and stays.
    n.anim_tick = 1;
    EXPECT_EQ(view_entry(), GFX_SOLDIER_WALK + 1);
    EXPECT_EQ(n.anim_frame, 2);
    n.anim_tick = 0;
    EXPECT_EQ(view_entry(), GFX_SOLDIER_WALK + 3);
    EXPECT_EQ(n.anim_frame, 3);
}

TEST_F(SplitNpcSprites, APlayerMartianClawsOnItsCooldownAndPunches) {
    NPC& n = place(1, NPC_MARTIAN, 100, 100);
    n.firing = 1;
    // The claw's first picture shows for three passes. The first two use up the cooldown, and the
    // third moves the claw to its second step and sets a new cooldown of 4, which shows from the
    // pass after.
    n.cooldown = 2;
    EXPECT_EQ(view_entry(), GFX_MARTIAN_ATTACK);
    EXPECT_EQ(n.cooldown, 1);
    EXPECT_EQ(view_entry(), GFX_MARTIAN_ATTACK);
    EXPECT_EQ(n.firing, 1) << "the claw waits for its cooldown";
    EXPECT_EQ(view_entry(), GFX_MARTIAN_ATTACK);
    EXPECT_EQ(n.firing, 2);
    EXPECT_EQ(n.cooldown, 4);
    EXPECT_EQ(view_entry(), GFX_MARTIAN_ATTACK + 1);
    n.punch = 1;
    int shown = 0;
    // The punch uses the same picture as the claw's second step. A count of nine in twelve passes
    // therefore also shows that the claw does not go on once the punch is over.
    for (int frame = 0; frame < 12; ++frame)
        if (view_entry() == GFX_MARTIAN_ATTACK + 1) ++shown;
    EXPECT_EQ(shown, 9) << "the punch shows for nine frames";
    EXPECT_EQ(n.punch, 0);
    EXPECT_EQ(n.firing, 0) << "a punch ends the claw";
}

TEST_F(SplitNpcSprites, APlayerMartianWalksOnItsTickAndAnNpcMartianAsInOneView) {
    NPC& player = place(0, NPC_MARTIAN, 60, 100);
    player.vx = 3;
    player.anim_frame = 4;
    player.anim_tick = 0;
    // Outside the left half, so it is not among the seen sprites, but its frame must still
    // advance. It steps in both passes, 4 to 5 to 6, whereas the player's martian waits for its
    // tick.
    NPC& npc_martian = place(2, NPC_MARTIAN, 200, 100);
    npc_martian.vx = 3;
    npc_martian.anim_frame = 4;
    const std::vector<Seen> seen = view(LEFT_VIEW);
    ASSERT_EQ(seen.size(), 1u) << "the npc martian is in the other half";
    EXPECT_EQ(seen[0].entry, GFX_MARTIAN_WALK + 4) << "the frame before its step";
    EXPECT_EQ(player.anim_frame, 5);
    EXPECT_EQ(player.anim_tick, 1);
    EXPECT_EQ(npc_martian.anim_frame, 5);
    view(LEFT_VIEW);
    EXPECT_EQ(player.anim_frame, 5) << "no step while the tick is not 0";
    EXPECT_EQ(npc_martian.anim_frame, 6);
    player.vx = 0;
    player.anim_tick = 0;
    EXPECT_EQ(view(LEFT_VIEW)[0].entry, GFX_MARTIAN_WALK);
}

TEST_F(SplitNpcSprites, AStompedPlayerMartianShowsItsStompWhileItsTickIsLow) {
    NPC& n = place(0, NPC_MARTIAN, 100, 100);
    n.stomped = 1;
    // A tick of 5 holds the stomp at its first step. With the tick at 0 the stomp goes from 1 to
    // 2, and the pass after that clears it.
    n.anim_tick = 5;
    EXPECT_EQ(view_entry(), GFX_MARTIAN_STOMPED);
    EXPECT_EQ(n.stomped, 1) << "held while the tick is 4 or more";
    n.anim_tick = 0;
    EXPECT_EQ(view_entry(), GFX_MARTIAN_STOMPED);
    EXPECT_EQ(n.stomped, 2);
    view(LEFT_VIEW);
    EXPECT_EQ(n.stomped, 0);
}

TEST_F(SplitNpcSprites, AMartianDiesAsInOneView) {
    NPC& n = place(0, NPC_MARTIAN, 100, 100);
    // One pass jumps the count from 1 to 5 and draws with the new value, hence the fifth picture,
    // at offset 4.
    n.dying = 1;
    EXPECT_EQ(view_entry(), GFX_MARTIAN_DYING + 4) << "a martian that does not burn skips to its fifth death frame";
    EXPECT_EQ(n.dying, 5);
    n.dying = 9;
    view(LEFT_VIEW);
    EXPECT_EQ(n.dead, 1);
    n.corpse_hit = 1;
    EXPECT_EQ(view_entry(), GFX_MARTIAN_CORPSE_HIT);
    EXPECT_EQ(view_entry(), GFX_MARTIAN_CORPSE_HIT + 1);
    EXPECT_EQ(view_entry(), GFX_MARTIAN_DEAD);
}

// Whatever a record holds, the pass draws nothing beside the tables and
// overflows no counter, for players and npcs alike (the sanitizers watch
// those); each pass still leaves the whole picture as the clip and no sound
// attenuated.
TEST_F(SplitNpcSprites, ExtremeRecordValuesAreSafe) {
    for (int value : {INT_MIN, -7, 1, 40, INT_MAX})
        for (int type = 0; type <= NPC_TYPE_LAST + 1; ++type)
            for (int i : {0, 1, 2}) {
                SCOPED_TRACE("record " + std::to_string(i) + " of type " + std::to_string(type) +
                             ", every counter " + std::to_string(value));
                reset();
                debug_mode = 1;
                for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE}) {
                    game_mode = mode;
                    NPC& n = place(i, type, value, value);
                    // The counters are walked through pointers to members, so a field added to
                    // that list is covered here without changing the test.
                    for (int32_t NPC::*field : RECORD_COUNTERS) n.*field = value;
                    for (int k = 0; k < 3; ++k) {
                        draw_npcs_split(LEFT_VIEW, 0, 0, 0);
                        expect_whole_clip_and_no_attenuation();
                        // The right view also gets the extreme value as its camera position, which
                        // puts the subtraction of camera from record under the same strain as the
                        // counters.
                        draw_npcs_split(RIGHT_VIEW, 0, value, value);
                        expect_whole_clip_and_no_attenuation();
                    }
                }
            }
}

}  // namespace
