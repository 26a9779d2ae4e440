// Two people at one keyboard take the real game into a co-operative
// session, switch it to the table-top layout in their options menu, play
// and end it, on an X server, with keys, watching the window.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// Where a pixel of a 320 x 200 picture lies on the 320 x 240 window: the
// whole back buffer stretched over it (every layout but the table-top), or
// one player's own view turned in the table-top layout, unscaled.
enum class Placed { Stretched, TableTopPlayer1, TableTopPlayer2 };

// The window's picture of a 320 x 200 one: pixels with no place stay 0.
BITMAP* placed(BITMAP* picture, Placed where) {
    BITMAP* out = create_bitmap_ex(8, 320, 240);
    clear_bitmap(out);
    if (where == Placed::Stretched) {
        stretch_blit(picture, out, 0, 0, 320, 200, 0, 0, 320, 240);
        return out;
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Player 1 turned a quarter clockwise on the left, player 2 anticlockwise on the right.
            const int wx = where == Placed::TableTopPlayer1 ? 200 - y : 119 + y;
            const int wy = where == Placed::TableTopPlayer1 ? x : 239 - x;
            if (wx >= 0 && wx < 320 && wy >= 0 && wy < 240) putpixel(out, wx, wy, getpixel(picture, x, y));
        }
    return out;
}

// Whether every pixel of a text's ink, printed at (tx, ty) of a view or of
// the back buffer and placed on the window, shows in its colour.
bool text_shows(const std::vector<unsigned char>& shot, const RGB* pal, const char* text, int tx, int ty, int colour,
                Placed where = Placed::Stretched, bool centred = false) {
    if (shot.size() != 320u * 240u * 3u) return false;
    BITMAP* ink = create_bitmap_ex(8, 320, 200);
    clear_bitmap(ink);
    if (centred)
        textprintf_centre_ex(ink, font, tx, ty, 1, -1, "%s", text);
    else
        textout_ex(ink, font, text, tx, ty, 1, -1);
    BITMAP* shown = placed(ink, where);
    const RGB& c = pal[colour];
    const int want[3] = {c.r * 255 / 63, c.g * 255 / 63, c.b * 255 / 63};
    bool all = true;
    int seen = 0;
    for (int y = 0; y < 240 && all; ++y)
        for (int x = 0; x < 320 && all; ++x) {
            if (getpixel(shown, x, y) == 0) continue;
            const size_t at = (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 3;
            for (int k = 0; k < 3; ++k) all = all && std::abs(int{shot[at + static_cast<size_t>(k)]} - want[k]) <= 6;
            ++seen;
        }
    destroy_bitmap(shown);
    destroy_bitmap(ink);
    return all && seen > 0;
}

std::vector<unsigned char> shot_of(const XvfbServer& x, const std::string& window) {
    int w = 0, h = 0;
    std::vector<unsigned char> shot = x.capture(window, w, h);
    return w == 320 && h == 240 ? shot : std::vector<unsigned char>{};
}

using ShotTest = std::function<bool(const std::vector<unsigned char>&)>;

// Waits until the window passes the test and answers the picture that
// passed; empty after `seconds`.
std::vector<unsigned char> shot_passing(const XvfbServer& x, const std::string& window, int seconds,
                                        const ShotTest& test) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<unsigned char> shot = shot_of(x, window);
        if (test(shot)) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Waits until the window passes the test; false after `seconds`.
bool wait_for(const XvfbServer& x, const std::string& window, int seconds, const ShotTest& test) {
    return !shot_passing(x, window, seconds, test).empty();
}

// R, L, Select, Start and the stick pressed in: W, Q, Tab, Backspace, Insert.
const char* const MENU_KEYS[] = {"w", "q", "Tab", "BackSpace", "Insert"};

bool open_options_menu(const XvfbServer& x, const std::string& window, const RGB* pal) {
    for (const char* k : MENU_KEYS) x.key_down(window, k);
    const bool open = wait_for(x, window, 10, [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "Multi-Player", 160, 34, 166, Placed::Stretched, true);
    });
    for (const char* k : MENU_KEYS) x.key_up(window, k);
    return open;
}

// Taps a key until the window shows what it should: a tap the menu missed
// (it reads the keys every 120 ms) or saw twice is made good.
bool tap_until(const XvfbServer& x, const std::string& window, const char* key_name, int tries, const ShotTest& test,
               int hold_ms = 100) {
    for (int k = 0; k < tries; ++k) {
        if (test(shot_of(x, window))) return true;
        press_key(x, window, key_name, hold_ms);
        if (wait_for(x, window, 1, test)) return true;
    }
    return false;
}

