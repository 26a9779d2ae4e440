// Every page and row of the title menu, in gamepad mode and in keyboard mode,
// driven as a player drives it: the headless script taps an input for a
// moment and lets it go, and the menu polls the pad itself (the test never
// does). Each tap must act exactly once, in either mode.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "game/flow/main_menu.h"
#include "game/world/game_state.h"
#include "game/world/settings.h"
#include "menu_fixture.h"
#include "platform/headless/headless_system.h"
#include "support/game_screen.h"

namespace {

class MenuInputModes : public MenuTest {
protected:
    // Menu frames for `ms` real milliseconds while the script plays.
    static void play_menu(const std::string& script, int ms) {
        ASSERT_TRUE(headless_run_script(script.c_str())) << script;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && !quit_requested) run_menu_frame();
    }
};

const char* mode_name(int mode) { return mode == 1 ? "gamepad mode" : "keyboard mode"; }

struct Case {
    const char* what;
    int page, row;
    const char* script;
    int ms;
    int expected_page, expected_row;
    int* value;  // nullptr when only the page and row count
    int expected_value;
    // The expected value is the mode the case began in, flipped.
    bool flips_mode;
    // Values that step on every frame while held (volumes, the game speed)
    // need only move the right way: -1 below, +1 above where they began.
    int direction = 0;
};

TEST_F(MenuInputModes, EveryRowOfEveryPageTakesOneTapInBothModes) {
    const Case cases[] = {
        {"main: down", PAGE_MAIN, MAIN_USER_MAP, "tap DOWN 60", 300, PAGE_MAIN, MAIN_OPTIONS, nullptr, 0, false},
        {"main: up", PAGE_MAIN, MAIN_OPTIONS, "tap UP 60", 300, PAGE_MAIN, MAIN_USER_MAP, nullptr, 0, false},
        {"main: bookmarks", PAGE_MAIN, MAIN_BOOKMARKS, "tap B 60", 400, PAGE_BOOKMARKS, 0, nullptr, 0, false},
        {"main: options", PAGE_MAIN, MAIN_OPTIONS, "tap B 60", 400, PAGE_OPTIONS, 0, nullptr, 0, false},
        {"main: quit", PAGE_MAIN, MAIN_QUIT, "tap B 60", 400, PAGE_QUIT, MAIN_QUIT, &quit_requested, 0, false},
        {"main: no user map", PAGE_MAIN, MAIN_USER_MAP, "tap B 60", 2800, PAGE_MAIN, MAIN_USER_MAP, nullptr, 0,
         false},
        {"main: game speed", PAGE_MAIN, 0, "press L\ntap LEFT 60\nrelease L", 500, PAGE_MAIN, 0,
         &game_speed_restriction, DEFAULT_GAME_SPEED, false, +1},
        {"main: gamma", PAGE_MAIN, 0, "press L\ntap UP 60\nrelease L", 600, PAGE_MAIN, 0, &gamma_on, 1, false},
        {"main: keyboard mode", PAGE_MAIN, 0, "tap KEY_K 60", 600, PAGE_MAIN, 0, &joystick_input, 0, false},
        {"main: gamepad mode", PAGE_MAIN, 0, "tap KEY_J 60", 600, PAGE_MAIN, 0, &joystick_input, 1, false},
        {"options: down", PAGE_OPTIONS, OPTION_APPLY, "tap DOWN 60", 300, PAGE_OPTIONS, OPTION_RESOLUTION, nullptr,
         0, false},
        {"options: effects down", PAGE_OPTIONS, OPTION_EFFECTS_VOLUME, "tap LEFT 60", 300, PAGE_OPTIONS,
         OPTION_EFFECTS_VOLUME, &effects_volume, DEFAULT_VOLUME, false, -1},
        {"options: ambience up", PAGE_OPTIONS, OPTION_AMBIENCE_VOLUME, "tap RIGHT 30", 300, PAGE_OPTIONS,
         OPTION_AMBIENCE_VOLUME, &ambience_volume, DEFAULT_VOLUME, false, +1},
        {"options: music by key", PAGE_OPTIONS, OPTION_MUSIC_VOLUME, "tap KEY_LEFT 60", 300, PAGE_OPTIONS,
         OPTION_MUSIC_VOLUME, &music_volume, DEFAULT_VOLUME, false, -1},
        {"options: input device left", PAGE_OPTIONS, OPTION_INPUT_DEVICE, "tap LEFT 60", 900, PAGE_OPTIONS,
         OPTION_INPUT_DEVICE, &joystick_input, 0, true},
        {"options: input device right", PAGE_OPTIONS, OPTION_INPUT_DEVICE, "tap RIGHT 40", 900, PAGE_OPTIONS,
         OPTION_INPUT_DEVICE, &joystick_input, 0, true},
        {"options: input device by key", PAGE_OPTIONS, OPTION_INPUT_DEVICE, "tap KEY_RIGHT 40", 900,
         PAGE_OPTIONS, OPTION_INPUT_DEVICE, &joystick_input, 0, true},
        {"options: difficulty", PAGE_OPTIONS, OPTION_DIFFICULTY, "tap LEFT 60", 900, PAGE_OPTIONS,
         OPTION_DIFFICULTY, &difficulty, DIFFICULTY_INSANE, false},
        {"options: controls", PAGE_OPTIONS, OPTION_INPUT_DEVICE, "tap B 60", 400, PAGE_CONTROLS, 0, nullptr, 0,
         false},
        {"options: apply", PAGE_OPTIONS, OPTION_APPLY, "tap B 60", 600, PAGE_OPTIONS, OPTION_APPLY, &screen_mode,
         DEFAULT_SCREEN_MODE, false},
        {"options: back, not saved", PAGE_OPTIONS, OPTION_EFFECTS_VOLUME, "tap Y 60\nwait 1500\ntap KEY_N 60", 2600,
         PAGE_MAIN, MAIN_OPTIONS, nullptr, 0, false},
        {"controls: down", PAGE_CONTROLS, 0, "tap DOWN 60", 300, PAGE_CONTROLS, 1, nullptr, 0, false},
        {"controls: back", PAGE_CONTROLS, 2, "tap Y 60", 400, PAGE_OPTIONS, OPTION_INPUT_DEVICE, nullptr, 0, false},
        {"quit page: no by key", PAGE_QUIT, 0, "tap KEY_N 60", 400, PAGE_MAIN, 0, &quit_requested, 0, false},
        {"quit page: no", PAGE_QUIT, 0, "tap Y 60", 400, PAGE_MAIN, 0, &quit_requested, 0, false},
        {"quit page: yes", PAGE_QUIT, 0, "tap B 60", 400, PAGE_QUIT, 0, &quit_requested, 1, false},
        {"bookmarks: down", PAGE_BOOKMARKS, 0, "tap DOWN 60", 300, PAGE_BOOKMARKS, 1, nullptr, 0, false},
        {"bookmarks: back", PAGE_BOOKMARKS, 2, "tap KEY_ESC 60", 400, PAGE_MAIN, MAIN_BOOKMARKS, nullptr, 0,
         false},
        {"bookmarks: delete, cancelled", PAGE_BOOKMARKS, 1, "tap X 60\nwait 1500\ntap Y 60", 2600, PAGE_BOOKMARKS,
         1, nullptr, 0, false},
        {"help manual, left", PAGE_MAIN, MAIN_OPTIONS, "press R\npress L\nwait 200\nrelease L\nrelease R\nwait 1500\n"
                                                       "tap Y 60",
         3500, PAGE_MAIN, MAIN_OPTIONS, &prompt_flag, 0, false},
    };
    for (int mode : {1, 0})
        for (const Case& c : cases) {
            SetUp();
            joystick_input = mode;
            on_page(c.page, c.row);
            const int expected = c.flips_mode ? 1 - mode : c.expected_value;
            play_menu(c.script, c.ms);
            const std::string what = std::string(c.what) + ", " + mode_name(mode);
            EXPECT_EQ(menu_page, c.expected_page) << what;
            EXPECT_EQ(menu_row, c.expected_row) << what;
            if (c.value && c.direction == 0) {
                EXPECT_EQ(*c.value, expected) << what;
            }
            if (c.value && c.direction != 0) {
                EXPECT_EQ((*c.value > expected) - (*c.value < expected), c.direction) << what << ": " << *c.value;
            }
            // Nothing held any more: nothing may act again.
            const int page = menu_page, row = menu_row, value = c.value ? *c.value : 0;
            play_menu("wait 300", 300);
            EXPECT_EQ(menu_page, page) << what << ", once let go";
            EXPECT_EQ(menu_row, row) << what << ", once let go";
            if (c.value) {
                EXPECT_EQ(*c.value, value) << what << ", once let go";
            }
            EXPECT_FALSE(std::filesystem::exists("qx.opt")) << what;
            TearDown();
        }
}

