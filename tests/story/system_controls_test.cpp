// What a frame of play does besides playing: the quit question, demos, the
// pause, the option toggles, the debug keys and the cheats.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/handheld_glue.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "shown_frames.h"
#include "story_fixture.h"
#include "support/headless_allegro.h"

namespace {

// These tests call handle_system_controls directly, without the story loop around it. No frame
// passes between calls, so a test that needs a certain strobe value sets it by hand.
class SystemControls : public StoryTest {
protected:
    void SetUp() override {
        // The base SetUp zeroes the whole npc table and strobe, so the values below must be
        // written after it.
        StoryTest::SetUp();
        npc[0].type = NPC_HERO;
        npc[0].active = 1;
        // Start pauses only at strobe 0. A nonzero value keeps tests that are not about the pause
        // clear of it.
        strobe = 5;
    }
    // One call with the inputs held (the pad shows them at the call's own poll).
    static void press_and_handle(std::initializer_list<const char*> inputs) {
        hold(inputs);
        handle_system_controls();
        // Letting go after the call makes the next press_and_handle a new press instead of a held
        // one.
        release_all();
    }
};

TEST_F(SystemControls, TheQuitQuestionIsAnsweredInEitherInputMode) {
    struct Case {
        const char* what;
        int joystick;
        const char* answer;
        int state;
        const char* message;
    };
    // The letter Y has two meanings: button Y answers no, while key Y answers yes. Button B also
    // works in keyboard mode. After a yes the question itself stays in message_line; a no replaces
    // it.
    const Case cases[] = {
        {"gamepad, B", 1, "B", STAGE_QUIT, "Quit current game?  (B) Yes or (Y) No?"},
        {"gamepad, Y", 1, "Y", STAGE_RUNNING, "PHEW! I thought you might be serious!"},
        {"keyboard mode, button B", 0, "B", STAGE_QUIT, "Quit current game?  (B) Yes or (Y) No?"},
        {"keyboard mode, key N", 0, "KEY_N", STAGE_RUNNING, "PHEW! I thought you might be serious!"},
        {"keyboard mode, key Y", 0, "KEY_Y", STAGE_QUIT, "Quit current game?  (B) Yes or (Y) No?"},
    };
    for (const Case& c : cases) {
        SetUp();
        joystick_input = c.joystick;
        // The answer comes while the question waits.
        ASSERT_TRUE(headless_run_script((std::string("voices 1\nrelease SELECT\npress ") + c.answer + "\n").c_str()));
        // Select opens the question, and the call returns only once it is answered. The script
        // therefore has to be queued beforehand, since the test cannot press anything while it
        // waits.
        hold({"SELECT"});
        handle_system_controls();
        release_all();
        EXPECT_EQ(stage_state, c.state) << c.what;
        EXPECT_STREQ(message_line, c.message) << c.what;
        TearDown();
    }
}

TEST_F(SystemControls, InADemoBEndsItAtOnceAndSelectAsksNothing) {
    demo_state = 1;
    // Select is tried first because B ends the demo, after which an unchanged stage_state could no
    // longer be shown.
    press_and_handle({"SELECT"});
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    EXPECT_STREQ(message_line, "");
    press_and_handle({"B"});
    EXPECT_EQ(stage_state, STAGE_QUIT);
    EXPECT_STREQ(message_line, "");
}

TEST_F(SystemControls, ThePauseStartsOnlyWhenTheStrobeIsZero) {
    strobe = 3;
    press_and_handle({"START"});
    EXPECT_EQ(count_rests(1200), 0);
    strobe = 0;
    // Fills the buffer with one known colour, so that any darkening shows at the single pixel read
    // below.
    clear_to_color(back_buffer, 200);
    // Start still held after the pause's 1.2 seconds ends it at once.
    press_and_handle({"START"});
    EXPECT_EQ(count_rests(1200), 1);
    EXPECT_NE(getpixel(back_buffer, 100, 100), 200) << "the last frame darkened";
}

// The press that ends a pause does not pause again, however long it is
// held; the next press does.
TEST_F(SystemControls, TheStartThatEndsAPauseMustBeLetGoBeforeTheNextPause) {
    handle_system_controls();  // a frame without Start, whatever came before
    strobe = 0;
    // Uses hold instead of press_and_handle, because Start has to stay down over several calls.
    hold({"START"});
    handle_system_controls();
    EXPECT_EQ(count_rests(1200), 1) << "paused, and ended by the Start still held";
    // The strobe was set to 0 above and the test does not raise it, so it is the held Start, not
    // the strobe, that should prevent another pause.
    for (int frame = 0; frame < 3; ++frame) handle_system_controls();
    EXPECT_EQ(count_rests(1200), 1) << "Start held on: play goes on";
    release_all();
    // A call has to see Start up before the next press counts as new; releasing it between calls
    // would not be noticed.
    handle_system_controls();
    press_and_handle({"START"});
    EXPECT_EQ(count_rests(1200), 2) << "a new press pauses";
    // The memory of a held Start outlives the test, so one last call without it leaves the next
    // test a clean start.
    handle_system_controls();
}

TEST_F(SystemControls, F2SetsTheScreenModeOnlyOnce) {
    press_and_handle({"KEY_F2"});
    press_and_handle({"KEY_F2"});
    // SetUp arms the reset with 1 and the first press uses it up, so the second finds 0 and does
    // nothing.
    EXPECT_EQ(recorder.set_screen_mode_calls, 1);
    EXPECT_EQ(screen_reset_armed, 0);
}

TEST_F(SystemControls, OptionVolumesLeftAtZeroPlayAsOff) {
    effects_volume = 0;
    // Values above the range are cut to its top, 300 to 255, while 160 lies inside it and stays as
    // it is.
    ambience_volume = 300;
    music_volume = 160;
    handle_system_controls();
    EXPECT_EQ(effects_volume, VOLUME_OFF);
    EXPECT_EQ(ambience_volume, 255);
    EXPECT_EQ(music_volume, 160);
}

TEST_F(SystemControls, TheStatusBarCyclesEveryFrameForTheCadetAndSlowlyForTheHero) {
    status_bar_mode = STATUS_BAR_NONE;
    npc[0].type = NPC_CADET;
    const int order[] = {STATUS_BAR_LEFT, STATUS_BAR_RIGHT, STATUS_BAR_NONE, STATUS_BAR_LEFT};
    for (int expected : order) {
        press_and_handle({"R", "UP"});
        EXPECT_EQ(status_bar_mode, expected);
    }
    // The cadet's four changes made no 200 ms rest, whereas the hero's single change below makes
    // one. That rest is what slows the cycling while the buttons are held.
    EXPECT_EQ(count_rests(200), 0);
    npc[0].type = NPC_HERO;
    press_and_handle({"R", "UP"});
    EXPECT_EQ(count_rests(200), 1);
    press_and_handle({"KEY_OPENBRACE"});
    EXPECT_EQ(status_bar_mode, STATUS_BAR_LEFT);
}

TEST_F(SystemControls, LTogglesTheJitterAndTheGammaAndChangesTheSpeed) {
    press_and_handle({"L", "DOWN"});
    EXPECT_EQ(screen_jitter, 0);
    EXPECT_STREQ(message_line, "Explosion Effect - Screen Jitter OFF");
    press_and_handle({"L", "UP"});
    EXPECT_EQ(gamma_on, 1);
    EXPECT_STREQ(message_line, "GAMMA CORRECTION Enabled.");
    press_and_handle({"L", "LEFT"});
    EXPECT_EQ(game_speed_restriction, 25);
    EXPECT_EQ(speed_changed, 1);
    // Left adds 5 and Right takes 5 away. From 253 a full step would give 258, so the value stops
    // at 255; Right then brings it to 250.
    game_speed_restriction = 253;
    press_and_handle({"L", "LEFT"});
    EXPECT_EQ(game_speed_restriction, 255);
    press_and_handle({"L", "LEFT", "RIGHT"});
    EXPECT_EQ(game_speed_restriction, 255) << "both directions cancel out";
    press_and_handle({"L", "RIGHT"});
    EXPECT_EQ(game_speed_restriction, 250);
    handle_system_controls();
    EXPECT_EQ(speed_changed, 0) << "only for the frame of the change";
}

TEST_F(SystemControls, TheScannerKeysNeedTheScanner) {
    press_and_handle({"R", "RIGHT"});
    EXPECT_STREQ(message_line, "IMAGE SCANNER needed for Map Display.");
    EXPECT_EQ(map_view, 0);
    press_and_handle({"R", "LEFT"});
    EXPECT_STREQ(message_line, "IMAGE SCANNER needed for AMMO Tracking.");
    npc[0].has_scanner = 1;
    press_and_handle({"R", "RIGHT"});
    EXPECT_EQ(map_view, 1);
    EXPECT_STREQ(message_line, "IMAGE SCANNER Map Display ON.");
    press_and_handle({"R", "LEFT"});
    EXPECT_EQ(ammo_tracking, 1);
    // User maps do not ask for the scanner. Tracking is still on from the press above, so this
    // press switches it off and gives the reset message even with has_scanner at 0.
    game_mode = GAME_MODE_USER_MAP;
    npc[0].has_scanner = 0;
    press_and_handle({"R", "LEFT"});
    EXPECT_STREQ(message_line, "Camera Focus Reset.");
}

TEST_F(SystemControls, AmmoTrackingFollowsTheFlyingProjectileInTheHighestSlot) {
    ammo_tracking = 1;
    // Each row is slot, type and active. Slot 120 holds an enemy bullet and slot 90 a grenade that
    // is not active, so neither counts. Of the remaining slots 40 and 70, the higher one wins.
    const int projectiles[][3] = {{40, NPC_BULLET, 1}, {70, NPC_ROCKET, 50}, {90, NPC_GRENADE, 0},
                                  {120, NPC_ENEMY_BULLET, 50}};
    for (const auto& p : projectiles) {
        npc[p[0]].type = p[1];
        npc[p[0]].active = p[2];
    }
    handle_system_controls();
    EXPECT_EQ(camera_focus, 70);
    // Slot 120 stays active, so the return to 0 also shows that an enemy bullet does not hold the
    // camera.
    npc[70].active = 0;
    npc[40].active = 0;
    handle_system_controls();
    EXPECT_EQ(camera_focus, 0) << "back to the player when nothing flies and nothing explodes";
}

TEST_F(SystemControls, DebugModeMovesTheCameraBetweenRecordsInUseAndStepsThePlotPath) {
    press_and_handle({"KEY_ALT", "KEY_ALTGR", "KEY_P"});
    ASSERT_EQ(debug_mode, 1);
    EXPECT_EQ(status_bar_mode, STATUS_BAR_NONE);
    // Only record 3 is in use beyond the player. The focus still moves one record at a time and
    // stops on the unused 1 and 2 because 3 lies ahead; from 3 it finds nothing near enough and
    // goes back to the player.
    npc[3].active = 1;
    struct Step {
        const char* key;
        int focus;
        const char* message;
    };
    const Step steps[] = {
        {"KEY_RIGHT", 1, "NPC Camera Focus changed (Next NPC)..."},
        {"KEY_RIGHT", 2, "NPC Camera Focus changed (Next NPC)..."},
        {"KEY_RIGHT", 3, "NPC Camera Focus changed (Next NPC)..."},
        {"KEY_LEFT", 2, "NPC Camera Focus changed (Previous NPC)..."},
        {"KEY_RIGHT", 3, "NPC Camera Focus changed (Next NPC)..."},
        {"KEY_RIGHT", 0, "NPC Camera Focus OFF (Player CAM)..."},  // nothing in use in 4 to 8
    };
    for (const Step& s : steps) {
        press_and_handle({"KEY_LSHIFT", s.key});
        EXPECT_EQ(camera_focus, s.focus) << s.key;
        EXPECT_STREQ(message_line, s.message);
    }
    // Three presses go once round the paths, so the plot path is back at A, where SetUp put it.
    const char* paths[] = {"Plot Path ==> B", "Plot Path ==> C", "Plot Path ==> A"};
    for (const char* p : paths) {
        press_and_handle({"KEY_COMMA"});
        EXPECT_STREQ(message_line, p);
    }
    EXPECT_EQ(plot_path, PLOT_PATH_A);
    press_and_handle({"KEY_SPACE"});
    EXPECT_EQ(debug_mode, 0);
    EXPECT_EQ(status_bar_mode, STATUS_BAR_RIGHT);
}

TEST_F(SystemControls, CheatsNeedShiftAndCostTheScore) {
    struct Case {
        // An initializer_list does not own its elements. The arrays behind these live as long as
        // cases does, so a Case copied out of the table must not outlive it.
        std::initializer_list<const char*> keys;
        int stage_number, score_before, cheat_before;
        int cheat_after, score_after;
        const char* message;
    };
    // Enabling or disabling a cheat brings scores of 57, 900 and 44 down to 10, while -4 and 0 end
    // at 0. Nothing is charged when the keys have no effect: without Shift, for the level skip on
    // stage 0, or when god mode is already on.
    const Case cases[] = {
        {{"KEY_LSHIFT", "KEY_H", "KEY_Q"}, 3, 57, 0, CHEAT_GOD_MODE, 10, "GOD MODE Cheat Enabled... Boy you're weak!"},
        {{"KEY_H", "KEY_Q"}, 3, 57, 0, CHEAT_NONE, 57, ""},
        {{"KEY_RSHIFT", "KEY_B", "KEY_R", "KEY_T"}, 3, 0, 0, CHEAT_INFINITE_AMMO, 0,
         "INFINITE AMMO Cheat Enabled... Boy you're pathetic!"},
        {{"KEY_LSHIFT", "KEY_F", "KEY_M", "KEY_W"}, 3, -4, 0, CHEAT_CLIPPING, 0,
         "CLIPPING MODE Cheat Enabled... Don't fly off the map now!"},
        {{"KEY_LSHIFT", "KEY_P", "KEY_W", "KEY_B"}, 3, 900, 0, CHEAT_LEVEL_SKIP, 10, "LEVEL SKIP Cheat Enabled...Tsk, Tsk!"},
        {{"KEY_LSHIFT", "KEY_P", "KEY_W", "KEY_B"}, 0, 900, 0, CHEAT_NONE, 900, ""},
        {{"KEY_LSHIFT", "KEY_H", "KEY_Q"}, 3, 57, CHEAT_GOD_MODE, CHEAT_GOD_MODE, 57, ""},
        {{"KEY_SPACE"}, 3, 44, CHEAT_CLIPPING, CHEAT_NONE, 10, "Cheat Disabled... Now play like a man!"},
        {{"KEY_SPACE"}, 3, 0, CHEAT_GOD_MODE, CHEAT_NONE, 0, "Cheat Disabled... Now play like a man!"},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        score = c.score_before;
        cheat_mode = c.cheat_before;
        press_and_handle(c.keys);
        EXPECT_EQ(cheat_mode, c.cheat_after) << c.message;
        EXPECT_EQ(score, c.score_after) << c.message;
        EXPECT_STREQ(message_line, c.message);
        TearDown();
    }
    // Clears the cheat and the npc table left by the last case. The matching TearDown is the one
    // googletest runs after the body.
    SetUp();
    press_and_handle({"KEY_LSHIFT", "KEY_B", "KEY_R", "KEY_T"});
    EXPECT_EQ(npc[0].has_xgun, 1) << "the X-gun comes with infinite ammunition";
}

TEST_F(SystemControls, TheVolumeButtonsSayWhatTheyDo) {
    // SetUp does not touch master_volume, so the test has to restore it for the tests that follow.
    const int master = master_volume;
    struct Case {
        const char* button;
        int master_level;
        const char* message;
    };
    // At the ends of the range the message names the limit, 0 for off and 255 for maximum; in
    // between, at 40, it names the direction.
    const Case cases[] = {{"VOLDOWN", 0, "SOUND Volume OFF"}, {"VOLDOWN", 40, "SOUND Volume DOWN"},
                          {"VOLUP", 255, "SOUND Volume at MAX"}, {"VOLUP", 40, "SOUND Volume UP"}};
    for (const Case& c : cases) {
        master_volume = c.master_level;
        hold({c.button});
        poll_joystick();
        master_volume = c.master_level;  // the volume itself moves through its own events
        handle_system_controls();
        release_all();
        EXPECT_STREQ(message_line, c.message) << c.button << " at " << c.master_level;
    }
    master_volume = master;
}

// R and L open the manual; each poll of a page's wait answers it.
TEST_F(SystemControls, TheHelpManualPagesThroughItsNinePicturesAgainAndAgainUntilLeft) {
    struct Case {
        const char* leave;
        int leave_on_page;  // counted from 0 over the wrap
    };
    // Page 10 lies past the wrap: after pages 0 to 8, 9 is the first picture again and 10 the
    // second. Page 2 leaves in the middle of the first round.
    const Case cases[] = {{"Y", 10}, {"KEY_ESC", 2}};
    for (const Case& c : cases) {
        SetUp();
        recorder.instant_fades = true;
        int polls_in_manual = 0;
        // The hook captures locals of this loop by reference, so it must be removed before they go
        // out of scope.
        recorder.before_poll = [&] {
            // Polls made before the manual is waiting must not count or release anything, or R and
            // L would be gone before they could open it.
            if (prompt_flag != 1) return;
            ++polls_in_manual;
            set_named_input("R", false);
            set_named_input("L", false);
            // Poll 1 answers page 0. With leave_on_page at 2, polls 1 and 2 press B to turn the
            // page and poll 3, on page 2, presses the leaving input instead.
            const bool leave = polls_in_manual > c.leave_on_page;
            set_named_input("B", !leave);
            set_named_input(c.leave, leave);
        };
        {
            ShownFrames shown;
            hold({"R", "L"});
            handle_system_controls();
            // Removed before release_all, which polls and would otherwise run the hook again.
            recorder.before_poll = nullptr;
            release_all();
            set_named_input("KEY_ESC", false);
            std::vector<ShownFrames::Test> pages;
            for (int k = 0; k <= c.leave_on_page; ++k) {
                const int n = GFX_HELP_FIRST_PAGE + k % 9;
                // n is captured by value because the test runs after this loop, when the variable
                // no longer exists.
                pages.push_back([n](BITMAP* b) { return shows_picture(b, n) && shows_picture(b, GFX_BUTTON_PROMPT, 295, 177); });
            }
            EXPECT_EQ(shown.first_missing(pages), -1) << c.leave;
            // Only a leave in the first round can be checked this way. After page 10 the next
            // picture has already been shown once, and the index here does not wrap.
            if (c.leave_on_page < 9) {
                EXPECT_EQ(shown.find([&c](BITMAP* b) { return shows_picture(b, GFX_HELP_FIRST_PAGE + c.leave_on_page + 1); }), -1)
                    << c.leave << " leaves on the page it was pressed on";
            }
        }
        EXPECT_EQ(prompt_flag, 0) << c.leave;
        EXPECT_EQ(stage_state, STAGE_RUNNING) << c.leave << ": play goes on";
        TearDown();
    }
}

}  // namespace
