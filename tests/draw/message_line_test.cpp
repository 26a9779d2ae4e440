/*
 * Checks the ticker at the bottom of the screen by drawing it frame by frame and comparing its
 * strip with one built by hand. A text goes into message_line, through post_message() or from the
 * draw itself, and draw_message_line() shows it, moves it and finally empties the line.
 * last_message and message_timer carry the run from frame to frame, so the number and order of
 * draw calls matter in every test. The two-player draw works on the same globals but adds fewer
 * notices of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int STRIP_COLOUR = 7;

// A fixed array: the datafile getters remember the entry count of each address.
DATAFILE entries[2];

// The back buffer and a graphics datafile whose entry 0 is the status strip,
// 320 x 12 of one colour, so every frame starts from a clean strip.
class MessageLine : public ::testing::Test {
protected:
    // Bitmaps are made anew for each test, while the datafile keeps its address and only gets its
    // entries refilled.
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        reference = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        strip = create_bitmap(BACK_BUFFER_W, 12);
        clear_to_color(strip, STRIP_COLOUR);
        // Emptied first, since dat still holds the strip that the previous test destroyed.
        entries[0] = DATAFILE{};
        entries[0].dat = strip;
        entries[0].type = DAT_BITMAP;
        entries[0].size = 1;
        // The end marker closes the datafile after its single picture.
        entries[1] = DATAFILE{};
        entries[1].type = DAT_END;
        gfx_data = entries;

        reset_world();
        // Together with the idle timer this means that no run is under way, so the first text a
        // test posts starts at its beginning.
        last_message[0] = '\0';
        message_timer = 420;  // idle: nothing shown
        stage = 3;
        cycles = 1;
        fx_cycles = 1;
        screen_type = 0;
        control_type = 0;
        npc[0].type = NPC_HERO;
        clear_bitmap(back_buffer);
    }
    // gfx_data is cleared before the strip it leads to is destroyed.
    void TearDown() override {
        gfx_data = nullptr;
        destroy_bitmap(strip);
        destroy_bitmap(reference);
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
    }

    // True when the strip of the back buffer is exactly the strip picture with
    // `text` printed at x (nullptr: no text at all).
    bool strip_shows(const char* text, int x = MESSAGE_TEXT_X) {
        // The reference is made with Allegro's own calls and then compared pixel by pixel down to
        // the bottom row. Leftovers of an earlier text therefore fail as surely as a wrong
        // position.
        clear_bitmap(reference);
        draw_sprite(reference, strip, 0, MESSAGE_STRIP_Y);
        // Background -1 keeps the strip's colour between the letters.
        if (text) textout_ex(reference, font, text, x, MESSAGE_TEXT_Y, MESSAGE_COLOUR, -1);
        for (int y = MESSAGE_STRIP_Y; y < BACK_BUFFER_H; ++y)
            for (int px = 0; px < BACK_BUFFER_W; ++px)
                if (getpixel(back_buffer, px, y) != getpixel(reference, px, y)) return false;
        return true;
    }

    BITMAP* reference = nullptr;
    BITMAP* strip = nullptr;
};

// Frames are counted from 0. The text stays at x 5 up to frame 99 and then moves 5 pixels a frame,
// so x is 5 + 5 * (frame - 99): frame 100 gives 10 and frame 162 gives 320, the first position off
// the strip. The line is emptied one frame later.
TEST_F(MessageLine, ANewTextStandsForOneHundredFramesThenRunsOffAndIsCleared) {
    const char* text = "You pick up a box of ammunition CLIPS!";
    post_message(text);
    struct Expect {
        int frame;
        int x;  // -1: no text
    };
    const Expect expected[] = {{0, 5}, {1, 5}, {99, 5}, {100, 10}, {101, 15}, {161, 315}, {162, 320}, {163, -1}, {200, -1}};
    size_t next = 0;
    for (int frame = 0; frame <= 200; ++frame) {
        draw_message_line();
        // The expectations are used up in order, so the table must stay sorted by frame; one that
        // is passed over would block all those after it. The bound is tested first, as next ends
        // up past the last entry.
        if (next < sizeof expected / sizeof expected[0] && expected[next].frame == frame) {
            const Expect& e = expected[next++];
            EXPECT_TRUE(strip_shows(e.x < 0 ? nullptr : text, e.x)) << "frame " << frame;
        }
        // At x 320 nothing is visible any more, yet the text is still in the line until the next
        // frame.
        if (frame == 162) {
            EXPECT_STREQ(message_line, text);
        }
        if (frame == 163) {
            EXPECT_STREQ(message_line, "");
        }
    }
    EXPECT_STREQ(last_message, "") << "the emptied line ends the run, so the text may come again";
    // The same text as before must start at x 5 again, which it does only because the run has
    // ended.
    post_message(text);
    draw_message_line();
    EXPECT_TRUE(strip_shows(text, 5));
}

// A repeated text leaves the run alone, so code that posts on every frame does not hold it at the
// start. A different text begins a new run even in the middle of the old one.
TEST_F(MessageLine, TheSameTextPostedAgainRunsOnADifferentOneStartsOver) {
    post_message("first");
    for (int frame = 0; frame < 120; ++frame) draw_message_line();
    post_message("first");
    draw_message_line();
    // The 120 draws before were frames 0 to 119, so this one is frame 120 and the text stands at 5
    // + 5 * 21 = 110.
    EXPECT_TRUE(strip_shows("first", 5 + 5 * (120 - 99)));
    post_message("second");
    draw_message_line();
    EXPECT_TRUE(strip_shows("second", 5));
    draw_message_line();
    EXPECT_TRUE(strip_shows("second", 5));
}

// The text holds conversions that a print function would expand or read missing arguments for; it
// must appear letter by letter.
TEST_F(MessageLine, MessagesArePrintedAsTheyAreNeverAsFormats) {
    const char* text = "100% done %s %n %d";
    post_message(text);
    draw_message_line();
    EXPECT_TRUE(strip_shows(text));
}

// 255 and anything from 0 down have fixed wordings that are put into message_line. The values
// between them are printed straight onto the strip, which leaves the line empty. The cases 254 and
// 40 lie in that middle range.
TEST_F(MessageLine, GameSpeedChanges) {
    struct Case {
        int restriction;
        const char* posted;  // "" when the value is printed directly
        const char* shown;
    };
    const Case cases[] = {
        {255, "GAME SPEED restriction at MAX", "GAME SPEED restriction at MAX"},
        {0, "GAME SPEED restriction OFF", "GAME SPEED restriction OFF"},
        {-5, "GAME SPEED restriction OFF", "GAME SPEED restriction OFF"},
        {40, "", "GAME SPEED restriction: 40"},
        {254, "", "GAME SPEED restriction: 254"},
    };
    for (const Case& c : cases) {
        // Another text is already running, so the case also proves that the change of speed pushes
        // it aside.
        post_message("something else");
        draw_message_line();
        speed_changed = 1;
        game_speed_restriction = c.restriction;
        draw_message_line();
        EXPECT_STREQ(message_line, c.posted) << c.restriction;
        EXPECT_TRUE(strip_shows(c.shown)) << c.restriction;
        // The timer is back at 0, so what follows starts a full run.
        EXPECT_EQ(message_timer, 0) << c.restriction;
        speed_changed = 0;
    }
}

// The draw posts these notices itself, depending on the counters, the battery, the stage and the
// score. When several could apply, a low battery shuts out the help and the healing, and the demo
// notice replaces even the battery's.
TEST_F(MessageLine, NoticesForTheFramesThatFollow) {
    struct Case {
        const char* what;
        int battery, stage_number, score_now, type, cycles_now, fx_cycles_now, demo;
        const char* posted;
    };
    // Several rows differ from a neighbour in one condition. The two help rows for stage 1 differ
    // in the battery alone, 2 against 1, and the score of 26 heals where 25 does not.
    const Case cases[] = {
        {"battery low", 2, 1, 100, NPC_HERO, 150, 35, 0, "BATTERY LOW!  Save progress if needed!"},
        {"battery empty", 3, 4, 0, NPC_HERO, 0, 35, 0, "BATTERY LOW!  Save progress if needed!"},
        {"battery low hides the help", 2, 1, 0, NPC_HERO, 0, 200, 0, ""},
        {"battery low hides the healing", 2, 3, 100, NPC_HERO, 150, 3, 0, ""},
        {"help in stage 1", 1, 1, 0, NPC_HERO, 0, 200, 0, "Hold (L)+(R) for help at any time!"},
        {"no help after stage 1", -1, 2, 0, NPC_HERO, 0, 200, 0, ""},
        {"healed", 0, 3, 26, NPC_HERO, 150, 3, 0, "OK, you're healed! Now get moving!"},
        {"not healed at 25 points", 0, 3, 25, NPC_HERO, 150, 3, 0, ""},
        {"not healed as a cadet", 0, 3, 100, NPC_CADET, 150, 3, 0, ""},
        {"demo", -1, 3, 0, NPC_HERO, 0, 3, 1, "Demo Mode. Press (B) for Main Menu..."},
        {"demo after the battery", 2, 3, 0, NPC_HERO, 0, 35, 1, "Demo Mode. Press (B) for Main Menu..."},
    };
    for (const Case& c : cases) {
        // A notice left over from the case before would be drawn in this one, so the line is
        // emptied by hand.
        message_line[0] = '\0';
        battery_level = c.battery;
        stage = c.stage_number;
        score = c.score_now;
        npc[0].type = c.type;
        cycles = c.cycles_now;
        fx_cycles = c.fx_cycles_now;
        demo_state = c.demo;
        draw_message_line();
        // The strip is drawn before the notice is chosen, hence the empty strip in a frame that
        // has just filled the line.
        EXPECT_TRUE(strip_shows(nullptr)) << c.what << ": a notice shows from the next frame";
        EXPECT_STREQ(message_line, c.posted) << c.what;
    }
}

// Posted again on every frame, the demo notice still runs only once.
TEST_F(MessageLine, TheDemoNoticeRunsOnce) {
    demo_state = 1;
    const char* text = "Demo Mode. Press (B) for Main Menu...";
    int frames_shown = 0;
    // 600 frames would be enough for three full runs, so a notice that started over would raise
    // the count.
    for (int frame = 0; frame < 600; ++frame) {
        draw_message_line();
        if (!strip_shows(nullptr)) ++frames_shown;
        if (frame == 1) {
            EXPECT_TRUE(strip_shows(text, 5));
        }
    }
    // Frame 0 only posts. Then come 100 frames at x 5 and 62 more from x 10 to 315, which makes
    // 162.
    EXPECT_EQ(frames_shown, 162) << "x 5 to x 315; at x 320 it is already off the strip";
}

// The hint needs fx_cycles 121 with screen_type and control_type both 0; the next three rows break
// one of these each. The last row would bring the battery notice in the one-player form.
TEST_F(MessageLine, TheTwoPlayerFormHasOnlyTheOptionsHint) {
    struct Case {
        int fx_cycles_now, screen, controls, battery;
        const char* posted;
    };
    const Case cases[] = {
        {121, 0, 0, -1, "Options Menu: Hold ARROWS+SEL+HOME+L+R"},
        {121, 1, 0, -1, ""},
        {121, 0, 3, -1, ""},
        {120, 0, 0, -1, ""},
        {35, 0, 0, 2, ""},
    };
    // Stays on for all cases, so the empty lines also prove that the demo notice is missing from
    // this form.
    demo_state = 1;
    for (const Case& c : cases) {
        message_line[0] = '\0';
        fx_cycles = c.fx_cycles_now;
        screen_type = c.screen;
        control_type = c.controls;
        battery_level = c.battery;
        draw_message_line_split();
        EXPECT_STREQ(message_line, c.posted) << c.fx_cycles_now << " " << c.screen << " " << c.controls;
    }
    // An ordinary message runs here as in the other form and is remembered in the same
    // last_message.
    post_message("shared ticker");
    draw_message_line_split();
    EXPECT_TRUE(strip_shows("shared ticker"));
    EXPECT_STREQ(last_message, "shared ticker");
}

}  // namespace
