// Every text of the title menu reads where the menu prints it: on each page
// with each row selected and each value shown, in the help overlays, the
// notices and the questions. Each text's ink is measured against the pixels
// around it in the picture that went to the screen.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/control_remap.h"
#include "game/flow/main_menu.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "menu_fixture.h"
#include "platform/headless/headless_system.h"
#include "support/readable_texts.h"

namespace {

class ReadableMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        texts = std::make_unique<ReadableTexts>(pal_palette(PAL_NORMAL), pal_palette(PAL_GAMMA));
    }
    void TearDown() override {
        texts.reset();
        MenuTest::TearDown();
    }
    // One frame of a page with a row selected, the inputs held.
    void frame_of(const std::string& name, int page, int row, std::initializer_list<const char*> inputs = {}) {
        texts->scene(name);
        on_page(page, row);
        run_frames(1, inputs);
    }
    // A question opened with `opening` and answered with `answer` once its
    // chime has played (the sounds up to the chime counted in `sounds`).
    void question(const std::string& name, const char* opening, const char* answer, int sounds = 1) {
        texts->scene(name);
        ASSERT_TRUE(headless_run_script(("voices " + std::to_string(sounds) + "\nrelease " + opening +
                                         "\nquiet\npress " + answer + "\nvoices 1\nrelease " + answer + "\n")
                                            .c_str()));
        run_frames(1, {opening});
    }
    std::unique_ptr<ReadableTexts> texts;
};

TEST_F(ReadableMenu, EveryPageWithEveryRowSelected) {
    struct Page {
        const char* name;
        int page, rows, joystick;
    };
    const Page pages[] = {{"main", PAGE_MAIN, 5, 1},       {"options", PAGE_OPTIONS, 7, 1},
                          {"gamepad", PAGE_CONTROLS, 5, 1}, {"keys", PAGE_CONTROLS, 8, 0},
                          {"quit", PAGE_QUIT, 1, 1},        {"bookmarks", PAGE_BOOKMARKS, 3, 1}};
    write_bookmark(2, 10);
    for (const Page& p : pages)
        for (int row = 0; row < p.rows; ++row) {
            joystick_input = p.joystick;
            frame_of(std::string(p.name) + " row " + std::to_string(row), p.page, row);
        }
    texts->expect_every_text_reads(26);
}

TEST_F(ReadableMenu, TheValuesAtTheirLongestAndEveryChoice) {
    // The options: every volume text, both devices, modes and difficulties.
    effects_volume = -1;
    ambience_volume = 255;
    music_volume = 100;
    joystick_input = 0;
    difficulty = DIFFICULTY_INSANE;
    menu_screen_mode = screen_mode = 1;
    frame_of("options: OFF, MAX, joystick, windowed, insane", PAGE_OPTIONS, OPTION_RESOLUTION);
    joystick_input = 1;
    difficulty = DIFFICULTY_NORMAL;
    menu_screen_mode = screen_mode = 2;
    frame_of("options: gamepad, full screen, normal", PAGE_OPTIONS, OPTION_RESOLUTION);
    // The controls: the flipped controls on, the longest names of keys.
    flipped_controls = 1;
    frame_of("gamepad: flipped", PAGE_CONTROLS, CONTROLS_FLIPPED);
    joystick_input = 0;
    const int longest[] = {KEY_BACKSPACE, KEY_MINUS_PAD, KEY_LCONTROL, KEY_ASTERISK};
    for (int k = 0; k < 4; ++k) key_bindings[k] = longest[k];
    frame_of("keys: the longest names", PAGE_CONTROLS, 0);
    texts->expect_every_text_reads(4);
}

TEST_F(ReadableMenu, TheHelpOverlaysAndTheNotices) {
    frame_of("left help", PAGE_MAIN, 0, {"L"});
    frame_of("right help", PAGE_MAIN, 0, {"R"});
    frame_of("gamma notice", PAGE_MAIN, 0, {"L", "UP"});
    frame_of("gamma notice again", PAGE_MAIN, 0, {"L", "UP"});
    frame_of("speed notice", PAGE_OPTIONS, 0, {"L", "LEFT"});
    frame_of("keyboard notice", PAGE_MAIN, 0, {"KEY_K"});
    frame_of("user map missing", PAGE_MAIN, MAIN_USER_MAP, {"B"});
    texts->expect_every_text_reads(6);
}

TEST_F(ReadableMenu, TheQuestionsAndTheirAnswers) {
    write_bookmark(1, 4);
    on_page(PAGE_OPTIONS, 0);
    question("save question", "Y", "A", 2);
    on_page(PAGE_BOOKMARKS, 0);
    question("copy question", "A", "X");
    on_page(PAGE_BOOKMARKS, 1);
    question("delete question", "X", "A");
    joystick_input = 1;
    on_page(PAGE_CONTROLS, 0);
    question("remap question", "B", "X", 2);
    texts->expect_every_text_reads(4);
}

}  // namespace
