// Every page and row of the title menu, in gamepad mode and in keyboard mode,
// driven as a player drives it: an input is pressed for a few menu frames
// and let go, and the menu polls the pad itself (the test never does). A
// question or a page that waits inside a frame is answered by the headless
// script meanwhile. Each press must act exactly once, in either mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/flow/main_menu.h"
#include "game/world/game_state.h"
#include "game/world/settings.h"
#include "menu_fixture.h"
#include "platform/headless/headless_system.h"
#include "support/game_screen.h"
#include "support/headless_allegro.h"

namespace {

// Fewer frames than the menu waits between two choices, so that one press
// can act only once; more than none, so that the menu's poll sees it.
constexpr int PRESS_FRAMES = 3;
// Enough for the menu's delay to run out three times over.
constexpr int AFTER_FRAMES = 40;

constexpr int MAX_INPUTS = 2;

struct Press {
    const char* inputs[MAX_INPUTS];
    // Answers a wait that blocks the frame (a question, the help manual).
    const char* script;
};

// Run in gamepad mode (1) and in keyboard mode (0).
class MenuInputModes : public MenuTest, public ::testing::WithParamInterface<int> {
protected:
    static void frames(int n) {
        for (int i = 0; i < n && !quit_requested; ++i) run_menu_frame();
    }
    static void set_inputs(const Press& p, bool down) {
        for (const char* in : p.inputs) {
            if (in) {
                ASSERT_TRUE(set_named_input(in, down)) << in;
            }
        }
    }
    static void press(const Press& p) {
        ASSERT_TRUE(headless_run_script(p.script ? p.script : ""));
        set_inputs(p, true);
        frames(PRESS_FRAMES);
        set_inputs(p, false);
        frames(AFTER_FRAMES);
    }
};

const char* mode_name(int mode) { return mode == 1 ? "gamepad mode" : "keyboard mode"; }

struct Case {
    const char* what;
    int page, row;
    Press press;
    int expected_page, expected_row;
    int* value;  // nullptr when only the page and row count
    int expected_value;
    // The expected value is the mode the case began in, flipped.
    bool flips_mode;
    // Values that step on every frame while held (volumes, the game speed)
    // need only move the right way: -1 below, +1 above where they began.
    int direction;
};

constexpr bool NO_FLIP = false;
constexpr bool FLIP = true;

TEST_P(MenuInputModes, EveryRowOfEveryPageTakesOnePress) {
    const int mode = GetParam();
    // Each question or page is answered once its chime has played out, the
    // answer held until the page answers it with its sound.
    const char* const cancel_save = "voices 2\nrelease KEY_ESC\nquiet\npress KEY_N\nvoices 1\nrelease KEY_N";
    const char* const cancel_delete = "voices 1\nrelease X\nquiet\npress Y\nvoices 1\nrelease Y";
    const char* const leave_manual = "voices 1\nrelease R\nrelease L\nquiet\npress Y\nvoices 1\nrelease Y";
    const Case cases[] = {
        {"main: down", PAGE_MAIN, MAIN_USER_MAP, {{"DOWN"}, nullptr}, PAGE_MAIN, MAIN_OPTIONS, nullptr, 0, NO_FLIP, 0},
        {"main: up", PAGE_MAIN, MAIN_OPTIONS, {{"UP"}, nullptr}, PAGE_MAIN, MAIN_USER_MAP, nullptr, 0, NO_FLIP, 0},
        {"main: bookmarks", PAGE_MAIN, MAIN_BOOKMARKS, {{"B"}, nullptr}, PAGE_BOOKMARKS, 0, nullptr, 0, NO_FLIP, 0},
        {"main: options", PAGE_MAIN, MAIN_OPTIONS, {{"B"}, nullptr}, PAGE_OPTIONS, 0, nullptr, 0, NO_FLIP, 0},
        {"main: quit", PAGE_MAIN, MAIN_QUIT, {{"B"}, nullptr}, PAGE_QUIT, MAIN_QUIT, &quit_requested, 0, NO_FLIP, 0},
        {"main: no user map", PAGE_MAIN, MAIN_USER_MAP, {{"B"}, nullptr}, PAGE_MAIN, MAIN_USER_MAP, nullptr, 0,
         NO_FLIP, 0},
        {"main: game speed", PAGE_MAIN, 0, {{"L", "LEFT"}, nullptr}, PAGE_MAIN, 0, &game_speed_restriction,
         DEFAULT_GAME_SPEED, NO_FLIP, +1},
        {"main: gamma", PAGE_MAIN, 0, {{"L", "UP"}, nullptr}, PAGE_MAIN, 0, &gamma_on, 1, NO_FLIP, 0},
        {"main: keyboard mode", PAGE_MAIN, 0, {{"KEY_K"}, nullptr}, PAGE_MAIN, 0, &joystick_input, 0, NO_FLIP, 0},
        {"main: gamepad mode", PAGE_MAIN, 0, {{"KEY_J"}, nullptr}, PAGE_MAIN, 0, &joystick_input, 1, NO_FLIP, 0},
        {"options: down", PAGE_OPTIONS, OPTION_APPLY, {{"DOWN"}, nullptr}, PAGE_OPTIONS, OPTION_RESOLUTION, nullptr,
         0, NO_FLIP, 0},
        {"options: effects down", PAGE_OPTIONS, OPTION_EFFECTS_VOLUME, {{"LEFT"}, nullptr}, PAGE_OPTIONS,
         OPTION_EFFECTS_VOLUME, &effects_volume, DEFAULT_VOLUME, NO_FLIP, -1},
        {"options: ambience up", PAGE_OPTIONS, OPTION_AMBIENCE_VOLUME, {{"RIGHT"}, nullptr}, PAGE_OPTIONS,
         OPTION_AMBIENCE_VOLUME, &ambience_volume, DEFAULT_VOLUME, NO_FLIP, +1},
        {"options: music by key", PAGE_OPTIONS, OPTION_MUSIC_VOLUME, {{"KEY_LEFT"}, nullptr}, PAGE_OPTIONS,
         OPTION_MUSIC_VOLUME, &music_volume, DEFAULT_VOLUME, NO_FLIP, -1},
        {"options: input device left", PAGE_OPTIONS, OPTION_INPUT_DEVICE, {{"LEFT"}, nullptr}, PAGE_OPTIONS,
         OPTION_INPUT_DEVICE, &joystick_input, 0, FLIP, 0},
        {"options: input device right", PAGE_OPTIONS, OPTION_INPUT_DEVICE, {{"RIGHT"}, nullptr}, PAGE_OPTIONS,
         OPTION_INPUT_DEVICE, &joystick_input, 0, FLIP, 0},
        {"options: input device by key", PAGE_OPTIONS, OPTION_INPUT_DEVICE, {{"KEY_RIGHT"}, nullptr}, PAGE_OPTIONS,
         OPTION_INPUT_DEVICE, &joystick_input, 0, FLIP, 0},
        {"options: difficulty", PAGE_OPTIONS, OPTION_DIFFICULTY, {{"LEFT"}, nullptr}, PAGE_OPTIONS,
         OPTION_DIFFICULTY, &difficulty, DIFFICULTY_INSANE, NO_FLIP, 0},
        {"options: controls", PAGE_OPTIONS, OPTION_INPUT_DEVICE, {{"B"}, nullptr}, PAGE_CONTROLS, 0, nullptr, 0,
         NO_FLIP, 0},
        {"options: apply", PAGE_OPTIONS, OPTION_APPLY, {{"B"}, nullptr}, PAGE_OPTIONS, OPTION_APPLY, &screen_mode,
         DEFAULT_SCREEN_MODE, NO_FLIP, 0},
        {"options: back, not saved", PAGE_OPTIONS, OPTION_EFFECTS_VOLUME, {{"KEY_ESC"}, cancel_save}, PAGE_MAIN,
         MAIN_OPTIONS, nullptr, 0, NO_FLIP, 0},
        {"controls: down", PAGE_CONTROLS, 0, {{"DOWN"}, nullptr}, PAGE_CONTROLS, 1, nullptr, 0, NO_FLIP, 0},
        {"controls: back", PAGE_CONTROLS, 2, {{"Y"}, nullptr}, PAGE_OPTIONS, OPTION_INPUT_DEVICE, nullptr, 0, NO_FLIP,
         0},
        {"quit page: no by key", PAGE_QUIT, 0, {{"KEY_N"}, nullptr}, PAGE_MAIN, 0, &quit_requested, 0, NO_FLIP, 0},
        {"quit page: no", PAGE_QUIT, 0, {{"Y"}, nullptr}, PAGE_MAIN, 0, &quit_requested, 0, NO_FLIP, 0},
        {"quit page: yes", PAGE_QUIT, 0, {{"B"}, nullptr}, PAGE_QUIT, 0, &quit_requested, 1, NO_FLIP, 0},
        {"bookmarks: down", PAGE_BOOKMARKS, 0, {{"DOWN"}, nullptr}, PAGE_BOOKMARKS, 1, nullptr, 0, NO_FLIP, 0},
        {"bookmarks: back", PAGE_BOOKMARKS, 2, {{"KEY_ESC"}, nullptr}, PAGE_MAIN, MAIN_BOOKMARKS, nullptr, 0, NO_FLIP,
         0},
        {"bookmarks: delete, cancelled", PAGE_BOOKMARKS, 1, {{"X"}, cancel_delete}, PAGE_BOOKMARKS, 1, nullptr, 0,
         NO_FLIP, 0},
        {"help manual, left", PAGE_MAIN, MAIN_OPTIONS, {{"R", "L"}, leave_manual}, PAGE_MAIN, MAIN_OPTIONS,
         &prompt_flag, 0, NO_FLIP, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        joystick_input = mode;
        on_page(c.page, c.row);
        const int expected = c.flips_mode ? 1 - mode : c.expected_value;
        press(c.press);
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
        frames(AFTER_FRAMES);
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
TEST_P(MenuInputModes, ABThatEndedADemoOpensNoPage) {
    joystick_input = GetParam();
    on_page(PAGE_MAIN, MAIN_OPTIONS);
    set_named_input("B", true);
    poll_joystick();
    set_named_input("B", false);
    frames(AFTER_FRAMES);
    EXPECT_EQ(menu_page, PAGE_MAIN);
    EXPECT_EQ(menu_row, MAIN_OPTIONS);
}

// After K the input-device row reads the keyboard mode's label, as the
// options page names it, and stays there.
TEST_P(MenuInputModes, TheInputDeviceLabelFollowsJAndK) {
    joystick_input = GetParam();
    on_page(PAGE_OPTIONS, OPTION_EFFECTS_VOLUME);
    press({{"KEY_K"}, nullptr});
    EXPECT_EQ(joystick_input, 0);
    EXPECT_TRUE(shows_text(back_buffer, "USB JOYSTICK(S)", 107, 121, 50));
    press({{"KEY_J"}, nullptr});
    EXPECT_EQ(joystick_input, 1);
    EXPECT_TRUE(shows_text(back_buffer, "GP2X GAMEPAD", 120, 121, 50));
}

INSTANTIATE_TEST_SUITE_P(InputModes, MenuInputModes, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 1 ? "Gamepad" : "Keyboard");
                         });

}  // namespace
