// The hero's sprite: its pose by weapon and vehicle, the action counters,
// the idle voices and engine sounds, the storm gust, and the overlays.
#include <functional>

#include "sprite_fixture.h"
#include "game/world/shared_files.h"

namespace {

using namespace sprite_test;

// Nothing reads this pointer. It gives the call a place at namespace scope, so that its
// initialiser runs while the binary starts, ahead of the tests.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// A hero at (100, 100) facing right shows its body at (90, 61) as stored.
constexpr int BODY_X = 90;
// Both must match exactly in body(). A hero facing left is drawn at x 82 or 75 and so is not found
// there; tests that turn the hero compare whole frames instead.
constexpr int BODY_Y = 61;

// The tests share one pattern: reset() first, then hero() to place the record, then the fields of
// the case, then frames drawn one by one. Drawing is what moves the action counters on, so the
// number of draws is part of what each test checks.
class HeroSprite : public SpriteWorld {
protected:
    // Returns the live record, not a copy: fields set through the reference steer the next frame,
    // and what drawing changed can be read back through it. Without arguments the hero has no
    // X-gun and weapon 0.
    static NPC& hero(int weapon = 0, int has_xgun = 0) {
        NPC& h = place(1, NPC_HERO, 100, 100);
        h.weapon = weapon;
        h.has_xgun = has_xgun;
        return h;
    }
    // The body sprite of a frame, -1 when none shows where the body goes.
    static int body() {
        // This draws a new frame on each call, so two calls in one check would use up two steps of
        // an action. A mirrored sprite or one at another place does not count as the body.
        for (const Seen& s : frame())
            if (s.x == BODY_X && s.y == BODY_Y && !s.mirrored) return s.entry;
        return -1;
    }
    // The pictures of consecutive frames, oldest first; a frame without a body at the usual place
    // adds -1 rather than being left out, so positions still match frame numbers.
    static std::vector<int> bodies(int frames) {
        std::vector<int> shown;
        for (int k = 0; k < frames; ++k) shown.push_back(body());
        return shown;
    }
};

TEST_F(HeroSprite, ThePoseFollowsTheWeaponAndTheVehicle) {
    struct Case {
        // 0 in a vehicle field means the hero is not in that vehicle; other values also pick the
        // picture or a special state, such as 99 for a wrecked car.
        int weapon, has_xgun, tank, roller, heli, car, vx, anim_frame, idle_cycles;
        int expected;
    };
    // Weapons 1 and 2 need has_xgun: without it both fall back to the plain walk. The walk adds
    // anim_frame to its first picture, so 2 gives + 2. The roller and helicopter fields count from
    // 1, so roller 2 shows ROLLER + 1 and heli 3 shows HELI + 2. A vehicle wins over the weapon:
    // the roller row has the X-gun in hand and still shows the roller.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK + 2},
        {0, 1, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK_XGUN_OWNED + 2},
        {1, 1, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK_XGUN + 2},
        {2, 1, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK_ROCKETS + 2},
        {2, 0, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK + 2},
        {1, 0, 0, 0, 0, 0, 0, 2, 1, GFX_HERO_WALK + 2},
        {0, 1, 0, 0, 0, 0, 0, 2, 30, GFX_HERO_WALK_XGUN_OWNED},  // standing a while: the first frame
        {3, 1, 0, 0, 0, 0, 0, 0, 1, -1},   // no such weapon: no pose
        {7, 0, 0, 0, 0, 0, 0, 0, 1, -1},
        {0, 0, 1, 0, 0, 0, 0, 0, 1, GFX_HERO_TANK},
        {0, 0, 10, 0, 0, 0, 0, 0, 1, GFX_HERO_WALK},  // getting out of the tank
        {1, 1, 0, 2, 0, 0, 0, 0, 1, GFX_HERO_ROLLER + 1},
        {0, 1, 0, 0, 3, 0, 0, 0, 1, GFX_HERO_HELI + 2},
        {0, 0, 0, 0, 0, 1, 5, 0, 1, GFX_HERO_CAR_MOVING},
        {0, 0, 0, 0, 0, 2, 0, 0, 1, GFX_HERO_CAR},
        {0, 0, 0, 0, 0, 99, 0, 0, 1, GFX_HERO_WALK},  // a wreck
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(c.weapon, c.has_xgun);
        h.tank = c.tank;
        h.roller = c.roller;
        h.heli = c.heli;
        h.car = c.car;
        h.vx = c.vx;
        h.anim_frame = c.anim_frame;
        // Set after reset() and before drawing, because the pose depends on it: with the X-gun
        // owned, 30 brings the walk back to its first picture although anim_frame is 2, while 1
        // leaves it at + 2.
        cycles = c.idle_cycles;
        const std::vector<Seen> seen = frame();
        // A case without a pose expects an empty frame, not just a missing body. Comparing the
        // whole list also catches an extra sprite drawn beside the right one.
        const std::vector<Seen> expected =
            c.expected < 0 ? std::vector<Seen>{} : std::vector<Seen>{{c.expected, BODY_X, BODY_Y, false}};
        EXPECT_EQ(seen, expected) << "weapon " << c.weapon << " xgun " << c.has_xgun << " tank " << c.tank
                                  << " roller " << c.roller << " heli " << c.heli << " car " << c.car;
    }
}

