// The real game on an X server, seen the way a player sees it.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "game/world/shared_files.h"
#include "support/headless_allegro.h"
#include "screen_match.h"
#include "support/program_run.h"
#include "support/xvfb.h"

namespace {

// Initialised at namespace scope, so the call runs before main and before any test body touches a
// bitmap.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// A file that can't be opened gives an empty string, so a failure message built from it still
// prints.
std::string read_text(const std::string& file) {
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

TEST(GameWindow, ShowsTheLogoAndTheTitleInItsWindow) {
    XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const GamePictures pictures;
    ASSERT_TRUE(pictures.loaded());
    DATAFILE* const gfx = pictures.gfx;
    const RGB* const normal = pictures.normal;
    const std::vector<unsigned char> logo = expected_rgb(static_cast<BITMAP*>(gfx[GFX_LOGO].dat), normal);
    // The depth is fixed at 8 bits to suit the palette lookup. A new bitmap holds leftover memory
    // and draw_sprite skips transparent pixels, so it must be cleared before the title and then
    // the labels go on top.
    BITMAP* back = create_bitmap_ex(8, 320, 200);
    clear_bitmap(back);
    draw_sprite(back, static_cast<BITMAP*>(gfx[GFX_TITLE].dat), 0, 0);
    draw_sprite(back, static_cast<BITMAP*>(gfx[GFX_MAIN_MENU_LABELS].dat), 90, 24);
    const std::vector<unsigned char> title = expected_rgb(back, normal);
    destroy_bitmap(back);
    const std::vector<unsigned char> menu = main_menu_rgb(gfx, normal);

    // Declared after the X server and before the game, so on leaving the test the game object is
    // destroyed first, then the folder, then the server.
    const ScopedTempDir folder("qx-window-");
    const std::string& dir = folder.path();
    link_game_data(dir);
    StartedProgram game(program_path("game"), dir, {"DISPLAY=" + x.display(), "QX_HEADLESS"}, dir + "/output");
    bool saw_logo = false, saw_title = false;
    std::string window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!saw_title && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The search repeats each round until the window exists; after that its id is kept.
        if (window.empty()) window = x.find_window("game");
        if (window.empty()) continue;
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = x.capture(window, w, h);
        if (w != 320 || h != 240) continue;
        // Latched, because later shots no longer show the logo. The title needs no latch, since
        // the first match above 0.97 ends the loop.
        saw_logo = saw_logo || likeness(shot, logo) > 0.97;
        saw_title = likeness(shot, title) > 0.97;
    }
    EXPECT_FALSE(window.empty()) << "no window named \"game\"; the game said: " << read_text(dir + "/output");
    EXPECT_TRUE(saw_logo) << "the logo never showed in the window";
    EXPECT_TRUE(saw_title) << "the title never showed in the window";
    // The menu must be up before the quit steps below start from it.
    EXPECT_TRUE(wait_until_shown(x, window, menu, 30)) << "the menu never showed";
    EXPECT_TRUE(quit_from_main_menu(x, window, gfx, normal)) << "the quit page never showed";
    EXPECT_EQ(game.wait(60), 0) << "the game did not end by itself";
}

}  // namespace