TEST(TwoPlayerWindow, TwoPlayersAtOneKeyboardPlayTheTableTopLayout) {
    XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const GamePictures pictures;
    ASSERT_TRUE(pictures.loaded());
    DATAFILE* const gfx = pictures.gfx;
    const RGB* const pal = pictures.normal;
    const auto message = [&](const char* text) {
        return [text, pal](const std::vector<unsigned char>& s) { return text_shows(s, pal, text, 5, 191, 149); };
    };

    const ScopedTempDir folder("qx-two-player-window-");
    const std::string& dir = folder.path();
    link_game_data(dir);
    ASSERT_TRUE(write_floor_map(dir, 60, {10, 14})) << "the user map";
    StartedProgram game(program_path("game"), dir, {"DISPLAY=" + x.display(), "QX_HEADLESS"}, dir + "/output");
    const std::string window = x.wait_for_window("game");
    ASSERT_FALSE(window.empty()) << "no window named \"game\"";

    ASSERT_TRUE(wait_until_shown(x, window, main_menu_rgb(gfx, pal), 90)) << "the menu never showed";
    press_key(x, window, "Escape");  // holds back the attract mode
    const std::vector<unsigned char> on_user_map = main_menu_rgb(gfx, pal, 2);
    ASSERT_TRUE(tap_to_main_menu_row(x, window, gfx, pal, "Down", 2)) << "the user-map row";
    // B, tapped until the menu fades (held on it would answer the question).
    ASSERT_TRUE(tap_until_left(x, window, "Return", on_user_map, 3, 4)) << "the menu never took the user map";
    const bool asked = wait_for(x, window, 20, message("Multi-Player Session: (B)Yes or (Y)No?"));
    ASSERT_TRUE(asked) << "the first question";
    press_key(x, window, "x", 150);  // B: two players
    ASSERT_TRUE(wait_for(x, window, 20, message("Game Mode: (B) Co-op or (Y) Deathmatch?"))) << "the game mode";
    press_key(x, window, "c", 150);  // co-operative
    ASSERT_TRUE(wait_for(x, window, 20, [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "Player 1", 4, 6, 255) && text_shows(s, pal, "Player 2", 164, 6, 255);
    })) << "both players' status bars, side by side";

    ASSERT_TRUE(open_options_menu(x, window, pal)) << "the options menu";
    const auto on_table_top = [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "Screen Type:  Table-Top Mode", 160, 64, 255, Placed::Stretched, true);
    };
    // Left from the standard layout wraps round to the table-top.
    EXPECT_TRUE(tap_until(x, window, "Left", 12, on_table_top)) << "the table-top layout chosen";
    const auto table_top_bars = [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "Player 1", 4, 44, 255, Placed::TableTopPlayer1) &&
               text_shows(s, pal, "Player 2", 172, 44, 255, Placed::TableTopPlayer2);
    };
    // Y, tapped until play resumes in the new layout.
    EXPECT_TRUE(tap_until(x, window, "s", 4, table_top_bars, 150)) << "play again, in the table-top layout";

    // Both walk: player 1 on the arrows, player 2 on X (its right), until a
    // frame of the walk shows both bars turned toward the centre line.
    x.key_down(window, "Right");
    x.key_down(window, "x");
    const std::vector<unsigned char> shot = shot_passing(x, window, 10, table_top_bars);
    x.key_up(window, "Right");
    x.key_up(window, "x");
    ASSERT_FALSE(shot.empty()) << "each player's bar in their own view, turned toward the centre line";
    // The divider down the middle, over all 240 lines of the unscaled frame.
    const RGB& divider = pal[1];
    for (int y : {0, 60, 120, 180, 239}) {
        const size_t at = (static_cast<size_t>(y) * 320 + 160) * 3;
        EXPECT_NEAR(shot[at], divider.r * 255 / 63, 6) << "the divider, line " << y;
        EXPECT_NEAR(shot[at + 2], divider.b * 255 / 63, 6) << "the divider, line " << y;
    }

    // The end: the menu's last row, B, and B again.
    ASSERT_TRUE(open_options_menu(x, window, pal)) << "the options menu over the table-top frame";
    // Enough taps to go round the ten rows twice, whatever a busy machine makes of them.
    EXPECT_TRUE(tap_until(x, window, "Up", 20, [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "Quit Current Game", 160, 154, 255, Placed::Stretched, true);
    })) << "the quit row";
    // B on it asks first without the answers; a press the menu missed is made good.
    EXPECT_TRUE(tap_until(x, window, "Return", 4, message("End session and tally up?"), 300)) << "the question";
    EXPECT_TRUE(wait_for(x, window, 10, message("End session and tally up? (B)Yes,(Y)No?"))) << "its answers";
    press_key(x, window, "Return", 300);
    const auto summary = [&](const std::vector<unsigned char>& s) {
        return text_shows(s, pal, "'CO-OP' SUMMARY:", 14, 50, 255) &&
               text_shows(s, pal, "Stage Aborted.", 14, 168, 224);
    };
    EXPECT_TRUE(wait_for(x, window, 20, summary)) << "the co-operative summary";
    // B, tapped until the summary is gone (held on it would act on the menu);
    // the summary takes its answer once its chime has sounded.
    bool left = false;
    for (int tries = 0; tries < 4 && !left; ++tries) {
        press_key(x, window, "Return", 150);
        left = wait_for(x, window, 3, [&](const std::vector<unsigned char>& s) { return !s.empty() && !summary(s); });
    }
    EXPECT_TRUE(left) << "the summary left";
    // The menu again, on its user-map row; down to its quit row and quit.
    EXPECT_TRUE(wait_until_shown(x, window, on_user_map, 30, SAME_ROW)) << "the menu again";
    const bool on_row = tap_to_main_menu_row(x, window, gfx, pal, "Down", 4);
    EXPECT_TRUE(on_row) << "the quit row";
    const bool on_page = on_row && open_quit_page(x, window, gfx, pal);
    EXPECT_TRUE(on_page) << "the quit page never showed";
    // Yes, held until the game has left the page.
    EXPECT_TRUE(on_page && hold_key_until_left(x, window, "Return", quit_page_rgb(gfx, pal), 30))
        << "the quit page stayed";
    EXPECT_EQ(game.wait(60), 0) << "the game did not end by itself";
}

}  // namespace
