// The two-player system controls and options menu: the combination that
// opens it, each row's change with its wrap and pause, the selection's wrap,
// and the question that ends the session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/handheld_glue.h"
#include "game/flow/multiplayer_options.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "shown_frames.h"
#include "two_player_fixture.h"

namespace {

using Inputs = std::vector<const char*>;
// The eight inputs that open the menu when held together. The system controls test also holds them
// without START and expects no menu.
const Inputs COMBINATION = {"R", "L", "SELECT", "START", "UP", "DOWN", "LEFT", "RIGHT"};

constexpr int FIRST_ROW_Y = 64;
constexpr int SELECTED = 255;
constexpr int UNSELECTED = 194;

// Rows are ten pixels apart and eight of those are searched, over the full width: row 3 covers y
// 94 to 101. One pixel of the colour is enough.
bool row_has_colour(BITMAP* frame, int row, int colour) {
    for (int y = FIRST_ROW_Y + 10 * row; y < FIRST_ROW_Y + 10 * row + 8; ++y)
        for (int x = 0; x < 320; ++x)
            if (getpixel(frame, x, y) == colour) return true;
    return false;
}

// The row drawn as selected in a shown frame of the menu, or -1.
int selected_row(BITMAP* frame) {
    for (int row = 0; row < OPTIONS_ROWS; ++row)
        if (row_has_colour(frame, row, SELECTED)) return row;
    return -1;
}

// Drives the menu by scripted polls. The script has to be in place before the menu runs, because
// the call returns only once the menu has been closed.
class MultiplayerOptions : public TwoPlayerTest {
protected:
    // The menu with these inputs at its passes' polls, then Y to resume.
    static void run_menu(std::vector<Inputs> passes) {
        // The closing Y is a pass of its own, so n scripted inputs make n + 1 passes, and the
        // expected pauses and frames below count it.
        passes.push_back({"Y"});
        inputs_per_poll(std::move(passes));
        run_multiplayer_options_menu();
    }
    // Down to `row`, then `input` on it.
    static void change(int row, const char* input) {
        // Relies on the menu opening with row 0 selected. Row 2 with RIGHT becomes the passes
        // DOWN, DOWN, RIGHT and then the Y of run_menu.
        std::vector<Inputs> passes(static_cast<size_t>(row), Inputs{"DOWN"});
        passes.push_back({input});
        run_menu(passes);
    }
};

// Runs one change per case, starting from a value at or near a limit, and compares the setting,
// the full list of pauses and the message line. The lambdas read the globals when called, so
// `value` sees the state after the menu has closed.
TEST_F(MultiplayerOptions, EachRowChangesItsSettingWithItsWrapAndPause) {
    struct Case {
        const char* what;
        int row;
        std::function<void()> before;
        const char* input;
        std::function<int()> value;
        int expected;
        int pause;
        const char* message;
    };
    const auto screen = [] { return screen_type; };
    const auto controls = [] { return control_type; };
    const auto p1 = [] { return npc[0].type; };
    const auto p2 = [] { return npc[1].type; };
    const auto speed = [] { return game_speed_restriction; };
    const auto volume = [] { return master_volume; };
    const auto gamma = [] { return gamma_on; };
    const auto map = [] { return map_view; };
    const auto bar = [] { return status_bar_mode; };
    const Case cases[] = {
        {"layout right past table-top", 0, [] { screen_type = 3; }, "RIGHT", screen, 0, 120, ""},
        {"layout left past standard", 0, [] { screen_type = 0; }, "LEFT", screen, 3, 120, ""},
        {"controls right past the last", 1, [] { control_type = 5; }, "RIGHT", controls, 0, 120, ""},
        {"controls left past the first", 1, [] { control_type = 0; }, "LEFT", controls, 5, 120, ""},
        {"player 1 right past the martian", 2, [] { npc[0].type = NPC_MARTIAN; }, "RIGHT", p1, NPC_HERO, 120,
         "Player(s) NPC TYPE changed..."},
        {"player 1 left past the hero", 2, [] {}, "LEFT", p1, NPC_MARTIAN, 120, "Player(s) NPC TYPE changed..."},
        {"player 2 right", 3, [] { npc[1].type = NPC_SOLDIER; }, "RIGHT", p2, NPC_POLICE, 120,
         "Player(s) NPC TYPE changed..."},
        {"speed up by one", 4, [] { game_speed_restriction = 20; }, "RIGHT", speed, 21, 12, ""},
        {"speed stops at 255", 4, [] { game_speed_restriction = 255; }, "RIGHT", speed, 255, 12, ""},
        {"speed stops at 0", 4, [] { game_speed_restriction = 0; }, "LEFT", speed, 0, 12, ""},
        {"volume down by one", 5, [] { master_volume = 16; }, "LEFT", volume, 15, 12, ""},
        {"volume stops at 255", 5, [] { master_volume = 255; }, "RIGHT", volume, 255, 12, ""},
        {"gamma on", 6, [] { gamma_on = 0; }, "RIGHT", gamma, 1, 160, "GAMMA CORRECTION Enabled."},
        {"gamma off", 6, [] { gamma_on = 1; }, "LEFT", gamma, 0, 160, "GAMMA CORRECTION Disabled."},
        {"map view off", 7, [] { map_view = 1; }, "LEFT", map, 0, 160, "Map Display OFF."},
        {"map view on", 7, [] { map_view = 0; }, "RIGHT", map, 1, 160, "Map Display ON."},
        {"status bar right past health", 8, [] { status_bar_mode = 2; }, "RIGHT", bar, 0, 160, ""},
        {"status bar left past off", 8, [] { status_bar_mode = 0; }, "LEFT", bar, 2, 160, ""},
        {"quit row: right changes nothing", 9, [] {}, "RIGHT", screen, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh set-up besides the one gtest makes for the test. `before` has to
        // follow it, since SetUp writes several of the same settings.
        SetUp();
        c.before();
        // A health unlike the 80 that a type reset gives, so that the checks below can tell the
        // player who was reset from the one who was not.
        npc[0].health = npc[1].health = 3;
        change(c.row, c.input);
        EXPECT_EQ(c.value(), c.expected) << c.what;
        // The expected pauses in order: 80 on opening, 120 for each DOWN, 120 for the changing
        // pass, the change's own pause, and 120 for the closing Y. "Speed up by one" on row 4
        // gives 80, five times 120, 12, 120.
        std::vector<unsigned int> rests = {80};
        for (int pass = 0; pass < c.row; ++pass) rests.push_back(120);
        rests.push_back(120);
        // A case with pause 0 expects no extra rest at all, not a rest of zero.
        if (c.pause) rests.push_back(static_cast<unsigned int>(c.pause));
        rests.push_back(120);
        EXPECT_EQ(recorder.rests, rests) << c.what << ": a pause after each pass and after the change";
        EXPECT_STREQ(message_line, c.message) << c.what;
        if (c.row == 2 || c.row == 3) {
            // Rows 2 and 3 belong to npc[0] and npc[1]. For row 2 the indices are 0 for the
            // changed player and 1 for the other; for row 3 they are 1 and 0.
            EXPECT_EQ(npc[c.row - 2].health, 80) << c.what << ": the new type is reset, healed";
            EXPECT_EQ(npc[3 - c.row].health, 3) << c.what << ": the other player is not";
        }
        TearDown();
    }
}

// Five inputs and the closing Y give six frames, each showing the selection before its own input
// acts: 0 at first, 9 and 8 after the two UPs, then 9, 0 and 1 after the DOWNs. Both wraps, 0 to 9
// and 9 to 0, are crossed.
TEST_F(MultiplayerOptions, TheSelectionWrapsBothWaysAndShowsInWhite) {
    ShownFrames shown;
    run_menu({{"UP"}, {"UP"}, {"DOWN"}, {"DOWN"}, {"DOWN"}});
    std::vector<int> rows;
    for (BITMAP* f : shown.frames) rows.push_back(selected_row(f));
    EXPECT_EQ(rows, (std::vector<int>{0, 9, 8, 9, 0, 1}));
    ASSERT_FALSE(shown.frames.empty());
    // Starts at row 1 because row 0 is the selected one in the first frame.
    for (int row = 1; row < OPTIONS_ROWS; ++row)
        EXPECT_TRUE(row_has_colour(shown.frames[0], row, UNSELECTED)) << "row " << row << " drawn unselected";
}

// The opposite directions of the combination act in the same pass and undo each other, so the
// layout stays 2 and the selection 0. The changes still pause: four passes and three times two
// layout changes make ten rests of 120.
TEST_F(MultiplayerOptions, TheCombinationStillHeldMovesNothingUntilYResumes) {
    ShownFrames shown;
    screen_type = 2;
    // Held before the menu starts, as they are when the combination has just opened it.
    for (const char* in : COMBINATION) headless_set_input(in, true);
    run_menu({COMBINATION, COMBINATION, COMBINATION});
    EXPECT_EQ(screen_type, 2) << "left and right cancel each other";
    std::vector<int> rows;
    for (BITMAP* f : shown.frames) rows.push_back(selected_row(f));
    EXPECT_EQ(rows, (std::vector<int>{0})) << "up and down in one pass: row 9 and back; every pass alike";
    EXPECT_EQ(count_rests(120), 4 + 3 * 2) << "four passes, and in three of them a change left and one right";
}

// Asks for the row texts directly, without running the menu. Values with no name of their own,
// such as layout 7 or a traffic type for player 2, must give an empty text.
TEST_F(MultiplayerOptions, RowTextsFollowTheirValuesAndAValueOutsideShowsNothing) {
    struct Case {
        int row;
        std::function<void()> set;
        const char* text;
    };
    const Case cases[] = {
        {0, [] { screen_type = 3; }, "Screen Type:  Table-Top Mode"},
        {0, [] { screen_type = 7; }, ""},
        {1, [] { control_type = 5; }, "Control Type:  Twister Mode (Seperate)"},
        {2, [] { npc[0].type = NPC_HERO; }, "Player 1 Type:  Zurorod Stalwark"},
        {3, [] { npc[1].type = NPC_CUSTODIAN; }, "Player 2 Type:  Custodian"},
        {3, [] { npc[1].type = NPC_TRAFFIC; }, ""},
        {4, [] { game_speed_restriction = 0; }, "Game Speed Restriction:  OFF"},
        {4, [] { game_speed_restriction = 37; }, "Game Speed Restriction:  37"},
        {5, [] { master_volume = 255; }, "Sound Volume:  MAX"},
        {6, [] { gamma_on = 1; }, "Gamma Correction:  ON"},
        {7, [] { map_view = 0; }, "Map View:  OFF"},
        {8, [] { status_bar_mode = 2; }, "Status Bar:  HEALTH"},
        {8, [] { status_bar_mode = 3; }, ""},
        {9, [] {}, "Quit Current Game"},
    };
    for (const Case& c : cases) {
        // No set-up between cases is needed, as each sets the value its row reads; the last row's
        // text is fixed.
        c.set();
        char buffer[64];
        EXPECT_STREQ(multiplayer_options_row_text(c.row, buffer, sizeof buffer), c.text) << c.row;
    }
}

// The two modes word the question differently. The pad's Y means no, while the keyboard's Y key
// means yes. After a yes the message line still holds the question; after a no it holds the reply.
// The empty poll after B lets go of the button that chose the row before the answer is held.
TEST_F(MultiplayerOptions, TheQuitQuestionEndsTheSessionOnlyOnYes) {
    struct Case {
        const char* what;
        int mode;
        const char* answer;
        int state;
        const char* message;
    };
    const Case cases[] = {
        {"deathmatch, B", GAME_MODE_DEATHMATCH, "B", STAGE_QUIT, "End fight to see who won? (B)Yes,(Y)No?"},
        {"deathmatch, Y", GAME_MODE_DEATHMATCH, "Y", STAGE_RUNNING, "Still some left-over aggression?"},
        {"co-operative, key Y", GAME_MODE_COOPERATIVE, "KEY_Y", STAGE_QUIT, "End session and tally up? (B)Yes,(Y)No?"},
        {"co-operative, Y", GAME_MODE_COOPERATIVE, "Y", STAGE_RUNNING, "Right! You're both in the ZONE!"},
    };
    for (const Case& c : cases) {
        SetUp();
        game_mode = c.mode;
        // Up to row 9, B there, then the answer at every poll of the question;
        // nothing after it: Y answering no also closes the menu.
        inputs_per_poll({{"UP"}, {"B"}, {}}, {c.answer});
        run_multiplayer_options_menu();
        EXPECT_EQ(stage_state, c.state) << c.what;
        EXPECT_STREQ(message_line, c.message) << c.what;
        // The flag must be back at 0 after either answer, so that no question is left open.
        EXPECT_EQ(prompt_flag, 0) << c.what;
        TearDown();
    }
}

// Calls the system controls once per case with the inputs held at their poll. The menu is
// recognised by its opening rest of 80, which it makes once: a count of 1 means it opened, 0 that
// it did not.
TEST_F(MultiplayerOptions, SystemControlsOpenTheMenuAndHandleTheKeys) {
    struct Case {
        const char* what;
        Inputs held;
        std::function<void()> before;
        std::function<bool()> check;
        const char* message;
    };
    const Case cases[] = {
        {"the combination opens the menu", COMBINATION, [] {}, [] { return count_rests(80) == 1; }, ""},
        {"one button short of it: no menu", {"R", "L", "SELECT", "UP", "DOWN", "LEFT", "RIGHT"}, [] {},
         [] { return count_rests(80) == 0; }, ""},
        {"F9 resets the camera", {"KEY_F9"}, [] { camera_focus = 7; }, [] { return camera_focus == 0; },
         "Camera Focus Reset."},
        {"debug mode on, the status bar left alone", {"KEY_ALT", "KEY_ALTGR", "KEY_P"}, [] {},
         [] { return debug_mode == 1 && status_bar_mode == 1; }, "Debug Mode ON."},
        {"debug mode off with space", {"KEY_SPACE"}, [] { debug_mode = 1; },
         [] { return debug_mode == 0 && status_bar_mode == 1; }, "Debug Mode OFF."},
        {"infinite ammunition: both players get the X-gun", {"KEY_LSHIFT", "KEY_B", "KEY_R", "KEY_T"},
         [] { score = 500; },
         [] { return cheat_mode == CHEAT_INFINITE_AMMO && npc[0].has_xgun == 1 && npc[1].has_xgun == 1 && score == 10; },
         "INFINITE AMMO Cheat Enabled... Boy you're pathetic!"},
        {"space ends the cheat", {"KEY_SPACE"}, [] { cheat_mode = CHEAT_GOD_MODE; debug_mode = 2; },
         [] { return cheat_mode == CHEAT_NONE; }, "Cheat Disabled... Now play like a man!"},
        {"volumes back in range", {}, [] { effects_volume = 0; music_volume = 400; },
         [] { return effects_volume == -1 && music_volume == 255; }, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // Runs after SetUp, which would otherwise overwrite prepared values. Checks that
        // status_bar_mode is 1 rely on SetUp having left it there.
        c.before();
        // The controls' own poll sees the keys; the menu, when it opens, gets Y.
        inputs_per_poll({c.held}, {"Y"});
        handle_system_controls_multiplayer();
        EXPECT_TRUE(c.check()) << c.what;
        EXPECT_STREQ(message_line, c.message) << c.what;
        TearDown();
    }
}

}  // namespace