TEST_F(HeroSprite, FacingLeftItIsMirroredFurtherLeftWithAGunInHand) {
    struct Case {
        int weapon, facing;
        std::vector<Seen> expected;
    };
    // Measured from the right-facing x of 90, the mirrored picture stands 8 pixels further left
    // with the hand and 15 with the X-gun or rockets. A facing of 0 is neither direction, and
    // nothing is drawn.
    const Case cases[] = {
        {0, FACING_RIGHT, {{GFX_HERO_WALK_XGUN_OWNED, 90, 61, false}}},
        {0, FACING_LEFT, {{GFX_HERO_WALK_XGUN_OWNED, 82, 61, true}}},
        {1, FACING_LEFT, {{GFX_HERO_WALK_XGUN, 75, 61, true}}},
        {2, FACING_LEFT, {{GFX_HERO_WALK_ROCKETS, 75, 61, true}}},
        {1, 0, {}},
    };
    for (const Case& c : cases) {
        reset();
        hero(c.weapon, 1).facing = c.facing;
        EXPECT_EQ(frame(), c.expected) << "weapon " << c.weapon << " facing " << c.facing;
    }
}

TEST_F(HeroSprite, StandingStillTheHeroSpeaksAndGestures) {
    struct Case {
        int has_xgun, weapon, idle;
        int sample, speed;  // -1: no voice
        int sprite;
    };
    // A voice starts at one exact idle count: 120 and 200 without the X-gun in hand, 120 and 250
    // with it. The counts between show a later gesture picture in silence. Voice and gesture need
    // not go together: at 200 with the hand the hero speaks but keeps the walking picture. With
    // weapon 2 there is neither, whether or not the X-gun is owned.
    const Case cases[] = {
        {0, 0, 120, 27, 950, GFX_HERO_GESTURE},
        {0, 0, 131, -1, 0, GFX_HERO_GESTURE + 2},
        {0, 0, 200, 28, 950, GFX_HERO_GESTURE},
        {0, 0, 230, -1, 0, GFX_HERO_GESTURE + 3},
        {1, 0, 120, 26, 950, GFX_HERO_HAND_GESTURE},
        {1, 0, 200, 25, 1100, GFX_HERO_WALK_XGUN_OWNED},
        {1, 0, 260, -1, 0, GFX_HERO_HAND_GESTURE_LATE + 2},
        {1, 1, 120, 20, 950, GFX_HERO_XGUN_GESTURE},
        {1, 1, 140, -1, 0, GFX_HERO_XGUN_GESTURE + 4},
        {1, 1, 250, 12, 1400, GFX_HERO_XGUN_GESTURE_LATE},
        {0, 2, 120, -1, 0, GFX_HERO_WALK},
        {1, 2, 120, -1, 0, GFX_HERO_WALK_ROCKETS},
        {1, 2, 250, -1, 0, GFX_HERO_WALK_ROCKETS},
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(c.weapon, c.has_xgun);
        cycles = c.idle;
        EXPECT_EQ(body(), c.sprite) << "xgun " << c.has_xgun << " weapon " << c.weapon << " at " << c.idle;
        // All six idle voices are looked at in each case, so that a second voice starting beside
        // the right one fails too. A silent sample is expected to report speed 0.
        for (int n : {SFX_IDLE_XGUN_LATE, SFX_IDLE_XGUN, SFX_IDLE_HAND_LATE, SFX_IDLE_HAND, SFX_IDLE_UNARMED,
                      SFX_IDLE_UNARMED_LATE})
            EXPECT_EQ(playing_speed(n), n == c.sample ? c.speed : 0)
                << "sample " << n << ", xgun " << c.has_xgun << " weapon " << c.weapon << " at " << c.idle;
        // Starting a voice leaves the latch at 1; a frame without one leaves it at 0.
        EXPECT_EQ(h.sound_latch, c.sample >= 0 ? 1 : 0);
    }
}