// The pad as a demo leaves it when B ended it: B was down at the last poll.
// Whichever the mode, the menu must see it let go and open nothing.
TEST_F(MenuInputModes, ABThatEndedADemoOpensNoPage) {
    for (int mode : {1, 0}) {
        SetUp();
        joystick_input = mode;
        on_page(PAGE_MAIN, MAIN_OPTIONS);
        headless_set_input("B", true);
        poll_joystick();
        headless_set_input("B", false);
        play_menu("wait 300", 300);
        EXPECT_EQ(menu_page, PAGE_MAIN) << mode_name(mode);
        EXPECT_EQ(menu_row, MAIN_OPTIONS) << mode_name(mode);
        TearDown();
    }
}

// After K the input-device row reads the keyboard mode's label, as the
// options page names it, and stays there.
TEST_F(MenuInputModes, TheInputDeviceLabelFollowsJAndK) {
    on_page(PAGE_OPTIONS, OPTION_EFFECTS_VOLUME);
    play_menu("tap KEY_K 60", 800);
    EXPECT_EQ(joystick_input, 0);
    EXPECT_TRUE(shows_text(back_buffer, "USB JOYSTICK(S)", 107, 121, 50));
    play_menu("tap KEY_J 60", 800);
    EXPECT_EQ(joystick_input, 1);
    EXPECT_TRUE(shows_text(back_buffer, "GP2X GAMEPAD", 120, 121, 50));
}

}  // namespace
