// The title menu, frame by frame: moving between rows and pages, changing
// the options, the attract timer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/flow/main_menu.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_codes.h"
#include "menu_fixture.h"

namespace {

using MenuFrame = MenuTest;

// Up from row 0 must land on the last row, and down from there on row 0. Rows count from 0, so the
// controls page has five with the gamepad and eight with the keyboard.
TEST_F(MenuFrame, UpAndDownWrapAroundTheRowsOfEachPage) {
    struct Case {
        int page, joystick, last_row;
    };
    const Case cases[] = {{PAGE_MAIN, 1, 4}, {PAGE_OPTIONS, 1, 6}, {PAGE_CONTROLS, 1, 4}, {PAGE_CONTROLS, 0, 7},
                          {PAGE_BOOKMARKS, 1, 2}};
    for (const Case& c : cases) {
        joystick_input = c.joystick;
        on_page(c.page, 0);
        run_frames(1, {"UP"});
        EXPECT_EQ(menu_row, c.last_row) << "page " << c.page;
        // The move up used the delay, so it is filled again by hand; on_page would also set the
        // row.
        menu_delay = MENU_DELAY_CHOICE + 1;
        run_frames(1, {"DOWN"});
        EXPECT_EQ(menu_row, 0) << "page " << c.page;
    }
    on_page(PAGE_QUIT, 0);
    run_frames(1, {"DOWN"});
    EXPECT_EQ(menu_row, 0) << "the quit page has no rows";
}

TEST_F(MenuFrame, AHeldMoveRepeatsAfterThirteenFramesAndNotWithAShoulderButton) {
    on_page(PAGE_MAIN, 0);
    // From a delay of 0 the first move needs the whole wait, so 40 frames hold three moves, from
    // row 0 to row 3.
    menu_delay = 0;
    run_frames(40, {"DOWN"});
    EXPECT_EQ(menu_row, 3) << "frames 13, 26 and 39";
    on_page(PAGE_MAIN, 0);
    // The delay is full here, so DOWN alone would move at once; a row still at 0 shows that L
    // blocks it.
    run_frames(20, {"DOWN", "L"});
    EXPECT_EQ(menu_row, 0);
}

// Volumes step on every frame while held, without the menu delay. From 160 one frame gives 155,
// and 31 more take off 31 * 5 = 155, giving 0. That is still shown as a number: OFF needs a value
// below 0, which one further step reaches.
TEST_F(MenuFrame, VolumesStepByFiveFromOffToMax) {
    on_page(PAGE_OPTIONS, OPTION_EFFECTS_VOLUME);
    run_frames(1, {"LEFT"});
    EXPECT_EQ(effects_volume, 155);
    run_frames(31, {"LEFT"});
    EXPECT_EQ(effects_volume, 0);
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "0", 172, 77, 50));
    run_frames(5, {"LEFT"});
    EXPECT_EQ(effects_volume, -5) << "once below 0 it goes no lower";
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "OFF", 172, 77, 50));

    on_page(PAGE_OPTIONS, OPTION_MUSIC_VOLUME);
    // From 160 it takes 19 frames to add 95 and reach 255; the other 51 must leave it there.
    run_frames(70, {"RIGHT"});
    EXPECT_EQ(music_volume, 255);
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "MAX", 172, 97, 50));
    EXPECT_EQ(ambience_volume, DEFAULT_VOLUME);
}

// The same waits hold for pad and keys: 20 / 5 = 4 flips, 26 / 13 = 2, 10 / 5 = 2 and 13 / 13 = 1.
TEST_F(MenuFrame, HoldingRightFlipsEveryFiveFramesAndLeftEveryThirteen) {
    struct Case {
        const char* input;
        int frames;
        int flips;
    };
    const Case cases[] = {{"RIGHT", 20, 4}, {"LEFT", 26, 2}, {"KEY_RIGHT", 10, 2}, {"KEY_LEFT", 13, 1}};
    for (const Case& c : cases) {
        on_page(PAGE_OPTIONS, OPTION_DIFFICULTY);
        menu_delay = 0;
        difficulty = DIFFICULTY_NORMAL;
        int flips = 0;
        // Held and polled by hand, since run_frames lets go at its end and the difficulty is
        // compared after each frame. Counting changes also catches an even number of flips, which
        // ends at the value it began with.
        hold({c.input});
        poll_joystick();
        for (int f = 0; f < c.frames; ++f) {
            const int before = difficulty;
            run_menu_frame();
            flips += difficulty != before;
        }
        release_all();
        EXPECT_EQ(flips, c.flips) << c.input;
    }
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, difficulty == DIFFICULTY_INSANE ? "INSANE" : "NORMAL", 176, 148,
                           difficulty == DIFFICULTY_INSANE ? 108 : 50));
}

