// The real game in a desktop window under Xvfb: the handheld's screen scaled
// by a whole number, and menus at the display's pace.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/world/shared_files.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/xvfb.h"
#include "xvfb/screen_match.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

using Clock = std::chrono::steady_clock;

struct GameData {
    DATAFILE* gfx = nullptr;
    DATAFILE* pal = nullptr;
    GameData() {
        gfx = load_datafile_with_password((data_dir() + "/" + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON);
        pal = load_datafile_with_password((data_dir() + "/" + PALETTE_DATAFILE).c_str(), datafile_passwords::PALETTE);
    }
    ~GameData() {
        if (gfx) unload_datafile(gfx);
        if (pal) unload_datafile(pal);
    }
    const RGB* normal() const { return static_cast<const RGB*>(pal[PAL_NORMAL].dat); }
};

// The game on an X server of its own.
struct WindowedGame {
    XvfbServer x;
    std::string dir;
    int pid = -1;
    std::string window;

    explicit WindowedGame(const std::vector<std::string>& env) {
        dir = make_temp_dir("qx-desktop-");
        link_game_data(dir);
        std::vector<std::string> full = {"DISPLAY=" + x.display(), "QX_HEADLESS"};
        full.insert(full.end(), env.begin(), env.end());
        pid = start_program(program_path("game"), dir, full, dir + "/output");
    }
    ~WindowedGame() {
        if (pid > 0) wait_program(pid, 1);
        remove_tree(dir);
    }
    // Waits until the window shows the picture; false after `seconds`. When
    // given, `before` is when the last look that did not see it began: the
    // picture came on screen after that.
    bool shows(const std::vector<unsigned char>& expected, int seconds, Clock::time_point* before = nullptr) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        Clock::time_point look = Clock::now();
        while (Clock::now() < deadline) {
            if (window.empty()) window = x.find_window("game");
            if (!window.empty() && shows_now(x, window, expected)) {
                if (before) *before = look;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            look = Clock::now();
        }
        return false;
    }
};

TEST(DesktopWindow, ShowsTheHandheldsScreenScaledByAWholeNumber) {
    GameData data;
    ASSERT_TRUE(data.gfx && data.pal);
    // The menu stays for seconds, long enough to find in every window in turn.
    const std::vector<unsigned char> menu = main_menu_rgb(data.gfx, data.normal(), 0);
    const struct {
        const char* setting;
        int scale;
    } cases[] = {{nullptr, 3}, {"1", 1}, {"2", 2}, {"0", 3}, {"big", 3}};
    std::vector<std::unique_ptr<WindowedGame>> games;
    for (const auto& c : cases) {
        std::vector<std::string> env = {c.setting ? std::string("QX_WINDOW_SCALE=") + c.setting : "QX_WINDOW_SCALE"};
        games.push_back(std::make_unique<WindowedGame>(env));
    }
    for (size_t k = 0; k < games.size(); ++k) {
        SCOPED_TRACE(cases[k].setting ? cases[k].setting : "unset");
        WindowedGame& g = *games[k];
        ASSERT_TRUE(g.shows(menu, 150)) << "the menu, at one screen pixel per block of the window";
        // The sound has started by now: where no sound card answers, ALSA's
        // search for one leaves no lines on the terminal.
        const std::vector<unsigned char> said = read_bytes(g.dir + "/output");
        EXPECT_EQ(std::string(said.begin(), said.end()).find("ALSA lib"), std::string::npos)
            << std::string(said.begin(), said.end());
        int w = 0, h = 0;
        const std::vector<unsigned char> raw = g.x.capture_window(g.window, w, h);
        const int s = cases[k].scale;
        EXPECT_EQ(w, 320 * s);
        EXPECT_EQ(h, 240 * s);
        if (w != 320 * s || h != 240 * s) continue;
        // Every pixel of the window is its screen pixel's colour.
        size_t off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
                const size_t top_left =
                    (static_cast<size_t>(y - y % s) * static_cast<size_t>(w) + static_cast<size_t>(x - x % s)) * 3;
                for (size_t c = 0; c < 3; ++c) off += raw[at + c] != raw[top_left + c];
            }
        EXPECT_EQ(off, 0u);
    }
}

TEST(DesktopWindow, TheMenuKeepsTheDisplaysPace) {
    GameData data;
    ASSERT_TRUE(data.gfx && data.pal);
    // One game left alone on its menu, one that is tapped through it.
    WindowedGame idle({});
    WindowedGame tapped({});
    const std::vector<unsigned char> menu = main_menu_rgb(data.gfx, data.normal(), 0);
    Clock::time_point menu_shown;
    ASSERT_TRUE(idle.shows(menu, 120, &menu_shown)) << "the menu never showed";

    // A tap of up to 150 ms moves the selection one row down: the menu
    // takes a move only 13 frames after the one before (or after it opened),
    // so a tap that comes sooner is not taken and is made again, and only a
    // key that a loaded machine held on past those frames moves it twice.
    ASSERT_TRUE(tapped.shows(menu, 60)) << "the menu never showed";
    const MainMenuRows rows(data.gfx, data.normal());
    for (int hold_ms : {150, 60, 120}) {
        SCOPED_TRACE(hold_ms);
        const int from = rows.other_than(tapped.x, tapped.window, -1, TAP_SHOWS_S);
        ASSERT_GE(from, 0) << "the main page before the tap";
        int next = -1;
        for (int tries = 0; tries < 4 && next < 0; ++tries) {
            press_key(tapped.x, tapped.window, "Down", hold_ms);
            next = rows.other_than(tapped.x, tapped.window, from, TAP_SHOWS_S);
        }
        ASSERT_GE(next, 0) << "the selection never moved";
        const int moved = (next - from + MAIN_MENU_ROWS) % MAIN_MENU_ROWS;
        EXPECT_TRUE(moved == 1 || moved == 2) << "from row " << from << " to " << next;
    }

    // 500 frames of an idle menu before the attract mode takes it away: at
    // most 60 a second, so at least 8 seconds.
    double menu_seconds = 0;
    while (Clock::now() - menu_shown < std::chrono::seconds(60)) {
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = idle.x.capture(idle.window, w, h);
        if (likeness(shot, menu) < 0.9) {
            menu_seconds = std::chrono::duration<double>(Clock::now() - menu_shown).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(menu_seconds, 8.0) << "the attract mode came after " << menu_seconds << " s";
    EXPECT_LT(menu_seconds, 30.0) << "the attract mode never came";
}

}  // namespace