TEST_F(HeroSprite, AnAimedShotFlashesOnEverySecondFrame) {
    struct Case {
        int aim_up, aim_diag, aim_down, vy;
        std::vector<int> frames;
    };
    // In the aimed rows the flash shows on the first frame and the aiming pose stays after the
    // shot, because the aim fields remain set. Without aim the two fire pictures are followed by
    // the X-gun walk. A vy of -1 picks the rising pictures, but not for that closing walk.
    const Case cases[] = {
        {0, 1, 0, 0, {GFX_HERO_FLASH_DIAG, GFX_HERO_AIM_DIAG, GFX_HERO_AIM_DIAG}},
        {1, 0, 0, 0, {GFX_HERO_FLASH_UP, GFX_HERO_AIM_UP, GFX_HERO_AIM_UP}},
        {0, 0, 1, 0, {GFX_HERO_FLASH_DOWN, GFX_HERO_AIM_DOWN, GFX_HERO_AIM_DOWN}},
        {0, 0, 1, -1, {GFX_HERO_FLASH_DOWN_RISING, GFX_HERO_AIM_DOWN_RISING, GFX_HERO_AIM_DOWN_RISING}},
        {0, 1, 0, -1, {GFX_HERO_FLASH_DIAG_RISING, GFX_HERO_AIM_DIAG_RISING, GFX_HERO_AIM_DIAG_RISING}},
        {0, 0, 0, 0, {GFX_HERO_XGUN_FIRE, GFX_HERO_XGUN_FIRE + 1, GFX_HERO_WALK_XGUN}},  // not aimed
        {0, 0, 0, -1, {GFX_HERO_XGUN_FIRE_RISING, GFX_HERO_XGUN_FIRE_RISING + 1, GFX_HERO_WALK_XGUN}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(1, 1);
        h.aim_up = c.aim_up;
        h.aim_diag = c.aim_diag;
        h.aim_down = c.aim_down;
        h.firing = 1;
        std::vector<int> shown;
        for (int k = 0; k < 3; ++k) {
            h.vy = c.vy;  // the world would move it; here it only shows
            shown.push_back(body());
        }
        EXPECT_EQ(shown, c.frames) << "aim " << c.aim_up << c.aim_diag << c.aim_down << " vy " << c.vy;
        // Three frames are enough for the counter to run from 1 back to 0, so the shot is over
        // here and its sounds can be checked.
        EXPECT_EQ(h.firing, 0);
        EXPECT_EQ(playing_speed(SFX_BURST_END), 1000) << "the burst ends with its sounds";
        EXPECT_EQ(playing_speed(SFX_XGUN_SHOT), 1000);
    }
}

// The hero's actions and poses, frame by frame: a record facing right,
// standing, with the idle timer still unless a case lets it run.
TEST_F(HeroSprite, ActionsRunThroughTheirFrames) {
    struct Case {
        const char* what;
        int weapon, has_xgun;
        // Runs after the record is placed, so it can start a counter, put the hero in a vehicle or
        // set a global such as `cycles`.
        std::function<void(NPC&)> start;
        // The length of this list is also the number of frames drawn. Where an action ends, the
        // last entry is the pose that follows it, which proves that the counter stopped in time.
        std::vector<int> frames;
        bool idle_runs = false;     // `cycles` counts on by one a frame
        int sound = -1, speed = 0;  // playing once the frames are shown
    };
    // Planting holds each of its two pictures for five frames, so the walk returns on the 11th; a
    // rocket shot holds each of its two for four. Stowing runs up the swap pictures and drawing
    // runs down them, from + 3 to the first. Stowing starts at the first picture without the X-gun
    // but at + 1 with it, and with rockets it stops after + 2. In the air, vy -1 rises and 3
    // falls, while 1 keeps the walk; carrying firewood keeps the walk even when rising.
    const Case cases[] = {
        {"plants a charge", 0, 0, [](NPC& h) { h.plant_action = 1, h.vx = 3; },
         {GFX_HERO_PLANT, GFX_HERO_PLANT, GFX_HERO_PLANT, GFX_HERO_PLANT, GFX_HERO_PLANT, GFX_HERO_PLANT + 1,
          GFX_HERO_PLANT + 1, GFX_HERO_PLANT + 1, GFX_HERO_PLANT + 1, GFX_HERO_PLANT + 1, GFX_HERO_WALK}},
        {"uses, X-gun owned", 0, 1, [](NPC& h) { h.use_action = 1, h.vx = 3; },
         {GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT_XGUN_OWNED,
          GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT_XGUN_OWNED + 1, GFX_HERO_PLANT_XGUN_OWNED + 1,
          GFX_HERO_PLANT_XGUN_OWNED + 1, GFX_HERO_PLANT_XGUN_OWNED + 1, GFX_HERO_PLANT_XGUN_OWNED + 1,
          GFX_HERO_WALK_XGUN_OWNED}},
        {"punches", 0, 0, [](NPC& h) { h.punch = 1; },
         {GFX_HERO_PUNCH, GFX_HERO_PUNCH + 1, GFX_HERO_PUNCH + 2, GFX_HERO_PUNCH + 3, GFX_HERO_WALK}},
        {"punches, X-gun in hand", 1, 1, [](NPC& h) { h.punch = 1; },
         {GFX_HERO_PUNCH_XGUN_OWNED, GFX_HERO_PUNCH_XGUN_OWNED + 1, GFX_HERO_PUNCH_XGUN_OWNED + 2,
          GFX_HERO_PUNCH_XGUN_OWNED + 3, GFX_HERO_WALK_XGUN}},
        {"stows, no X-gun", 0, 0, [](NPC& h) { h.weapon_stow = 1; },
         {GFX_HERO_WEAPON_SWAP, GFX_HERO_WEAPON_SWAP + 1, GFX_HERO_WEAPON_SWAP + 2, GFX_HERO_WEAPON_SWAP + 3,
          GFX_HERO_WEAPON_SWAP + 4, GFX_HERO_WALK}},
        {"draws the X-gun", 1, 1, [](NPC& h) { h.weapon_draw = 1; },
         {GFX_HERO_WEAPON_SWAP + 3, GFX_HERO_WEAPON_SWAP + 2, GFX_HERO_WEAPON_SWAP + 1, GFX_HERO_WEAPON_SWAP,
          GFX_HERO_WALK_XGUN}},
        {"stows the X-gun", 0, 1, [](NPC& h) { h.weapon_stow = 1; },
         {GFX_HERO_WEAPON_SWAP + 1, GFX_HERO_WEAPON_SWAP + 2, GFX_HERO_WEAPON_SWAP + 3, GFX_HERO_WEAPON_SWAP + 4,
          GFX_HERO_WALK_XGUN_OWNED}},
        {"stows the rockets", 2, 1, [](NPC& h) { h.weapon_stow = 1; },
         {GFX_HERO_WEAPON_SWAP + 1, GFX_HERO_WEAPON_SWAP + 2, GFX_HERO_WALK_ROCKETS}},
        {"fires a rocket", 2, 1, [](NPC& h) { h.firing = 1; },
         {GFX_HERO_ROCKETS_FIRE, GFX_HERO_ROCKETS_FIRE, GFX_HERO_ROCKETS_FIRE, GFX_HERO_ROCKETS_FIRE,
          GFX_HERO_ROCKETS_FIRE + 1, GFX_HERO_ROCKETS_FIRE + 1, GFX_HERO_ROCKETS_FIRE + 1, GFX_HERO_ROCKETS_FIRE + 1,
          GFX_HERO_WALK_ROCKETS}},
        {"fires from the helicopter", 0, 1, [](NPC& h) { h.heli = 1, h.firing = 1; },
         {GFX_HERO_HELI_FIRE, GFX_HERO_HELI_FIRE + 1, GFX_HERO_HELI_FIRE + 2, GFX_HERO_HELI}},
        {"fires from the tank", 0, 1, [](NPC& h) { h.tank = 1, h.firing = 1; },
         {GFX_HERO_TANK_FIRE, GFX_HERO_TANK_FIRE + 1, GFX_HERO_TANK + 2}},
        {"rises", 0, 0, [](NPC& h) { h.airborne = 1, h.vy = -1; }, {GFX_HERO_RISING}},
        {"falls", 0, 0, [](NPC& h) { h.airborne = 1, h.vy = 3; }, {GFX_HERO_FALLING}},
        {"falls crouching", 0, 0, [](NPC& h) { h.airborne = 1, h.vy = 3, h.crouch = 1; }, {GFX_HERO_FALLING}},
        {"floats", 0, 0, [](NPC& h) { h.airborne = 1, h.vy = 1; }, {GFX_HERO_WALK}},
        {"jumps with firewood", 0, 0, [](NPC& h) { h.airborne = 1, h.vy = -1, h.carry_state = CARRYING_FIREWOOD; },
         {GFX_HERO_WALK}},
        {"rises, hand", 0, 1, [](NPC& h) { h.airborne = 1, h.vy = -1; }, {GFX_HERO_HAND_RISING}},
        {"falls, X-gun", 1, 1, [](NPC& h) { h.airborne = 1, h.vy = 3; }, {GFX_HERO_XGUN_FALLING}},
        {"rises, rockets", 2, 1, [](NPC& h) { h.airborne = 1, h.vy = -1; }, {GFX_HERO_ROCKETS_RISING}},
        {"crouches, X-gun owned", 0, 1, [](NPC& h) { h.crouch = 1, h.anim_frame = 6; },
         {GFX_HERO_CROUCH_ARMED, GFX_HERO_CROUCH_ARMED}},
        {"crawls in a duct with rockets", 2, 0, [](NPC& h) { h.in_duct = 1, h.anim_frame = 3; },
         {GFX_HERO_CROUCH_ARMED + 3}},
        {"drives, idling", 0, 0, [](NPC& h) { h.car = 1, cycles = 62; },
         {GFX_HERO_CAR, GFX_HERO_CAR_LATCH, GFX_HERO_CAR_LATCH + 1, GFX_HERO_CAR_LATCH + 2, GFX_HERO_CAR},
         true, 34, 1000},
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(c.weapon, c.has_xgun);
        c.start(h);
        std::vector<int> shown;
        for (size_t k = 0; k < c.frames.size(); ++k) {
            shown.push_back(body());
            // Counted after drawing, so the first frame sees the starting value. The idling car
            // starts at 62 and shows its latch pictures at 63, 64 and 65, then the plain car at
            // 66.
            if (c.idle_runs) ++cycles;
        }
        EXPECT_EQ(shown, c.frames) << c.what;
        // Checked after the last frame, so the sample must still be playing then; cases without a
        // sound leave -1 and are passed over.
        if (c.sound >= 0) {
            EXPECT_EQ(playing_speed(c.sound), c.speed) << c.what;
        }
    }
}

// Planting always stops the hero; using stops only an owner of the X-gun.
TEST_F(HeroSprite, PlantingAndUsingStopTheHeroAsTheyShould) {
    struct Case {
        int has_xgun;
        bool plant;
        int vx_after;
    };
    // The one case that keeps its speed of 3 is using without the X-gun.
    const Case cases[] = {{0, true, 0}, {0, false, 3}, {1, true, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(0, c.has_xgun);
        (c.plant ? h.plant_action : h.use_action) = 1;
        h.vx = 3;
        // Called for its effect alone: it is the drawing of the frame that clears vx, and the
        // picture does not matter here.
        body();
        EXPECT_EQ(h.vx, c.vx_after) << "xgun " << c.has_xgun << (c.plant ? " plants" : " uses");
    }
}

TEST_F(HeroSprite, TheCarEngineRunsFasterWithTheSpeed) {
    struct Case {
        int vx, speed;  // 0: left as it was
    };
    // Only the size of vx counts, not its sign: -5 and 7 both give 1000. The pairs 15 and -16, and
    // -38 and 39, stand on either side of a step; from 39 on the speed is not touched.
    const Case cases[] = {{0, 800},   {-5, 1000}, {7, 1000},   {15, 1200}, {-16, 1500},
                          {29, 1800}, {32, 2200}, {-38, 2600}, {39, 0},    {-400, 0}};
    for (const Case& c : cases) {
        reset();
        // The loop must already be playing. 1234 is none of the speeds in the table, so an engine
        // left alone can be told from one that was set.
        start_sample(sfx_sample(SFX_CAR_ENGINE), 100, PAN_CENTRE, 1234, 1);
        NPC& h = hero();
        // At 3 the next frame sets the engine's speed and puts the field back to 1, as checked
        // below; starting lower would delay the change.
        h.car = 3;
        h.vx = c.vx;
        frame();
        EXPECT_EQ(playing_speed(SFX_CAR_ENGINE), c.speed ? c.speed : 1234) << "vx " << c.vx;
        EXPECT_EQ(h.car, 1);
        // Only every third frame.
        frame();
        frame();
        EXPECT_EQ(playing_speed(SFX_CAR_ENGINE), c.speed ? c.speed : 1234) << "vx " << c.vx;
    }
}

TEST_F(HeroSprite, TheTankSoundsItsIdleAndShowsItsLatchFrames) {
    for (int stage_number : {3, 7}) {
        reset();
        stage = stage_number;
        NPC& h = hero();
        h.tank = 1;
        std::vector<int> shown;
        // The loop counts with the game's own idle timer, so drawing must leave it alone or frames
        // would be repeated or skipped. 31 shows the plain tank, 32 to 34 the three latch
        // pictures, and 35 the tank's second picture.
        for (cycles = 31; cycles <= 35; ++cycles) shown.push_back(body());
        EXPECT_EQ(shown, (std::vector<int>{GFX_HERO_TANK, GFX_HERO_TANK_LATCH, GFX_HERO_TANK_LATCH + 1, GFX_HERO_TANK_LATCH + 2,
                                           GFX_HERO_TANK + 1}))
            << "stage " << stage_number;
        // The idle sound depends on the stage: stage 3 plays the vehicle sample and stage 7 the
        // other one. Each is also checked to be silent where it does not belong.
        EXPECT_EQ(playing_speed(SFX_VEHICLE_IDLE_2), stage_number <= 6 ? 1000 : 0);
        EXPECT_EQ(playing_speed(SFX_IDLE_HAND), stage_number <= 6 ? 0 : 1000);
        // Far from the latch frames, one more draw must leave the sound latch at 0.
        cycles = 200;
        body();
        EXPECT_EQ(h.sound_latch, 0);
    }
}

TEST_F(HeroSprite, TheStormGustPushesWithTheWavesUntilStrobe10) {
    struct Case {
        int wave, crouch;
        int vx, facing;  // each frame of the gust
    };
    // The hero is pushed backwards: wave 2 gives vx 9 while it faces left, wave 3 gives -9 while
    // it faces right. Crouching, it is not pushed and keeps the direction it had.
    const Case cases[] = {{2, 0, 9, FACING_LEFT}, {3, 0, -9, FACING_RIGHT}, {2, 1, 0, FACING_RIGHT}};
    for (const Case& c : cases) {
        reset();
        wave_phase = c.wave;
        NPC& h = hero();
        h.panic = 1;
        h.crouch = c.crouch;
        int pushed = 0;
        // The loop sets the game's own strobe, from 8 up to and including 10, the value that ends
        // the gust.
        for (strobe = 8; strobe <= 10; ++strobe) {
            // Cleared before each frame, so that every push is seen by itself and one left over
            // from the frame before cannot pass for a new one.
            h.vx = 0;
            // The whole frame is needed because the hero may be turned left, where body() would
            // not find it.
            const std::vector<Seen> seen = frame();
            if (h.vx != 0) ++pushed;
            EXPECT_EQ(h.vx, c.crouch ? 0 : c.vx);
            EXPECT_EQ(h.facing, c.facing);
            if (!c.crouch) {
                // This must stop the test on failure, because the next line reads the first
                // element and an empty frame has none.
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_EQ(seen[0].entry, GFX_HERO_HURT) << "no X-gun, the hand";
            }
        }
        EXPECT_EQ(pushed, c.crouch ? 0 : 3) << "wave " << c.wave;
        // The gust is over after strobe 10 for a crouching hero too, though it was never pushed.
        EXPECT_EQ(h.panic, 0);
    }
}

TEST_F(HeroSprite, ADyingHeroFallsAsItsBody) {
    NPC& h = hero();
    std::vector<int> shown;
    // The test sets the counter itself before each draw: dying 1 shows the first picture and 8 the
    // eighth. The lists are compared with their lengths, so GFX_HERO_DYING_FRAMES has to be 8 as
    // well.
    for (int d = 1; d <= 8; ++d) {
        h.dying = d;
        shown.push_back(body());
    }
    std::vector<int> expected;
    for (int d = 0; d < GFX_HERO_DYING_FRAMES; ++d) expected.push_back(GFX_HERO_DYING + d);
    EXPECT_EQ(shown, expected);
    // One past the last falling picture: this frame shows the dead body, marks the record dead and
    // plays the splat.
    h.dying = 9;
    EXPECT_EQ(body(), GFX_HERO_DEAD);
    EXPECT_EQ(h.dead, 1);
    EXPECT_EQ(playing_speed(SFX_DEATH_SPLAT), 1200);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(body(), GFX_HERO_DEAD);
    // Six frames have been drawn since dying became 9, one above and five in the loop.
    EXPECT_EQ(h.vy, 6) << "it keeps falling";
    // A counter that has run far ahead is brought back to 150 by one draw, so it stays bounded
    // however long the body lies there.
    h.dying = 300;
    body();
    EXPECT_EQ(h.dying, 150);
}

TEST_F(HeroSprite, BlowsShowForEightFramesAndDropTheSearchButNotTheFirewood) {
    struct Case {
        int has_xgun, weapon, carry;
        bool shot;
        int sprite, hurt_frames, pose, carry_after;
    };
    // A carry value of 7 is a search under way and a blow sets it to 0; 99 is the firewood and
    // stays. A hit and a shot show the same pictures, which depend on the X-gun and the weapon.
    const Case cases[] = {
        {0, 0, 7, false, GFX_HERO_HURT, 8, GFX_HERO_WALK, 0},
        {1, 0, 0, true, GFX_HERO_HURT_HAND, 8, GFX_HERO_WALK_XGUN_OWNED, 0},
        {1, 1, 0, false, GFX_HERO_HURT_ARMED, 8, GFX_HERO_WALK_XGUN, 0},
        {0, 0, 99, true, GFX_HERO_HURT, 8, GFX_HERO_WALK, 99},
        // With rockets the blow is counted twice a frame: it shows once.
        {1, 2, 0, false, GFX_HERO_HURT_ARMED, 1, GFX_HERO_WALK_ROCKETS, 0},
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero(c.weapon, c.has_xgun);
        h.carry_state = c.carry;
        h.sound_latch = 3;
        (c.shot ? h.shot : h.hit) = 1;
        std::vector<int> shown;
        // Nine draws: eight for the longest blow and one to see the normal pose return.
        for (int k = 0; k < 9; ++k) shown.push_back(body());
        std::vector<int> expected(9, c.pose);
        for (int k = 0; k < c.hurt_frames; ++k) expected[static_cast<size_t>(k)] = c.sprite;
        EXPECT_EQ(shown, expected) << "xgun " << c.has_xgun << " weapon " << c.weapon;
        EXPECT_EQ(h.carry_state, c.carry_after);
        EXPECT_EQ(h.hit + h.shot, 0);
    }
}

TEST_F(HeroSprite, SearchingBendsDownAndUpInTwentyThreeFrames) {
    struct Case {
        int has_xgun, stage_number, event;
        int first;                // the first picture of the search
        std::vector<int> frames;  // the pictures shown, as frames of the search
    };
    // 23 entries: a first run of five pictures, 0 to 4, then three runs of six, 0 to 5.
    const std::vector<int> bend = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    // On stage 9 with its event on, the search lasts just as long but holds picture 2 throughout.
    const Case cases[] = {
        {0, 1, 0, GFX_HERO_SEARCH, bend},
        {1, 1, 0, GFX_HERO_SEARCH_XGUN_OWNED, bend},
        {0, 9, 1, GFX_HERO_SEARCH, std::vector<int>(23, 2)},
        {1, 9, 1, GFX_HERO_SEARCH_XGUN_OWNED, std::vector<int>(23, 2)},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        stage_event = c.event;
        NPC& h = hero(0, c.has_xgun);
        h.carry_state = 1;
        std::vector<int> shown, expected;
        for (int k = 0; k < 23; ++k) {
            // Set again before each draw, so that the check for 0 shows every frame of the search
            // restarting the idle timer, not just the first.
            cycles = 50;
            shown.push_back(body());
            expected.push_back(c.first + c.frames[static_cast<size_t>(k)]);
            EXPECT_EQ(cycles, 0);
        }
        EXPECT_EQ(shown, expected) << "xgun " << c.has_xgun << " stage " << c.stage_number;
        // The field starts the search at 1 and is back at 0 after the 23rd frame, so the hero can
        // be drawn in its normal pose again.
        EXPECT_EQ(h.carry_state, 0);
    }
}

TEST_F(HeroSprite, SwimmingShowsTheFirstFrameFourTimesAsLong) {
    NPC& h = hero();
    h.in_water = 1;
    const int s = GFX_HERO_SWIM;
    // The first pass starts partway into the first picture and shows it three times; after + 1, +
    // 2 and + 3 the full four follow. Eleven draws are the fewest that show this, 3 + 3 + 4 and
    // one more to see it end.
    EXPECT_EQ(bodies(11), (std::vector<int>{s, s, s, s + 1, s + 2, s + 3, s, s, s, s, s + 1}));
    reset();
    hero(1, 1).in_water = 1;
    const int a = GFX_HERO_SWIM_ARMED;
    EXPECT_EQ(bodies(4), (std::vector<int>{a, a, a, a + 1}));
}

TEST_F(HeroSprite, TheParachuteTheHoldAndTheFirewoodAreDrawnInTheirPlaces) {
    struct Case {
        int facing, parachute, struggle, dying, carry, crouch;
        std::vector<Seen> expected;
    };
    // The parachute and the hold replace the body, so one sprite is expected; a held hero with
    // dying set shows the hurt hold, not the falling pictures. Firewood is a second sprite, drawn
    // after the body and mirrored the opposite way. Crouching puts it 21 pixels lower and further
    // forward: from x 90 to 110 facing right, from 77 to 67 facing left.
    const Case cases[] = {
        {FACING_RIGHT, 1, 0, 0, 0, 0, {{GFX_HERO_PARACHUTE, 90, 27, false}}},
        {FACING_LEFT, 1, 0, 0, 0, 0, {{GFX_HERO_PARACHUTE, 82, 27, true}}},
        {FACING_RIGHT, 0, 1, 0, 0, 0, {{GFX_HERO_HELD, 90, 61, false}}},
        {FACING_LEFT, 0, 1, 2, 0, 0, {{GFX_HERO_HELD_HURT, 82, 61, true}}},
        {FACING_RIGHT, 0, 0, 0, 99, 0, {{GFX_HERO_WALK, 90, 61, false}, {GFX_FIREWOOD, 90, 95, true}}},
        {FACING_LEFT, 0, 0, 0, 99, 0, {{GFX_HERO_WALK, 82, 61, true}, {GFX_FIREWOOD, 77, 95, false}}},
        {FACING_LEFT, 0, 0, 0, 99, 1, {{GFX_HERO_CROUCH, 82, 61, true}, {GFX_FIREWOOD, 67, 116, false}}},
        {FACING_RIGHT, 0, 0, 0, 99, 1, {{GFX_HERO_CROUCH, 90, 61, false}, {GFX_FIREWOOD, 110, 116, true}}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& h = hero();
        h.facing = c.facing;
        h.parachute = c.parachute;
        h.struggle = c.struggle;
        h.dying = c.dying;
        h.carry_state = c.carry;
        h.crouch = c.crouch;
        // The order of the sprites is compared as well, so firewood drawn before the body would
        // fail.
        EXPECT_EQ(frame(), c.expected) << "facing " << c.facing << " parachute " << c.parachute << " struggle "
                                       << c.struggle << " carry " << c.carry << " crouch " << c.crouch;
    }
}

}  // namespace
