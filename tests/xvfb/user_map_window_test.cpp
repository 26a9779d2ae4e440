// A player takes the real game from its menu into a user map and back, on
// an X server, with keys, watching the window.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/world/file_words.h"
#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "screen_match.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/xvfb.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int STRIP_FIRST_ROW = 226;  // the message strip, as stretched over 240 rows

// Waits until every pixel of a text's ink, printed at (x, y) of the back
// buffer and stretched as the game stretches, shows in its colour: the
// text over whatever picture lies under it.
bool wait_until_text_shown(const XvfbServer& x, const std::string& window, const RGB* pal, const char* text, int tx,
                           int ty, int colour, int seconds) {
    BITMAP* back = create_bitmap_ex(8, 320, 200);
    BITMAP* shown = create_bitmap_ex(8, 320, 240);
    clear_bitmap(back);
    textout_ex(back, font, text, tx, ty, 1, -1);
    stretch_blit(back, shown, 0, 0, 320, 200, 0, 0, 320, 240);
    const RGB& c = pal[colour];
    const int want[3] = {c.r * 255 / 63, c.g * 255 / 63, c.b * 255 / 63};
    bool found = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!found && std::chrono::steady_clock::now() < deadline) {
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = x.capture(window, w, h);
        found = w == 320 && h == 240;
        for (int py = 0; py < 240 && found; ++py)
            for (int px = 0; px < 320 && found; ++px) {
                if (getpixel(shown, px, py) == 0) continue;
                const size_t at = (static_cast<size_t>(py) * 320 + static_cast<size_t>(px)) * 3;
                for (int k = 0; k < 3; ++k) found = found && std::abs(int{shot[at + static_cast<size_t>(k)]} - want[k]) <= 6;
            }
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    destroy_bitmap(back);
    destroy_bitmap(shown);
    return found;
}

TEST(UserMapWindow, FromTheMenuIntoAUserMapAndBack) {
    XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const GamePictures p;
    ASSERT_TRUE(p.loaded());

    const std::vector<unsigned char> menu = main_menu_rgb(p.gfx, p.normal);
    const std::vector<unsigned char> on_user_map = main_menu_rgb(p.gfx, p.normal, 2);
    const std::vector<unsigned char> card =
        p.frame([](BITMAP* b) { textprintf_centre_ex(b, font, 160, 98, 255, -1, "Entering User Level"); });
    const std::vector<unsigned char> question = p.message("Multi-Player Session: (B)Yes or (Y)No?");
    const std::vector<unsigned char> greeting = p.message("Enjoy your custom level!");
    const std::vector<unsigned char> quit_question = p.message("Quit custom map?  (B)Yes or (Y)No?");
    const std::vector<unsigned char> title = p.frame([&](BITMAP* b) { draw_sprite(b, p.entry(GFX_TITLE), 0, 0); });

    const ScopedTempDir folder("qx-user-window-");
    const std::string& dir = folder.path();
    link_game_data(dir);
    ASSERT_TRUE(write_floor_map(dir, 30, {10})) << "the user map";
    StartedProgram game(program_path("game"), dir, {"DISPLAY=" + x.display(), "QX_HEADLESS"}, dir + "/output");
    const std::string window = x.wait_for_window("game");
    ASSERT_FALSE(window.empty()) << "no window named \"game\"";

    ASSERT_TRUE(wait_until_shown(x, window, menu, 90)) << "the menu never showed";
    press_key(x, window, "Escape");  // holds back the attract mode
    // Down to the user-map row, each tap made good by looking at the screen.
    ASSERT_TRUE(tap_to_main_menu_row(x, window, p.gfx, p.normal, "Down", 2)) << "the user-map row";
    // Each press is held long enough for a busy machine, and made again while
    // the screen shows that it was not taken; none is made again where a
    // second press would answer the next question.
    const auto strip_shows = [&](const std::vector<unsigned char>& strip, int seconds) {
        return wait_until_shown(x, window, strip, seconds, 0.97, STRIP_FIRST_ROW);
    };
    // B, tapped until the menu fades (held on it would answer the question).
    ASSERT_TRUE(tap_until_left(x, window, "Return", on_user_map, 3, 4)) << "the menu never took the user map";
    EXPECT_TRUE(wait_until_shown(x, window, card, 15, 0.99, 100, 140)) << "the session's title card";
    EXPECT_TRUE(strip_shows(question, 15)) << "the question";
    bool playing = false;
    for (int tries = 0; tries < 4 && !playing; ++tries) {
        press_key(x, window, "s", 300);  // Y: one player (in play it only switches the weapon)
        playing = strip_shows(greeting, 8);
    }
    EXPECT_TRUE(playing) << "play with the greeting";
    bool asked = false;
    for (int tries = 0; tries < 4 && !asked; ++tries) {
        press_key(x, window, "Tab", 200);  // Select: the quit question
        asked = strip_shows(quit_question, 4);
    }
    EXPECT_TRUE(asked) << "the quit question";
    // B, pressed until the question is gone: it takes its answer once its
    // chime has sounded, and each press is given seconds to be taken.
    bool answered = false;
    for (int tries = 0; tries < 4 && !answered; ++tries) {
        press_key(x, window, "Return", 300);
        for (int second = 0; second < 5 && !answered; ++second) answered = !strip_shows(quit_question, 1);
    }
    EXPECT_TRUE(answered) << "the quit question answered";
    const auto aborted = [&](int seconds) {
        return wait_until_text_shown(x, window, p.normal, "Stage Aborted.", 14, 142, 224, seconds);
    };
    EXPECT_TRUE(aborted(20)) << "the summary of an aborted map";
    EXPECT_TRUE(wait_until_text_shown(x, window, p.normal, "CUSTOM MAP SUMMARY:", 14, 50, 255, 1));
    // B again, pressed until the summary is gone (a second press held on
    // would act on what follows); each press is given seconds to be taken.
    bool left = false;
    for (int tries = 0; tries < 4 && !left; ++tries) {
        press_key(x, window, "Return", 300);
        for (int second = 0; second < 5 && !left; ++second) left = !aborted(1);
    }
    EXPECT_TRUE(left) << "the summary left";
    EXPECT_TRUE(wait_until_shown(x, window, title, 20)) << "the title after the session";
    EXPECT_TRUE(wait_until_shown(x, window, on_user_map, 20, SAME_ROW)) << "the menu again, on its user-map row";
    // Down to the quit row and quit, each step made good by looking at the screen.
    const bool on_row = tap_to_main_menu_row(x, window, p.gfx, p.normal, "Down", 4);
    EXPECT_TRUE(on_row) << "the quit row";
    const std::vector<unsigned char> quit_page = quit_page_rgb(p.gfx, p.normal);
    const bool on_page = on_row && open_quit_page(x, window, p.gfx, p.normal);
    EXPECT_TRUE(on_page) << "the quit page never showed";
    // Yes, held until the game has left the page.
    EXPECT_TRUE(on_page && hold_key_until_left(x, window, "Return", quit_page, 30)) << "the quit page stayed";
    EXPECT_EQ(game.wait(60), 0) << "the game did not end by itself";
}

}  // namespace
