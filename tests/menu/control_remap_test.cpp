// The controls page's question and the names it shows the bindings with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/control_remap.h"
#include "game/flow/main_menu.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "menu_fixture.h"
#include "platform/headless/headless_system.h"

namespace {

using ControlRemap = MenuTest;

// Checks the names at the ends of the range and at codes without a plain name. 107 and 114 come
// out as KEY_ and the number, while codes outside 0 to 127, here 128 and -1, give a question mark,
// as button 4 does.
TEST(KeyNames, FollowTheKeyCodes) {
    const std::pair<int, const char*> names[] = {
        {0, "(none)"},  {1, "A"},        {26, "Z"},      {27, "0"},        {36, "9"},     {37, "0_PAD"},
        {46, "9_PAD"},  {47, "F1"},      {58, "F12"},    {59, "ESC"},      {75, "SPACE"}, {82, "LEFT"},
        {85, "DOWN"},   {92, "PRTSCR"},  {105, "SEMICOLON"}, {106, "COMMAND"}, {107, "KEY_107"}, {114, "KEY_114"},
        {115, "LSHIFT"}, {120, "R_ALT"}, {126, "CAPSLOCK"}, {127, "MAX"},   {128, "?"},    {-1, "?"},
    };
    for (const auto& [code, name] : names) EXPECT_STREQ(key_name(code), name) << code;
    EXPECT_STREQ(button_name(0), "(B)");
    EXPECT_STREQ(button_name(3), "(A)");
    EXPECT_STREQ(button_name(4), "?");
}

// The accepted set is built from inclusive ranges and each code from -2 to 129 is compared with
// it, so a key wrongly taken fails just as one wrongly refused does.
TEST(KeyNames, TheQuestionTakesOnlyItsOwnKeys) {
    std::set<int> accepted;
    const std::pair<int, int> ranges[] = {{1, 9},   {12, 15}, {17, 36}, {42, 42}, {51, 56},   {61, 63},
                                          {68, 69}, {72, 74}, {82, 85}, {87, 89}, {92, 92}, {115, 120}};
    for (const auto& [first, last] : ranges)
        for (int k = first; k <= last; ++k) accepted.insert(k);
    for (int code = -2; code < 130; ++code)
        EXPECT_EQ(is_remappable_key(code), accepted.count(code) == 1) << key_name(code) << " (" << code << ")";
}

TEST_F(ControlRemap, TheGamepadQuestionTakesTheButtonHeldWithTheLastOneWinning) {
    struct Case {
        int row;
        std::initializer_list<const char*> held;
        int expected;  // the binding of the row afterwards
    };
    const Case cases[] = {{1, {"B"}, 0}, {0, {"X"}, 1}, {3, {"Y"}, 2}, {2, {"A"}, 3},
                          {1, {"L"}, DEFAULT_BUTTON_BINDINGS[1]}, {1, {"L", "A"}, 3}, {0, {"B", "A"}, 3}};
    for (const Case& c : cases) {
        // Set up again for each case, so that row 1 starts from its default binding. Otherwise L
        // alone, which is no answer, would be compared with the 0 that B left there in the first
        // case.
        SetUp();
        menu_row = c.row;
        hold(c.held);
        prompt_control_remap();
        release_all();
        EXPECT_EQ(button_bindings[c.row], c.expected) << "row " << c.row;
        EXPECT_EQ(prompt_flag, 0);
        TearDown();
    }
}

TEST_F(ControlRemap, TheKeyQuestionWaitsForAKeyItTakesAndEscCancels) {
    joystick_input = 0;
    menu_row = 5;
    // The keys come once the question's chime has played out and the
    // question has cleared its keys: one sent during the chime is lost.
    // Each next key comes once the question has looked again.
    ASSERT_TRUE(headless_run_script("voices 1\nquiet\ntap KEY_J 30\nquiet\ntap KEY_ENTER 30\nquiet\ntap KEY_M 30\n"));
    // The question blocks until a key is taken, so the script has to be started before it. A is 1,
    // which makes J 10, between the accepted ranges 1 to 9 and 12 to 15; M is 13 and ends the
    // wait.
    prompt_control_remap();
    EXPECT_EQ(key_bindings[5], KEY_M) << "J and ENTER are not taken";
    // The row still holds M from the first question, so a cancelled one must leave M and not the
    // default.
    ASSERT_TRUE(headless_run_script("voices 1\nquiet\ntap KEY_ESC 30\n"));
    prompt_control_remap();
    EXPECT_EQ(key_bindings[5], KEY_M);
}

TEST_F(ControlRemap, TheControlsPageAsksWithBAndShowsTheNewBinding) {
    // The B that opens the question still held: it is the answer.
    on_page(PAGE_CONTROLS, 2);
    run_frames(1, {"B"});
    EXPECT_EQ(button_bindings[2], 0);
    // One more frame with nothing held draws the page with the binding already changed.
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "(B)", 171, 83, 50));

    joystick_input = 0;
    on_page(PAGE_CONTROLS, 7);
    ASSERT_TRUE(headless_run_script("voices 2\nquiet\ntap KEY_LSHIFT 30\n"));
    run_frames(1, {"B"});
    EXPECT_EQ(key_bindings[7], KEY_LSHIFT);
    run_frames(1);
    // Key rows are 12 apart from 58, so row 7 is at 142.
    EXPECT_TRUE(shows_text(back_buffer, "LSHIFT", 171, 58 + 12 * 7, 50));

    on_page(PAGE_CONTROLS, CONTROLS_FLIPPED);
    joystick_input = 1;
    const int before = button_bindings[0];
    run_frames(1, {"B"});
    EXPECT_EQ(button_bindings[0], before) << "the flipped-controls row changes with left and right only";
}

}  // namespace