TEST_F(MenuFrame, TheInputDeviceRowAndTheFlippedControls) {
    on_page(PAGE_OPTIONS, OPTION_INPUT_DEVICE);
    run_frames(1, {"LEFT"});
    EXPECT_EQ(joystick_input, 0);
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "USB JOYSTICK(S)", 107, 121, 50));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Press B to Re-map", 167, 161, 50));

    joystick_input = 1;
    on_page(PAGE_CONTROLS, CONTROLS_FLIPPED);
    run_frames(1, {"RIGHT"});
    EXPECT_EQ(flipped_controls, 1);
    run_frames(1);
    EXPECT_TRUE(shows_centred_text(back_buffer, "ON", 167, 140, 166));
    joystick_input = 0;
    on_page(PAGE_CONTROLS, CONTROLS_FLIPPED);
    run_frames(1, {"RIGHT"});
    EXPECT_EQ(flipped_controls, 1) << "the key page has no switch";
}

TEST_F(MenuFrame, BChoosesAndYGoesBack) {
    struct Case {
        const char* what;
        int page, row;
        const char* input;
        int expected_page, expected_row;
    };
    const Case cases[] = {
        {"bookmarks", PAGE_MAIN, MAIN_BOOKMARKS, "B", PAGE_BOOKMARKS, 0},
        {"options", PAGE_MAIN, MAIN_OPTIONS, "B", PAGE_OPTIONS, 0},
        {"quit", PAGE_MAIN, MAIN_QUIT, "B", PAGE_QUIT, MAIN_QUIT},
        {"controls", PAGE_OPTIONS, OPTION_INPUT_DEVICE, "B", PAGE_CONTROLS, 0},
        {"back from the controls", PAGE_CONTROLS, 6, "Y", PAGE_OPTIONS, OPTION_INPUT_DEVICE},
        {"back from the bookmarks", PAGE_BOOKMARKS, 2, "KEY_ESC", PAGE_MAIN, MAIN_BOOKMARKS},
        {"back from the quit page", PAGE_QUIT, 0, "Y", PAGE_MAIN, 0},
        {"no back from the main page", PAGE_MAIN, 2, "Y", PAGE_MAIN, 2},
    };
    for (const Case& c : cases) {
        on_page(c.page, c.row);
        // Slot and timer get values that no case expects, so that a reset shows: leaving the
        // bookmarks page brings the slot to 1, and going back takes the timer from 300 to 1.
        bookmark_slot = 3;
        cycles = 300;
        run_frames(1, {c.input});
        EXPECT_EQ(menu_page, c.expected_page) << c.what;
        EXPECT_EQ(menu_row, c.expected_row) << c.what;
        // The press restarts the delay even when it leads nowhere, as Y on the main page does.
        EXPECT_EQ(menu_delay, 0) << c.what;
        if (c.page == PAGE_BOOKMARKS) {
            EXPECT_EQ(bookmark_slot, 1) << c.what;
        }
        if (std::string(c.input) != "B") {
            EXPECT_EQ(cycles, 1) << c.what << ": going back restarts the attract timer";
        }
    }
}

TEST_F(MenuFrame, ChoicesWaitForTheMenuDelay) {
    on_page(PAGE_MAIN, MAIN_OPTIONS);
    // One short of the wait: the first B is refused, and its frame brings the delay up to the
    // limit for the second.
    menu_delay = MENU_DELAY_CHOICE - 1;
    run_frames(1, {"B"});
    EXPECT_EQ(menu_page, PAGE_MAIN);
    run_frames(1, {"B"});
    EXPECT_EQ(menu_page, PAGE_OPTIONS);
}

