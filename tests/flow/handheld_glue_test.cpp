/*
 * Drives the volume buttons from a press to master_volume, the sound library and the readout on
 * the screen, and checks which buttons the skip polls heed. A press arrives either as an SDL event
 * put straight on the queue or from the headless pad, where poll_joystick has to run before the
 * volume poll can see it. The tests share master_volume, the screen and SDL's queue, so the setup
 * empties the queue and releases the buttons before a test sets its own starting volume.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <allegro.h>

#include "game/flow/handheld_glue.h"
#include "platform/common/sdl_volume_buttons.h"
#include "platform/common/system_services.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The headless screen, SDL started as the game starts it (on its dummy
// driver here), and the joystick of the headless pad; each test starts from
// released buttons and an empty queue.
class HandheldGlue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This has to come first, as the check below expects it to have started both the video and
        // the joystick part of SDL.
        start_volume_buttons();
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) << SDL_GetError();
        // A screen that is already open is kept, so the mode is set at most once here.
        if (!screen) {
            ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
        }
        install_keyboard();
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override {
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
        for (const char* b : {"B", "X", "Y", "A", "R", "L", "SELECT", "START", "VOLUP", "VOLDOWN"})
            headless_set_input(b, false);
        // The poll lets the library see the releases. Without it a button held by the test before
        // could still count as held, and its next press would not be a new one.
        poll_joystick();
        clear_bitmap(screen);
    }
    // Puts the press on SDL's queue without the headless pad, so no poll_joystick is needed before
    // the volume poll.
    static void push_button(int button) {
        SDL_Event e{};
        e.type = SDL_JOYBUTTONDOWN;
        e.jbutton.type = SDL_JOYBUTTONDOWN;
        e.jbutton.button = static_cast<Uint8>(button);
        e.jbutton.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    // The readout's value field as the font draws the given text.
    static bool readout_shows(const char* text) {
        // The value field is the 64 by 8 pixels from (80, 228) on the screen. Its background is
        // compared too, so leftovers of a longer text fail, and an empty text asks for a blank
        // field.
        BITMAP* expected = create_bitmap(64, 8);
        clear_bitmap(expected);
        textout_ex(expected, font, text, 0, 0, 255, 0);
        bool same = true;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x) same = same && getpixel(screen, 80 + x, 228 + y) == getpixel(expected, x, y);
        destroy_bitmap(expected);
        return same;
    }
};

TEST_F(HandheldGlue, VolumeButtonsStepByEightWithinTheLibrarysRange) {
    struct Case {
        int from, button, to;
    };
    // A step that would leave the range stops at its end: 252 + 8 = 260 becomes 255, and 3 - 8 =
    // -5 becomes 0.
    const Case cases[] = {{16, SDL_VOLUME_UP_BUTTON, 24},   {252, SDL_VOLUME_UP_BUTTON, 255},
                          {255, SDL_VOLUME_UP_BUTTON, 255}, {3, SDL_VOLUME_DOWN_BUTTON, 0},
                          {0, SDL_VOLUME_DOWN_BUTTON, 0},   {255, SDL_VOLUME_DOWN_BUTTON, 247}};
    for (const Case& c : cases) {
        master_volume = c.from;
        push_button(c.button);
        poll_volume_buttons();
        EXPECT_EQ(master_volume, c.to) << c.from;
        // The library is asked as well, since master_volume alone would not show that the new
        // volume reached it. No case expects -1.
        int digi = -1, midi = -1;
        get_volume(&digi, &midi);
        EXPECT_EQ(digi, c.to);
    }
}

TEST_F(HandheldGlue, OneEventIsTakenPerCallAndOthersAreDropped) {
    master_volume = 16;
    push_button(3);  // a face button reaches SDL too, and means nothing here
    push_button(SDL_VOLUME_UP_BUTTON);
    // This call uses up button 3 and leaves the volume press queued. The second call takes that
    // press, 16 to 24, and the third finds nothing.
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 16);
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 24);
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 24);
}

TEST_F(HandheldGlue, TheReadoutShowsMaxOffOrTheNumberAfterAChangeOnly) {
    struct Case {
        int from, button;
        const char* shown;
    };
    // The steps end at 255, 0 and 24, one for each form of the readout.
    const Case cases[] = {{247, SDL_VOLUME_UP_BUTTON, "MAX"},
                          {8, SDL_VOLUME_DOWN_BUTTON, "OFF"},
                          {16, SDL_VOLUME_UP_BUTTON, "24"}};
    for (const Case& c : cases) {
        clear_bitmap(screen);
        master_volume = c.from;
        push_button(c.button);
        poll_volume_buttons_and_show();
        EXPECT_TRUE(readout_shows(c.shown)) << c.shown;
    }
    // The screen is blank again before a button that changes nothing, so any readout drawn now
    // would show.
    clear_bitmap(screen);
    push_button(5);
    poll_volume_buttons_and_show();
    EXPECT_TRUE(readout_shows("")) << "no change, no readout";
}

TEST_F(HandheldGlue, PadVolumeButtonsReachTheGameAsTheHandheldsDo) {
    master_volume = 16;
    headless_set_input("VOLUP", true);
    poll_joystick();
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 24);
    headless_set_input("VOLUP", false);
    headless_set_input("VOLDOWN", true);
    poll_joystick();
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 16);
    poll_joystick();  // still held: no second press
    poll_volume_buttons();
    EXPECT_EQ(master_volume, 16);
}

// Two players jump and fire on the volume buttons: none of those presses
// may reach the volume after the session.
TEST_F(HandheldGlue, PressesDiscardedInTwoPlayerPlayNeverChangeTheVolume) {
    master_volume = 16;
    for (int press = 0; press < 5; ++press) {
        headless_set_input("VOLDOWN", true);
        poll_joystick();
        headless_set_input("VOLDOWN", false);
        poll_joystick();
        discard_volume_presses();
    }
    // A poll takes one event, so five polls are needed to bring out five presses. A single one
    // that had survived would already lower 16 to 8.
    for (int poll = 0; poll < 5; ++poll) poll_volume_buttons();
    EXPECT_EQ(master_volume, 16);
}

TEST_F(HandheldGlue, SkipPollsListenToTheirButtons) {
    struct Case {
        const char* held;
        int skip, video_skip;
    };
    // B ends both kinds of wait, L, R and X end the video alone, and START and SELECT end neither.
    // No poll_joystick stands between the press and the skip polls, so they must notice it without
    // one.
    const Case cases[] = {{"B", 1, 1},     {"L", 0, 1},      {"R", 0, 1},
                          {"X", 0, 1},     {"START", 0, 0},  {"SELECT", 0, 0}};
    for (const Case& c : cases) {
        headless_set_input(c.held, true);
        EXPECT_EQ(poll_skip_button(), c.skip) << c.held;
        EXPECT_EQ(poll_fli_skip() != 0, c.video_skip != 0) << c.held;
        headless_set_input(c.held, false);
        poll_joystick();
    }
    EXPECT_EQ(poll_skip_button(), 0);
    EXPECT_EQ(poll_fli_skip(), 0);
}

TEST_F(HandheldGlue, TheHeadlessPlatformHasNoBattery) { EXPECT_EQ(read_battery_level(), -1); }

}  // namespace
