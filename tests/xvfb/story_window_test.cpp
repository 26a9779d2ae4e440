// A player takes the real game from its title into stage 1 and back to the
// menu, on an X server, with keys, watching the window.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/world/shared_files.h"
#include "screen_match.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/xvfb.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int STRIP_FIRST_ROW = 226;  // the message strip, as stretched over 240 rows

TEST(StoryWindow, FromTheTitleIntoStageOneAndBackToTheMenu) {
    XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const GamePictures p;
    ASSERT_TRUE(p.loaded());

    const std::vector<unsigned char> menu = main_menu_rgb(p.gfx, p.normal);
    const std::vector<unsigned char> last_prologue_page = p.frame([&](BITMAP* b) {
        draw_sprite(b, p.entry(GFX_PROLOGUE_LAST), 0, 0);
        draw_sprite(b, p.entry(GFX_BUTTON_PROMPT), 295, 177);
    });
    const std::vector<unsigned char> title_card = p.frame([&](BITMAP* b) {
        textprintf_centre_ex(b, font, 160, 98, 255, 0, "Stage 1: Escape From The Lab");
        textprintf_centre_ex(b, font, 160, 110, 221, 0, "Using Bookmark Slot 1...");
    });
    const std::vector<unsigned char> opening = p.message("You wake up in a LAB CELL! Good luck.");
    const std::vector<unsigned char> question = p.message("Quit current game?  (B) Yes or (Y) No?");
    const std::vector<unsigned char> title = p.frame([&](BITMAP* b) { draw_sprite(b, p.entry(GFX_TITLE), 0, 0); });

    const ScopedTempDir folder("qx-story-");
    const std::string& dir = folder.path();
    link_game_data(dir);
    StartedProgram game(program_path("game"), dir, {"DISPLAY=" + x.display(), "QX_HEADLESS"}, dir + "/output");
    const std::string window = x.wait_for_window("game");
    ASSERT_FALSE(window.empty()) << "no window named \"game\"";

    ASSERT_TRUE(wait_until_shown(x, window, menu, 90)) << "the menu never showed";
    press_key(x, window, "Escape");  // holds back the attract mode
    // New game, tapped until the menu fades (held on it would answer the
    // prologue's question), and no to the full intro (N held until the last
    // prologue page).
    ASSERT_TRUE(tap_until_left(x, window, "Return", menu, 3, 4)) << "the menu never took the new game";
    x.key_down(window, "n");
    // Exactly: the prologue's pages may differ in little more than a word.
    const bool saw_prologue = wait_until_shown(x, window, last_prologue_page, 30, 0.99995);
    x.key_up(window, "n");
    EXPECT_TRUE(saw_prologue) << "the last prologue page with its button prompt";
    EXPECT_TRUE(hold_key_until_shown(x, window, "Return", title_card, 15, 0.99, 100, 150)) << "the stage's title card";
    EXPECT_TRUE(wait_until_shown(x, window, opening, 15, 0.97, STRIP_FIRST_ROW)) << "play with its opening message";

    // Select, held until the quit question shows; then yes, tapped until the
    // title shows (held on it could start a game from the menu).
    EXPECT_TRUE(hold_key_until_shown(x, window, "Tab", question, 10, 0.97, STRIP_FIRST_ROW)) << "the quit question";
    EXPECT_TRUE(tap_until_shown(x, window, "Return", title, 3, 6)) << "the title after the game";
    EXPECT_TRUE(wait_until_shown(x, window, menu, 15)) << "the menu again";
    EXPECT_TRUE(quit_from_main_menu(x, window, p.gfx, p.normal)) << "the quit page never showed";
    EXPECT_EQ(game.wait(60), 0) << "the game did not end by itself";
}

}  // namespace