TEST_F(MenuFrame, TheQuitPageQuitsWithBAndCancelsWithN) {
    on_page(PAGE_QUIT, 0);
    run_frames(1, {"KEY_N"});
    EXPECT_EQ(menu_page, PAGE_MAIN);
    EXPECT_EQ(quit_requested, 0);
    on_page(PAGE_QUIT, 0);
    run_frames(1, {"B"});
    EXPECT_EQ(quit_requested, 1);
    // The request stays set once made, so it is cleared to make the second yes visible.
    quit_requested = 0;
    on_page(PAGE_QUIT, 0);
    run_frames(1, {"KEY_Y"});
    EXPECT_EQ(quit_requested, 1);
}

// The test's fresh folder holds no user map. B then leaves a delay of 100, not the 0 that follows
// other choices, and the page stays.
TEST_F(MenuFrame, AMissingUserMapIsReportedForTwoAndAHalfSeconds) {
    on_page(PAGE_MAIN, MAIN_USER_MAP);
    run_frames(1, {"B"});
    EXPECT_TRUE(shows_centred_text(back_buffer, "'USER.MAP' file not found!", 165, 161, 125));
    EXPECT_EQ(menu_delay, 100);
    EXPECT_EQ(menu_page, PAGE_MAIN);
}

TEST_F(MenuFrame, AUserMapStartsItsSessionAndComesBackToTheTitle) {
    // An empty map: the session is refused until (HOME), then the summary waits for B.
    std::FILE* f = std::fopen(USER_MAP_FILE, "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    on_page(PAGE_MAIN, MAIN_USER_MAP);
    cycles = 400;
    // Both inputs stay down for the whole session, which runs inside this one frame: START gets
    // past the refusal and B ends the summary. The timer going from 400 to 1 shows that it was
    // restarted.
    run_frames(1, {"B", "START"});
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(game_mode, GAME_MODE_STORY);
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    EXPECT_EQ(menu_page, PAGE_MAIN);
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(is_sfx_playing(SFX_MENU_MUSIC), 1) << "the menu music again";
}

TEST_F(MenuFrame, GammaAndGameSpeedOnTheMainAndOptionsPagesOnly) {
    on_page(PAGE_MAIN, 0);
    run_frames(1, {"L", "UP"});
    EXPECT_EQ(gamma_on, 1);
    EXPECT_EQ(std::memcmp(game_palette, pal_palette(PAL_GAMMA), sizeof game_palette), 0);
    EXPECT_TRUE(shows_centred_text(back_buffer, "GAMMA CORRECTION ON", 167, 161, 255));
    run_frames(1, {"L", "LEFT"});
    EXPECT_EQ(game_speed_restriction, DEFAULT_GAME_SPEED + 5);
    EXPECT_TRUE(shows_centred_text(back_buffer, "GAME SPEED restriction: 25", 167, 161, 255));
    // 253 + 5 would be 258, so the value has to stop at 255.
    game_speed_restriction = 253;
    run_frames(1, {"L", "LEFT"});
    EXPECT_EQ(game_speed_restriction, 255);
    EXPECT_TRUE(shows_centred_text(back_buffer, "GAME SPEED restriction at MAX", 167, 161, 255));

    // Gamma is on and the speed at its maximum, so the opposite directions are tried, where a
    // change would show.
    on_page(PAGE_BOOKMARKS, 0);
    run_frames(1, {"L", "DOWN"});
    EXPECT_EQ(gamma_on, 1);
    run_frames(1, {"L", "RIGHT"});
    EXPECT_EQ(game_speed_restriction, 255);
}

TEST_F(MenuFrame, JAndKChooseTheInputMode) {
    on_page(PAGE_MAIN, 0);
    run_frames(1, {"KEY_K"});
    EXPECT_EQ(joystick_input, 0);
    EXPECT_TRUE(shows_centred_text(back_buffer, "KEYBOARD MODE ON", 165, 158, 20));
    run_frames(1, {"KEY_J"});
    EXPECT_EQ(joystick_input, 1);
    EXPECT_TRUE(shows_centred_text(back_buffer, "JOYSTICK MODE ON", 165, 158, 20));
    on_page(PAGE_QUIT, 0);
    run_frames(1, {"KEY_K"});
    EXPECT_EQ(joystick_input, 1);
}

TEST_F(MenuFrame, TheAttractTimerShowsItsPicturesOnTheTitlePagesOnly) {
    struct Case {
        int page, cycles_before, expected_page;
    };
    // One frame takes 499 to 500, which opens the picture, and 1199 to 1200, which opens the
    // title. At the same counts the options and bookmarks pages stay, though the timer runs on.
    const Case cases[] = {{PAGE_MAIN, 499, PAGE_ATTRACT_PICTURE},
                          {PAGE_ATTRACT_PICTURE, 1199, PAGE_ATTRACT_TITLE},
                          {PAGE_ATTRACT_TITLE, 600, PAGE_ATTRACT_TITLE},
                          {PAGE_OPTIONS, 499, PAGE_OPTIONS},
                          {PAGE_BOOKMARKS, 1199, PAGE_BOOKMARKS}};
    for (const Case& c : cases) {
        on_page(c.page, 0);
        cycles = c.cycles_before;
        run_frames(1);
        EXPECT_EQ(menu_page, c.expected_page) << c.cycles_before;
        EXPECT_EQ(cycles, c.cycles_before + 1);
    }
    on_page(PAGE_MAIN, 0);
    cycles = 100;
    // 20 frames take 100 to 120, unlike going back, which restarts the count.
    run_frames(20, {"DOWN"});
    EXPECT_EQ(cycles, 120) << "moving between rows does not hold the timer";
}

TEST_F(MenuFrame, TheIntroComesBackAtTheEndOfTheAttractTimerOrWithRAndUp) {
    struct Case {
        const char* what;
        int page, cycles_before;
        bool r_and_up;
    };
    const Case cases[] = {{"the timer", PAGE_ATTRACT_TITLE, ATTRACT_INTRO_AT - 1, false},
                          {"R and up", PAGE_MAIN, 40, true}};
    for (const Case& c : cases) {
        SetUp();
        on_page(c.page, 0);
        cycles = c.cycles_before;
        if (c.r_and_up)
            run_frames(1, {"R", "UP"});
        else
            run_frames(1);
        EXPECT_EQ(menu_page, PAGE_MAIN) << c.what;
        // 0 and not 1: the frame that plays the intro leaves the timer at its start, where going
        // back or a user map leaves 1.
        EXPECT_EQ(cycles, 0) << c.what;
        EXPECT_EQ(demo_state, 0) << c.what;
        EXPECT_TRUE(is_sfx_playing(SFX_MENU_MUSIC)) << c.what << ": the menu music again";
        TearDown();
    }
}

TEST_F(MenuFrame, TheBookmarksPageShowsEachSlot) {
    // Slots count from 1 and rows from 0, so with only slot 2 written, row 0 is free and offers a
    // new game while row 1 offers to continue.
    write_bookmark(2, 7);
    on_page(PAGE_BOOKMARKS, 0);
    run_frames(1);
    EXPECT_TRUE(shows_centred_text(back_buffer, "- Free -", 165, 84, 145));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Level 7 Saved", 165, 113, 145));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Start A New Game?", 167, 161, 20));
    menu_row = 1;
    run_frames(1);
    EXPECT_TRUE(shows_centred_text(back_buffer, "Continue Game?", 167, 161, 20));
}

