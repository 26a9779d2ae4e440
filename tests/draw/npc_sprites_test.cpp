// The one-view npc pass: where and how each type is drawn, the counters
// that drawing advances, and the deaths it scores.
#include <climits>
#include <functional>

#include "sprite_fixture.h"
#include "game/world/shared_files.h"

namespace {

using namespace sprite_test;

// Checks the one-view pass by placing records, running frames and comparing the sprites, pixels,
// sounds, messages and scores that result. Drawing itself moves the animation and hit counters and
// settles deaths, so a sequence of frame calls is a sequence of game steps and each call matters.
// The world's own update does not run: where it would count a death up or advance the strobe, the
// test sets the value by hand. Most tests use record 1, because record 0 is player 1 and has rules
// of its own, such as the cadet's greeting and its change into the hero. Tables of cases reset the
// world before each entry to keep counters apart.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

class NpcSprites : public SpriteWorld {};

TEST_F(NpcSprites, EachTypeIsDrawnAtItsOffsetAsStoredOrMirrored) {
    struct Case {
        int type, facing, vx;
        // The position is where the picture's left top corner has to appear, so it carries the
        // type's offset. A soldier at x 100 facing left shows at 92, and its mirrored picture at
        // 108.
        Seen expected;  // for a record at (100, 100) on its first frame
    };
    // An entry with + 1 belongs to a type that steps its frame before drawing, so even its first
    // pass shows frame 1; the others draw frame 0 and step afterwards. Stored pictures differ in
    // direction: the soldier is mirrored when it faces right, the martian when it faces left.
    // Rocket, grenade, debris and droplet go by their speed instead of their facing.
    const Case cases[] = {
        {NPC_CADET, FACING_LEFT, 0, {GFX_CADET_WALK, 92, 107, false}},
        {NPC_CADET, FACING_RIGHT, 0, {GFX_CADET_WALK, 108, 107, true}},
        {NPC_SOLDIER, FACING_LEFT, 0, {GFX_SOLDIER_WALK + 1, 92, 103, false}},
        {NPC_SOLDIER, FACING_RIGHT, 0, {GFX_SOLDIER_WALK + 1, 108, 103, true}},
        {NPC_POLICE, FACING_LEFT, 0, {GFX_POLICE_WALK + 1, 92, 103, false}},
        {NPC_CUSTODIAN, 0, 0, {GFX_CUSTODIAN_WALK + 1, 108, 103, true}},  // any facing but left is mirrored
        {NPC_SCIENTIST, FACING_LEFT, 0, {GFX_SCIENTIST_WALK + 1, 92, 103, false}},
        {NPC_MARTIAN, FACING_RIGHT, 0, {GFX_MARTIAN_WALK + 1, 88, 67, false}},
        {NPC_MARTIAN, FACING_LEFT, 0, {GFX_MARTIAN_WALK + 1, 95, 67, true}},
        {NPC_CIVILIAN, FACING_LEFT, 0, {GFX_CIVILIAN_WALK, 92, 107, false}},
        {NPC_CIVILIAN_2, FACING_RIGHT, 0, {GFX_CIVILIAN_2_WALK, 108, 107, true}},
        {NPC_TRAFFIC, FACING_LEFT, 0, {GFX_TRAFFIC, 88, 67, false}},
        {NPC_TRAFFIC, FACING_RIGHT, 0, {GFX_TRAFFIC, 95, 67, true}},
        {NPC_MARTIAN_KING, FACING_RIGHT, 0, {GFX_KING_WALK + 1, 88, 67, false}},
        {NPC_WATER_CREATURE, FACING_LEFT, 0, {GFX_CREATURE_SWIM + 1, 100, 100, false}},
        {NPC_WATER_CREATURE, FACING_RIGHT, 0, {GFX_CREATURE_SWIM + 1, 100, 100, true}},
        {NPC_SECURITY_ROBOT, FACING_RIGHT, 0, {GFX_ROBOT_WALK + 1, 78, 42, false}},
        {NPC_SECURITY_ROBOT, FACING_LEFT, 0, {GFX_ROBOT_WALK + 1, 78, 42, true}},
        {NPC_ENEMY_HELI, FACING_RIGHT, 0, {GFX_HELI_FLIGHT + 1, 78, 61, false}},
        {NPC_SKIPPY, FACING_LEFT, 0, {GFX_SKIPPY_WALK + 1, 78, 42, true}},
        {NPC_POWER_GENERATOR, FACING_RIGHT, 0, {GFX_GENERATOR_HUM + 1, 78, 42, false}},
        {NPC_ROCKET, FACING_LEFT, 4, {GFX_ROCKET, 100, 82, false}},
        {NPC_ROCKET, FACING_RIGHT, -4, {GFX_ROCKET, 100, 82, true}},
        {NPC_GRENADE, FACING_RIGHT, 4, {GFX_GRENADE, 100, 118, false}},
        {NPC_GRENADE, FACING_RIGHT, 0, {GFX_GRENADE_STILL, 100, 118, true}},
        {NPC_DEBRIS, FACING_RIGHT, 1, {GFX_DEBRIS, 100, 118, false}},
        {NPC_DROPLET, FACING_RIGHT, -1, {GFX_DROPLET, 100, 118, true}},
        {NPC_HERO, FACING_RIGHT, 0, {GFX_HERO_WALK, 90, 61, false}},
        {NPC_HERO, FACING_LEFT, 0, {GFX_HERO_WALK, 82, 61, true}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place_facing(1, c.type, 100, 100, c.facing);
        // Set after placing, since shots take their direction from it. A grenade with speed 0 also
        // gets another picture, the still one.
        n.vx = c.vx;
        const std::vector<Seen> seen = frame();
        // Stops here when the count is wrong, because the next line reads the first element and
        // would be out of range on an empty list.
        ASSERT_EQ(seen.size(), 1u) << "type " << c.type << " facing " << c.facing;
        EXPECT_EQ(seen[0], c.expected) << "type " << c.type << " facing " << c.facing;
    }
}

TEST_F(NpcSprites, RecordsOutsideTheTypesOrNotActiveDrawNothingButTheDebugBox) {
    // The types just below and just above the valid range.
    place(1, 0, 100, 100);
    place(2, NPC_TYPE_LAST + 1, 150, 100);
    place(3, NPC_SOLDIER, 50, 50).active = 0;
    EXPECT_TRUE(frame().empty());
    // The whole buffer is scanned because something drawn as bare pixels, such as a bullet, need
    // not show up in the list of sprites.
    for (int x = 0; x < BACK_BUFFER_W; ++x)
        for (int y = 0; y < BACK_BUFFER_H; ++y) ASSERT_EQ(getpixel(back_buffer, x, y), 0) << x << ", " << y;

    debug_mode = 1;
    frame();
    // The box is 21 pixels from edge to edge, from offset 0 to offset 20 inclusive, and all four
    // sides are followed. Both records have types out of range, so the box does not depend on the
    // type.
    for (int x : {100, 150})
        for (int d = 0; d <= 20; ++d) {
            EXPECT_EQ(getpixel(back_buffer, x + d, 100), 165) << x;
            EXPECT_EQ(getpixel(back_buffer, x + d, 120), 165) << x;
            EXPECT_EQ(getpixel(back_buffer, x, 100 + d), 165) << x;
            EXPECT_EQ(getpixel(back_buffer, x + 20, 100 + d), 165) << x;
        }
    EXPECT_EQ(getpixel(back_buffer, 50, 50), 0) << "an inactive record gets no box";
}

TEST_F(NpcSprites, ThePassLeavesTheWholeClipAndNoAttenuation) {
    place(0, NPC_SOLDIER, 10, 10);
    place(1, NPC_SOLDIER, 5000, 5000);  // far from the camera: attenuated while it is handled
    // A narrow clip and a leftover attenuation are handed in on purpose. The pass has to end with
    // the whole picture and 0 whatever it found, or later layers and sounds would suffer.
    set_clip_rect(back_buffer, 10, 10, 20, 20);
    sfx_attenuation = 77;
    draw_npcs(0, 0, 0, 0);
    expect_whole_clip_and_no_attenuation();
}

TEST_F(NpcSprites, BulletsAreThreePixelsAndTheChargeIsTranslucentInThePaletteInUse) {
    place(1, NPC_BULLET, 100, 100);
    place(2, NPC_ENEMY_BULLET, 200, 50);
    frame();
    // Both kinds of bullet draw the same three pixels in the same colour.
    for (const auto& at : {std::pair{100, 100}, std::pair{200, 50}}) {
        EXPECT_EQ(getpixel(back_buffer, at.first, at.second), 200);
        EXPECT_EQ(getpixel(back_buffer, at.first - 3, at.second + 2), 200);
        EXPECT_EQ(getpixel(back_buffer, at.first + 1, at.second + 1), 200);
    }

    // Both tables keep the picture beneath index 0; the normal one copies
    // the source, the gamma one gives 252 wherever the source shows.
    for (int s = 0; s < PAL_SIZE; ++s)
        for (int d = 0; d < PAL_SIZE; ++d) {
            // The first index is the source colour and the second the colour beneath it. With
            // these values, a pixel of 252 tells that the gamma table was used, and an unchanged
            // sprite that the normal one was.
            trans_map_normal.data[s][d] = static_cast<unsigned char>(s == 0 ? d : s);
            trans_map_gamma.data[s][d] = static_cast<unsigned char>(s == 0 ? d : 252);
        }
    reset();
    // Cleared so that the table found afterwards must have been chosen by the pass itself.
    color_map = nullptr;
    NPC& c = place(1, NPC_CHARGE, 100, 100);
    EXPECT_EQ(frame(), (std::vector<Seen>{{GFX_GENERATOR_CHARGE, 100, 100, false}}));
    EXPECT_EQ(color_map, &trans_map_normal);
    gamma_on = 1;
    frame();
    EXPECT_EQ(color_map, &trans_map_gamma);
    EXPECT_EQ(getpixel(back_buffer, 100, 100), 252);
    // Back to the table that copies the source, so that the entries compared below can be
    // recognised.
    gamma_on = 0;
    // A spent charge shows its last frame and frees itself once it has aged past 32, drawn to the last.
    c.dead = 1;
    // The first pass takes the count to 32, which is not yet past the limit, so the charge stays
    // active. The second takes it to 33 and frees the record but still draws it, which is why both
    // passes expect a picture.
    c.dying = 31;
    EXPECT_EQ(frame_entry(), GFX_GENERATOR_CHARGE + 2);
    EXPECT_EQ(c.active, ACTIVE_MAP);
    EXPECT_EQ(frame_entry(), GFX_GENERATOR_CHARGE + 2);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.vy, 2);
}

TEST_F(NpcSprites, AnimationsRunThroughTheirFramesOncePerFrame) {
    struct Case {
        int type;
        int panic;
        int first;                // the first picture of the run
        // A list starting with 1 belongs to a type that steps before drawing, one starting with 0
        // to a type that steps after. The wrap to 0 gives the length of the run: the soldier's
        // comes after 5, so it has six frames.
        std::vector<int> frames;  // the pictures shown, as frames of the run
    };
    const Case cases[] = {
        {NPC_SOLDIER, 0, GFX_SOLDIER_WALK, {1, 2, 3, 4, 5, 0, 1}},
        {NPC_POLICE, 0, GFX_POLICE_WALK, {1, 2, 3, 4, 5, 0}},
        {NPC_MARTIAN, 0, GFX_MARTIAN_WALK, {1, 2, 3, 4, 5, 6, 7, 8, 0, 1}},
        {NPC_MARTIAN, 1, GFX_MARTIAN_PANIC, {1, 2, 3, 0}},
        {NPC_CIVILIAN, 0, GFX_CIVILIAN_WALK, {0, 1, 2, 3, 0}},
        {NPC_TRAFFIC, 0, GFX_TRAFFIC, {0, 1, 2, 3, 0}},
        {NPC_SCIENTIST, 0, GFX_SCIENTIST_WALK, {1, 2, 0}},
        {NPC_MARTIAN_KING, 0, GFX_KING_WALK, {1, 2, 3, 4, 5, 0}},
        {NPC_SECURITY_ROBOT, 0, GFX_ROBOT_WALK, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
        {NPC_ENEMY_HELI, 0, GFX_HELI_FLIGHT, {1, 2, 0}},
        {NPC_SKIPPY, 0, GFX_SKIPPY_WALK, {1, 2, 3, 4, 0}},
        {NPC_POWER_GENERATOR, 0, GFX_GENERATOR_HUM, {1, 2, 3, 4, 5, 0}},
        {NPC_GRENADE, 0, GFX_GRENADE, {0, 1, 2, 3, 0}},
        {NPC_DEBRIS, 0, GFX_DEBRIS, {0, 1, 2, 0}},
        {NPC_DROPLET, 0, GFX_DROPLET, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place(1, c.type, 100, 100);
        n.panic = c.panic;
        // Types such as the grenade show a standing picture without speed, so a moving record is
        // needed to see the run.
        n.vx = 1;
        std::vector<int> shown;
        std::vector<int> expected;
        // Each call is one pass and moves the frame on, so the expected run is built in step with
        // it.
        for (int f : c.frames) {
            shown.push_back(frame_entry());
            expected.push_back(c.first + f);
        }
        EXPECT_EQ(shown, expected) << "type " << c.type;
    }
}

// Each dying type shows its death frames while the world counts `dying`
// up, and dies once, on the frame that reaches the last.
TEST_F(NpcSprites, DeathsShowTheirFramesAndAreScoredOnce) {
    struct Case {
        int type;
        int dying_first;  // sprite at `dying` 1
        int last;         // `dying` at which it dies
        int score, civilians, kills;
        const char* message;
        // The last flag says whether the death sets both frame counters to 0. In the table this
        // goes for the robot, the helicopter, Skippy and the generator.
        bool death_sound, boss_sample, counters_cleared;
        int body;
    };
    const Case cases[] = {
        {NPC_CADET, GFX_CADET_DYING, 3, -20, 1, 0,
         "One of your brothers didn't make it!!!", true, false, false, GFX_CADET_DEAD},
        {NPC_SOLDIER, GFX_SOLDIER_HIT, 3, 8, 0, 1, "", true, false, false, GFX_SOLDIER_DEAD},
        {NPC_POLICE, GFX_POLICE_DYING, 3, 8, 0, 1, "", true, false, false, GFX_POLICE_DEAD},
        {NPC_CUSTODIAN, GFX_CUSTODIAN_DYING, 3, 8, 0, 1, "", true, false, false, GFX_CUSTODIAN_DEAD},
        {NPC_CIVILIAN, GFX_CIVILIAN_DYING, 4, -10, 1, 0, "", true, false, false, GFX_CIVILIAN_DEAD},
        {NPC_SCIENTIST, GFX_SCIENTIST_HIT, 4, 5, 1, 0, "", true, false, false, GFX_SCIENTIST_DEAD},
        {NPC_MARTIAN_KING, GFX_KING_DYING, 3, -200, 1, 0,
         "The Martian King has been lost!", true, false, false, GFX_KING_DEAD},
        {NPC_WATER_CREATURE, GFX_CREATURE_ATTACK, 2, 4, 0, 1, "", true, false, false, GFX_CREATURE_DEAD},
        {NPC_SECURITY_ROBOT, GFX_ROBOT_DYING, 6, 2500, 0, 1,
         "Security Robot Destroyed! (2,500 Bonus)", false, true, true, GFX_ROBOT_DEAD},
        {NPC_ENEMY_HELI, GFX_HELI_DYING, 5, 25000, 0, 1,
         "Enemy Heli Destroyed! (25,000 Bonus)", false, true, true, GFX_HELI_DEAD},
        {NPC_SKIPPY, GFX_SKIPPY_DYING, 6, 25000, 0, 1,
         "Skippy's finally at peace! (25,000 Bonus)", false, false, true, GFX_SKIPPY_DEAD},
        {NPC_POWER_GENERATOR, GFX_GENERATOR_DYING, 7, 35000, 0, 0,
         "Power Generator Disabled! (35,000 Bonus)", false, false, true, GFX_GENERATOR_DEAD},
    };
    for (const Case& c : cases) {
        reset();
        stage = 7;  // no cadet rule
        NPC& n = place(1, c.type, 100, 100);
        for (int d = 1; d < c.last; ++d) {
            // The pass draws a dying record but leaves the counting to the world, so the test sets
            // each value. Picture and count are one apart: the robot, which dies at 6, shows its
            // offsets 0 to 4 for the counts 1 to 5.
            n.dying = d;
            EXPECT_EQ(frame_entry(), c.dying_first + d - 1) << "type " << c.type << " dying " << d;
        }
        EXPECT_EQ(score, 1000) << "type " << c.type;
        EXPECT_EQ(n.dead, 0);
        // Values other than 0 are needed to tell a cleared counter from one that was never
        // touched.
        cycles = fx_cycles = 40;
        n.dying = c.last;
        EXPECT_EQ(frame_entry(), c.body) << "type " << c.type;
        EXPECT_EQ(n.dead, 1) << "type " << c.type;
        // The score starts at 1000, so losses are visible too: a cadet leaves 980 and the King
        // 800.
        EXPECT_EQ(score, 1000 + c.score) << "type " << c.type;
        EXPECT_EQ(civilians_lost, c.civilians) << "type " << c.type;
        EXPECT_EQ(npc[0].kills, c.kills) << "type " << c.type;
        EXPECT_EQ(message(), c.message) << "type " << c.type;
        // A speed of 0 stands for a sample that is not playing, so one comparison checks both the
        // sound and its pitch.
        EXPECT_EQ(playing_speed(SFX_DEATH_SPLAT), c.death_sound ? 1200 : 0) << "type " << c.type;
        EXPECT_EQ(playing_speed(SFX_BOSS_DESTROYED), c.boss_sample ? 1000 : 0) << "type " << c.type;
        EXPECT_EQ(playing(SFX_SPLASH), c.type == NPC_WATER_CREATURE) << "type " << c.type;
        EXPECT_EQ(cycles == 0 && fx_cycles == 0, c.counters_cleared) << "type " << c.type;
        // The body keeps being drawn while it lies. Five more passes must neither change the
        // picture nor add the score or the loss again.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(frame_entry(), c.body) << "type " << c.type;
        EXPECT_EQ(score, 1000 + c.score) << "type " << c.type << ": scored once";
        EXPECT_EQ(civilians_lost, c.civilians) << "type " << c.type;
    }
}

TEST_F(NpcSprites, AMartianThatDoesNotBurnSkipsItsFirstDeathFrames) {
    for (int burned : {0, 1}) {
        reset();
        NPC& m = place(1, NPC_MARTIAN, 100, 100);
        m.burned = burned;
        std::vector<int> shown;
        // The world counts `dying` up from 1 once a frame, from wherever drawing left it.
        for (m.dying = 1; m.dead == 0 && shown.size() < 20; ++m.dying) shown.push_back(frame_entry());
        // All eight death frames when it burns, the last four when not, then the body.
        std::vector<int> expected;
        // Burning gives nine pictures, for the counts 1 to 9. Without fire the first pass lifts
        // the count from 1 to 5 and draws offset 4; the counts 6, 7 and 8 follow, and 9 is the
        // body.
        for (int d = burned ? 0 : 4; d < 8; ++d) expected.push_back(GFX_MARTIAN_DYING + d);
        expected.push_back(GFX_MARTIAN_DEAD);
        EXPECT_EQ(shown, expected) << "burned " << burned;
        EXPECT_EQ(score, 1012);
        EXPECT_EQ(npc[0].kills, 1);
    }
    // A body that is hit twitches through its two frames.
    NPC& m = place(1, NPC_MARTIAN, 100, 100);
    m.dead = 1;
    // The twitch takes two passes and then clears itself, so the third and fourth passes show the
    // ordinary body again. Falling speed grows by one in each of the four passes, twitching or
    // not.
    m.corpse_hit = 1;
    std::vector<int> shown;
    for (int k = 0; k < 4; ++k) shown.push_back(frame_entry());
    EXPECT_EQ(shown,
              (std::vector<int>{GFX_MARTIAN_CORPSE_HIT, GFX_MARTIAN_CORPSE_HIT + 1, GFX_MARTIAN_DEAD, GFX_MARTIAN_DEAD}));
    EXPECT_EQ(m.corpse_hit, 0);
    EXPECT_EQ(m.vy, 4) << "a body keeps falling";
}

// One row of the cadet rule. The living cadets are counted without player 1 and without the one
// that dies, and the flag says whether the stage must be lost.
struct CadetCase {
    int stage_number, difficulty_level, others_alive;
    bool lost;
};

class CadetDeaths : public SpriteWorld, public ::testing::WithParamInterface<CadetCase> {};

// The cadet rule: too few cadets left alive gives the reason at once and
// loses the stage once the body has lain about a hundred frames.
TEST_P(CadetDeaths, TooFewLeftLosesTheStage) {
    const CadetCase& c = GetParam();
    stage = c.stage_number;
    difficulty = c.difficulty_level;
    place(0, NPC_CADET, 10, 10);  // player 1 as a cadet does not count
    // Every second one is marked as rescued, so the expected count holds for a mix of both kinds.
    // They fill the records from 2 up, at most to 4 in the cases below, clear of the body in
    // record 10.
    for (int k = 0; k < c.others_alive; ++k) place(2 + k, NPC_CADET, 40 + 30 * k, 150).rescued = k % 2;
    place(10, NPC_CADET, 250, 150).dead = 1;  // a body does not count
    NPC& dying = place(1, NPC_CADET, 100, 100);
    // The count at which a cadet dies, so the next pass settles the death and applies the rule.
    dying.dying = 3;
    frame();
    // After the death this holds the number of other cadets still alive, whether the stage is lost
    // or not.
    EXPECT_EQ(cadets_saved, c.others_alive);
    EXPECT_EQ(restart_reason, c.lost ? 1 : 0);
    // With the death frame this makes 91 passes, which take the body's count from 3 to 94, short
    // of the limit. The ten passes after it go beyond 100, and the stage is lost within them.
    for (int k = 0; k < 90; ++k) frame();
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_EQ(stage_state, c.lost ? STAGE_LOST : STAGE_RUNNING);
    // Counting from 3 through 101 passes would give 104, so the count has to be held back at some
    // point.
    EXPECT_LE(dying.dying, 100);
}

// The rows stand on both sides of each limit: on normal difficulty none left loses and one is
// enough, on insane two lose and three are enough. In stage 7 the same low numbers lose nothing.
INSTANTIATE_TEST_SUITE_P(ByStageAndDifficulty, CadetDeaths,
                         ::testing::Values(CadetCase{1, DIFFICULTY_NORMAL, 0, true},
                                           CadetCase{1, DIFFICULTY_NORMAL, 1, false},
                                           CadetCase{6, DIFFICULTY_INSANE, 2, true},
                                           CadetCase{3, DIFFICULTY_INSANE, 3, false},
                                           CadetCase{7, DIFFICULTY_NORMAL, 0, false},
                                           CadetCase{7, DIFFICULTY_INSANE, 2, false}));

TEST_F(NpcSprites, TheKingsBodyLosesTheStageAndTheGeneratorKeepsWarning) {
    NPC& king = place(1, NPC_MARTIAN_KING, 100, 100);
    king.dying = 3;
    frame();
    // The reason is given on the death frame itself, long before the stage is lost.
    EXPECT_EQ(restart_reason, 3);
    int frames = 1;
    // The bound of 200 ends the loop if the stage is never lost, and the checks after it then fail
    // instead of the test hanging.
    while (stage_state == STAGE_RUNNING && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(stage_state, STAGE_LOST);
    // The count starts at 3 and grows by one in each pass, the death frame included: 3 + 98 = 101,
    // the first value above 100.
    EXPECT_EQ(frames, 98) << "its `dying` passes 100";

    reset();
    NPC& gen = place(1, NPC_POWER_GENERATOR, 100, 100);
    gen.dying = 7;
    frame();
    std::vector<int> warned_at;
    for (int k = 1; k <= 200; ++k) {
        // The line is emptied before each pass, so a message found afterwards was posted by that
        // pass and is not left over from an earlier one.
        message_line[0] = '\0';
        frame();
        if (message() == "This puppy's gonna blow! Get moving!!") warned_at.push_back(k);
    }
    // The death frame takes the count from 7 to 8, and 93 more passes bring it to 101. After that
    // the warning returns every 51 passes, so the body's count does not simply run on.
    EXPECT_EQ(warned_at, (std::vector<int>{93, 144, 195}));
}

TEST_F(NpcSprites, HitsShowTheirFrameAndClear) {
    struct Case {
        int type;
        bool shot;  // else hit
        // The strobe for the first pass; later passes count on from it and wrap at 10. Skippy
        // starts at 8, so its passes see 8, 9, 0 and 1, and the hit is over on the third.
        int strobe_from;
        std::vector<int> frames;
    };
    // Walking frames can run on beneath the hit picture: the soldier shows one hit frame and then
    // walking frame 2, not 1. The cadet and the civilian hold the hit for four passes and come
    // back on frame 0.
    const Case cases[] = {
        {NPC_SOLDIER, true, 1, {GFX_SOLDIER_SHOT, GFX_SOLDIER_WALK + 2}},
        {NPC_SOLDIER, false, 1, {GFX_SOLDIER_HIT, GFX_SOLDIER_WALK + 2}},
        {NPC_POLICE, false, 1, {GFX_POLICE_HURT, GFX_POLICE_WALK + 2}},
        {NPC_SCIENTIST, true, 1, {GFX_SCIENTIST_SHOT, GFX_SCIENTIST_WALK + 2}},
        {NPC_SECURITY_ROBOT, false, 1, {GFX_ROBOT_HURT, GFX_ROBOT_WALK + 2}},
        {NPC_CADET, false, 1, {GFX_CADET_HURT, GFX_CADET_HURT, GFX_CADET_HURT, GFX_CADET_HURT, GFX_CADET_WALK}},
        {NPC_CIVILIAN, true, 1,
         {GFX_CIVILIAN_HURT, GFX_CIVILIAN_HURT, GFX_CIVILIAN_HURT, GFX_CIVILIAN_HURT, GFX_CIVILIAN_WALK}},
        // Skippy shows the hit until a frame on which `strobe` is 0.
        {NPC_SKIPPY, false, 8, {GFX_SKIPPY_HURT, GFX_SKIPPY_HURT, GFX_SKIPPY_WALK + 3, GFX_SKIPPY_WALK + 4}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place(1, c.type, 100, 100);
        (c.shot ? n.shot : n.hit) = 1;
        std::vector<int> shown;
        for (size_t k = 0; k < c.frames.size(); ++k) {
            strobe = (c.strobe_from + static_cast<int>(k)) % 10;
            shown.push_back(frame_entry());
        }
        EXPECT_EQ(shown, c.frames) << "type " << c.type;
        // One sum covers both fields, as each case sets just one of them and both have to end at
        // 0.
        EXPECT_EQ(n.hit + n.shot, 0) << "type " << c.type;
    }
}

TEST_F(NpcSprites, ASearchedBodyRisesAndComesBackToItsPlace) {
    NPC& s = place_facing(1, NPC_SOLDIER, 100, 100, FACING_LEFT);
    s.dead = 1;
    s.carry_state = 1;
    std::vector<int> shown;
    // The whole lift takes 23 passes. The picture goes back one frame in the second pass, then
    // forward, and the last pass still shows a lifted picture although the state is already back
    // to 0.
    for (int k = 0; k < 23; ++k) {
        const std::vector<Seen> seen = frame();
        ASSERT_EQ(seen.size(), 1u);
        shown.push_back(seen[0].entry);
        EXPECT_TRUE(seen[0].mirrored) << "turned to the right";
        if (k == 0) {
            // The first pass shifts the record itself, 7 to the left and 40 up, and not merely its
            // picture. Code reading the position during the lift sees the shifted one, and the end
            // of the lift has to undo it exactly.
            EXPECT_EQ(s.x, 93);
            EXPECT_EQ(s.y, 60);
        }
    }
    EXPECT_EQ(shown.front(), GFX_SOLDIER_LIFTED + 1);
    EXPECT_EQ(shown[1], GFX_SOLDIER_LIFTED);
    EXPECT_EQ(shown[2], GFX_SOLDIER_LIFTED + 1);
    EXPECT_EQ(shown[3], GFX_SOLDIER_LIFTED + 2);
    EXPECT_EQ(shown.back(), GFX_SOLDIER_LIFTED);
    EXPECT_EQ(s.carry_state, 0);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.dying, 0) << "a lifted body does not age";
}

TEST_F(NpcSprites, ABodyOfThePoliceOrTheCustodiansProvokesTheirWholeForce) {
    // The soldier is the counterexample: its body provokes neither its own kind nor the police.
    for (int type : {NPC_POLICE, NPC_CUSTODIAN, NPC_SOLDIER}) {
        reset();
        place(1, type, 100, 100).dead = 1;
        place(2, type, 150, 100);
        // A record of another force, which has to stay calm in all three cases.
        place(3, type == NPC_POLICE ? NPC_CUSTODIAN : NPC_POLICE, 200, 100);
        frame();
        EXPECT_EQ(npc[2].provoked, type != NPC_SOLDIER) << "type " << type;
        EXPECT_EQ(npc[3].provoked, 0) << "type " << type;
    }
    // Lifted, it provokes nobody.
    place(1, NPC_POLICE, 100, 100).dead = 1;
    // Any value but 0 means the body is being lifted; 3 is in the middle of that.
    npc[1].carry_state = 3;
    place(2, NPC_POLICE, 150, 100);
    frame();
    EXPECT_EQ(npc[2].provoked, 0);
}

TEST_F(NpcSprites, BurningShowsItsFramesAndCostsHealth) {
    NPC& s = place(1, NPC_SCIENTIST, 100, 100);
    s.burned = 1;
    std::vector<int> shown;
    for (int k = 0; k < 16; ++k) shown.push_back(frame_entry());
    std::vector<int> burning;  // five frames, three frames each, then the first again
    // Integer division holds each picture for three passes: f from 0 to 2 gives offset 0, and 12
    // to 14 gives offset 4. The sixteenth pass is back at offset 0, so the fire starts over and
    // does not go out.
    for (int f = 0; f < 15; ++f) burning.push_back(GFX_BURNING + f / 3);
    burning.push_back(GFX_BURNING);
    EXPECT_EQ(shown, burning);
    // The record starts with 36 health, and the sixteen passes take 12 of it.
    EXPECT_EQ(s.health, 36 - 12);
    EXPECT_EQ(s.burned, 1);
}

// Player 1 turns from cadet into hero: ten steps of nine frames, drawn at
// (-20, -30) as stored when facing left, then the hero from the next frame.
TEST_F(NpcSprites, TheCadetsTransformationEndsInTheHero) {
    NPC& p = place_facing(0, NPC_CADET, 100, 100, FACING_LEFT);
    p.transform_step = 1;
    // A size other than the hero's, so that the width of 20 found later must have been set by the
    // change.
    p.width = p.height = 24;
    std::vector<int> shown;  // what shows at (80, 70), each change once; -1 nothing
    bool debris = false, message_seen = false, alarm = false;
    for (int k = 0; k < 90; ++k) {
        int entry = -1;
        // Particles appear among the sprites as well, so the cadet's picture is picked by its
        // place: 100 - 20 = 80 and 100 - 30 = 70, not mirrored.
        for (const Seen& s : frame())
            if (s.x == 80 && s.y == 70 && !s.mirrored) entry = s.entry;
        // Repeats are dropped, so the list holds the order of the steps and not how long each one
        // shows.
        if (shown.empty() || shown.back() != entry) shown.push_back(entry);
        // Debris, message and alarm need not be there in every frame, so each flag stays set once
        // its event has been seen.
        debris = debris || (npc[1].type == NPC_DEBRIS && npc[2].type == NPC_DROPLET);
        message_seen = message_seen || message() == "They must have genetically altered you!";
        alarm = alarm || playing(SFX_ALARM);
    }
    // On the frame that ends the last step the cadet is not drawn.
    std::vector<int> steps;  // the ten steps of the change, then nothing where the cadet stood
    for (int t = 0; t < 10; ++t) steps.push_back(GFX_TRANSFORM + t);
    steps.push_back(-1);
    EXPECT_EQ(shown, steps);
    EXPECT_TRUE(debris);
    EXPECT_TRUE(message_seen);
    EXPECT_TRUE(alarm);
    EXPECT_EQ(p.width, 20);
    // After 90 passes the record is still a cadet with the hero's width. The next pass draws the
    // closing picture and only then changes the type, and the hero's own picture comes one pass
    // later.
    EXPECT_EQ(p.type, NPC_CADET);
    EXPECT_EQ(frame()[0].entry, GFX_TRANSFORM_DONE);
    EXPECT_EQ(p.type, NPC_HERO);
    EXPECT_EQ(p.transform_step, 15);
    EXPECT_EQ(zoom_state, 2);
    p.x = 200;  // away from the particles
    const std::vector<Seen> hero = frame();
    ASSERT_FALSE(hero.empty());
    // The hero facing left is mirrored, 18 to the left and 39 up: 200 - 18 = 182 and 100 - 39 =
    // 61.
    EXPECT_EQ(hero[0], (Seen{GFX_HERO_WALK, 182, 61, true}));
    EXPECT_EQ(p.transform_step, 0);
}

TEST_F(NpcSprites, ThePlayerCadetGreetsOnceAndTalks) {
    NPC& p = place_facing(0, NPC_CADET, 100, 100, FACING_LEFT);
    // The greeting has to stop a walking cadet, so it starts with some speed.
    p.vx = 3;
    cycles = 10;
    std::vector<int> shown;
    for (int k = 0; k < 8; ++k) shown.push_back(frame_entry());
    EXPECT_EQ(playing_speed(SFX_CADET_GREETING), 1100);
    EXPECT_EQ(p.vx, 0);
    // One more than the eight passes made, so the latch counts in each of them while the cadet
    // talks.
    EXPECT_EQ(p.sound_latch, 9);
    // Talking, standing: its two frames in turns of two frames.
    const int t = GFX_CADET_TALK;
    EXPECT_EQ(shown, (std::vector<int>{t + 1, t + 1, t, t, t + 1, t + 1, t, t}));
}

// Attacks, gestures and reactions: the frames each shows, and the sound
// that ends an attack.
TEST_F(NpcSprites, ActionsRunThroughTheirFrames) {
    struct Case {
        const char* what;
        int type;
        std::function<void(NPC&)> start;
        std::vector<int> frames;
        // A sound of -1 means that the case says nothing about sound, not that it has to be
        // silent.
        int sound = -1, speed = 0;  // playing once the frames are shown
    };
    const Case cases[] = {
        {"soldier fires", NPC_SOLDIER, [](NPC& n) { n.firing = 1; },
         {GFX_SOLDIER_FIRING, GFX_SOLDIER_FIRING + 1, GFX_SOLDIER_WALK + 3}, SFX_ENEMY_GUNSHOT, 1000},
        {"police fire", NPC_POLICE, [](NPC& n) { n.firing = 1; },
         {GFX_POLICE_FIRING, GFX_POLICE_FIRING + 1, GFX_POLICE_WALK + 3}, SFX_POLICE_GUNSHOT, 1000},
        {"custodian fires", NPC_CUSTODIAN, [](NPC& n) { n.firing = 1; },
         {GFX_CUSTODIAN_FIRING, GFX_CUSTODIAN_FIRING + 1, GFX_CUSTODIAN_FIRING + 2, GFX_CUSTODIAN_WALK + 4}, SFX_POLICE_GUNSHOT, 1300},
        {"water creature bites", NPC_WATER_CREATURE, [](NPC& n) { n.firing = 1; },
         {GFX_CREATURE_ATTACK, GFX_CREATURE_ATTACK, GFX_CREATURE_SWIM}, SFX_BITE, 800},
        {"generator fires", NPC_POWER_GENERATOR, [](NPC& n) { n.firing = 1; },
         {GFX_GENERATOR_HURT, GFX_GENERATOR_HURT, GFX_GENERATOR_HUM + 3}, SFX_ELECTRIC_CHARGE, 1400},
        {"robot fires", NPC_SECURITY_ROBOT, [](NPC& n) { n.firing = 1; },
         {GFX_ROBOT_WALK + 1, GFX_ROBOT_WALK + 2, GFX_ROBOT_WALK + 3}},
        {"heli fires", NPC_ENEMY_HELI, [](NPC& n) { n.firing = 1; }, {GFX_HELI_FIRING, GFX_HELI_FLIGHT + 2}},
        {"Skippy attacks", NPC_SKIPPY, [](NPC& n) { n.firing = 1; },
         {GFX_SKIPPY_ATTACK, GFX_SKIPPY_ATTACK, GFX_SKIPPY_ATTACK, GFX_SKIPPY_ATTACK + 1, GFX_SKIPPY_ATTACK + 1, GFX_SKIPPY_ATTACK + 1, GFX_SKIPPY_WALK + 2}, SFX_SKIPPY_ATTACK_ENDS, 1000},
        {"cadet fires", NPC_CADET, [](NPC& n) { n.firing = 1; },
         {GFX_CADET_WALK, GFX_CADET_FIRING, GFX_CADET_FIRING, GFX_CADET_WALK}},
        {"cadet crawls still", NPC_CADET, [](NPC& n) { n.crouch = 1; }, {GFX_CADET_CRAWL, GFX_CADET_CRAWL}},
        {"martian gestures", NPC_MARTIAN, [](NPC& n) { n.idle = 1; },
         {GFX_MARTIAN_GESTURE, GFX_MARTIAN_GESTURE, GFX_MARTIAN_GESTURE, GFX_MARTIAN_GESTURE + 1,
          GFX_MARTIAN_GESTURE + 1, GFX_MARTIAN_GESTURE + 2, GFX_MARTIAN_GESTURE + 2, GFX_MARTIAN_GESTURE + 3,
          GFX_MARTIAN_GESTURE + 3, GFX_MARTIAN_GESTURE + 4, GFX_MARTIAN_GESTURE + 4, GFX_MARTIAN_GESTURE + 5,
          GFX_MARTIAN_GESTURE + 5, GFX_MARTIAN_GESTURE + 6, GFX_MARTIAN_GESTURE + 6}},
        {"martian is shot", NPC_MARTIAN, [](NPC& n) { n.shot = 1; },
         {GFX_MARTIAN_SHOT, GFX_MARTIAN_SHOT + 1, GFX_MARTIAN_SHOT + 2, GFX_MARTIAN_SHOT + 3, GFX_MARTIAN_WALK + 5}},
        {"martian is stomped", NPC_MARTIAN, [](NPC& n) { n.stomped = 1; }, {GFX_MARTIAN_STOMPED, GFX_MARTIAN_WALK + 2}},
        {"martian in the air", NPC_MARTIAN, [](NPC& n) { n.airborne = 1; }, {GFX_MARTIAN_AIRBORNE}},
        {"martian hit while falling", NPC_MARTIAN, [](NPC& n) { n.hit = 1, n.vy = 3; },
         {GFX_MARTIAN_HIT, GFX_MARTIAN_HIT}},
        {"martian claws", NPC_MARTIAN, [](NPC& n) { n.firing = 1; },
         {GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK,
          GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK + 1, GFX_MARTIAN_ATTACK + 1, GFX_MARTIAN_ATTACK + 1,
          GFX_MARTIAN_ATTACK + 1, GFX_MARTIAN_ATTACK + 1, GFX_MARTIAN_WALK + 3}},
        // On its last lift frame a body already lies again.
        {"martian lifted", NPC_MARTIAN, [](NPC& n) { n.carry_state = 21, n.dead = 1; },
         {GFX_MARTIAN_LIFTED + 1, GFX_MARTIAN_LIFTED + 2, GFX_MARTIAN_DEAD}},
        {"martian lifted first", NPC_MARTIAN, [](NPC& n) { n.carry_state = 1, n.dead = 1; },
         {GFX_MARTIAN_LIFTED + 1, GFX_MARTIAN_LIFTED, GFX_MARTIAN_LIFTED + 1}},
        {"scientist talks", NPC_SCIENTIST, [](NPC& n) { n.sound_latch = 1, strobe = 3; },
         {GFX_SCIENTIST_TALK, GFX_SCIENTIST_TALK_SHUT}},
        {"scientist talks on", NPC_SCIENTIST, [](NPC& n) { n.sound_latch = 1, strobe = 2; },
         {GFX_SCIENTIST_TALK_SHUT, GFX_SCIENTIST_TALK_SHUT}},
        {"King rising", NPC_MARTIAN_KING, [](NPC& n) { n.vy = -1; }, {GFX_KING_RISING}},
        {"King falling", NPC_MARTIAN_KING, [](NPC& n) { n.vy = 3; }, {GFX_KING_FALLING}},
        {"King waits", NPC_MARTIAN_KING, [](NPC& n) { n.idle = 1; }, {GFX_KING_IDLE}},
        {"King rescued", NPC_MARTIAN_KING, [](NPC& n) { n.idle = 1, n.rescued = 1; }, {GFX_KING_WALK}},
        {"robot waits", NPC_SECURITY_ROBOT, [](NPC& n) { n.idle = 1; }, {GFX_ROBOT_WALK}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place(1, c.type, 100, 100);
        // Runs after the reset and the placing, because some cases also set the global strobe, on
        // which the scientist's mouth depends.
        c.start(n);
        std::vector<int> shown;
        for (size_t k = 0; k < c.frames.size(); ++k) shown.push_back(frame_entry());
        EXPECT_EQ(shown, c.frames) << c.what;
        if (c.sound >= 0) {
            // Checked after the last picture, since for several attacks the sound belongs to their
            // end and would be missing earlier.
            EXPECT_EQ(playing_speed(c.sound), c.speed) << c.what;
        }
    }
}

TEST_F(NpcSprites, ACadetUnderItsParachuteShowsTheParachute) {
    struct Case {
        int facing, transform_step;
        std::vector<Seen> expected;
    };
    // The parachute comes before the change of shape: at step 4 its picture is still the one
    // shown. A facing that is neither left nor right draws nothing here, unlike the guards, which
    // are then mirrored.
    const Case cases[] = {
        {FACING_RIGHT, 0, {{GFX_CADET_PARACHUTE, 90, 58, false}}},
        {FACING_LEFT, 0, {{GFX_CADET_PARACHUTE, 82, 58, true}}},
        {0, 0, {}},
        {FACING_RIGHT, 4, {{GFX_CADET_PARACHUTE, 90, 58, false}}},
    };
    for (const Case& c : cases) {
        reset();
        NPC& n = place_facing(1, NPC_CADET, 100, 100, c.facing);
        n.parachute = 1;
        n.transform_step = c.transform_step;
        EXPECT_EQ(frame(), c.expected) << "facing " << c.facing << " step " << c.transform_step;
    }
}

// Values a damaged bookmark could leave in a record draw nothing or some
// entry, and never reach memory beside the tables or overflow a counter (the
// sanitizers watch those); each pass still leaves the whole picture as the
// clip and no sound attenuated.
TEST_F(NpcSprites, ExtremeRecordValuesAreSafe) {
    for (int value : {INT_MIN, -7, 1, 40, INT_MAX}) {
        for (int type = 0; type <= NPC_TYPE_LAST + 1; ++type) {
            SCOPED_TRACE("type " + std::to_string(type) + ", every counter " + std::to_string(value));
            // Reset for each type, so that a failure belongs to the values named in the trace and
            // not to what an earlier type left behind.
            reset();
            debug_mode = 1;
            NPC& n = place(1, type, value, value);
            // With the largest and the smallest int in each listed counter, a plain increment or
            // decrement would overflow, which is undefined for signed numbers and what the
            // sanitizers report.
            for (int32_t NPC::*field : RECORD_COUNTERS) n.*field = value;
            // Copied after the counters are filled, so record 0 holds the same extreme values and
            // type, and the rules for player 1 run on them too.
            npc[0] = n;  // the player's record is read by several rules
            for (int k = 0; k < 3; ++k) {
                draw_npcs(160, 100, 0, 0);
                expect_whole_clip_and_no_attenuation();
            }
        }
    }
}

}  // namespace