TEST_F(MenuFrame, TheOptionsPageShowsTheModeAndTheResolution) {
    on_page(PAGE_OPTIONS, OPTION_RESOLUTION);
    run_frames(1);
    EXPECT_TRUE(shows_text(back_buffer, "320x240", 165, 130, 100));
    EXPECT_TRUE(shows_text(back_buffer, "FULLSCREEN MODE", 105, 140, 100));
    EXPECT_TRUE(shows_text(back_buffer, "GP2X GAMEPAD", 120, 121, 50));
    // The arrows round the mode, only while its row is selected.
    const auto white_left_of_mode = [] {
        // Looks for colour 255 in a box 5 wide and 8 high that ends just left of x 105, where the
        // text starts, so the text itself cannot count.
        for (int y = 140; y < 148; ++y)
            for (int x = 100; x < 105; ++x)
                if (getpixel(back_buffer, x, y) == 255) return true;
        return false;
    };
    EXPECT_TRUE(white_left_of_mode());
    // The row is set directly, so only the selection changes before the next frame is drawn.
    menu_row = OPTION_APPLY;
    run_frames(1);
    EXPECT_FALSE(white_left_of_mode());
    EXPECT_TRUE(shows_centred_text(back_buffer, "Press B to Apply", 167, 161, 50));
}

}  // namespace
