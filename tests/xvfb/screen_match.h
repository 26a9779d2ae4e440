#pragma once
// What the game's window should show, in the colours X shows it, and how
// close a screenshot comes to it.

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "game/world/file_words.h"
#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "support/program_run.h"
#include "support/xvfb.h"

// A 320 x 200 picture stretched over the 320 x 240 window, in the colours of
// the palette as X shows them.
inline std::vector<unsigned char> expected_rgb(BITMAP* picture, const RGB* pal) {
    BITMAP* shown = create_bitmap_ex(8, 320, 240);
    stretch_blit(picture, shown, 0, 0, picture->w, picture->h, 0, 0, 320, 240);
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const RGB& c = pal[getpixel(shown, x, y)];
            for (int v : {c.r, c.g, c.b}) rgb.push_back(static_cast<unsigned char>(v * 255 / 63));
        }
    destroy_bitmap(shown);
    return rgb;
}

// A "user.map" in `dir` for the City tile set: a floor on row 21 from column
// 8 to the one before `floor_end`, and a player's start above it at each of
// `starts`. False when the file cannot be written.
inline bool write_floor_map(const std::string& dir, int floor_end, std::initializer_list<int> starts) {
    static unsigned char cells[MAP_ROWS][MAP_COLS];
    std::memset(cells, TILE_EMPTY, sizeof cells);
    for (int c = 8; c < floor_end; ++c) cells[21][c] = '0';
    for (int c : starts) cells[20][c] = 'P';
    unsigned char word[FILE_WORD_SIZE];
    encode_file_word(1, word);
    std::FILE* f = std::fopen((dir + "/" + USER_MAP_FILE).c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(word, 1, sizeof word, f) == sizeof word &&
                         std::fwrite(cells, 1, sizeof cells, f) == sizeof cells;
    return std::fclose(f) == 0 && written;
}

// The game's graphics and palettes from the generated data, and frames drawn
// with them as the window shows them.
struct GamePictures {
    DATAFILE* gfx = nullptr;
    DATAFILE* pal = nullptr;
    const RGB* normal = nullptr;
    GamePictures()
        : gfx(load_datafile_with_password((data_dir() + "/" + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON)),
          pal(load_datafile_with_password((data_dir() + "/" + PALETTE_DATAFILE).c_str(), datafile_passwords::PALETTE)),
          normal(pal ? static_cast<const RGB*>(pal[PAL_NORMAL].dat) : nullptr) {}
    ~GamePictures() {
        if (gfx) unload_datafile(gfx);
        if (pal) unload_datafile(pal);
    }
    GamePictures(const GamePictures&) = delete;
    GamePictures& operator=(const GamePictures&) = delete;
    bool loaded() const { return gfx && normal; }
    BITMAP* entry(int n) const { return static_cast<BITMAP*>(gfx[n].dat); }

    // A frame drawn into a black back buffer by `draw`, as the window shows it.
    template <typename Draw>
    std::vector<unsigned char> frame(Draw draw) const {
        BITMAP* back = create_bitmap_ex(8, 320, 200);
        clear_bitmap(back);
        draw(back);
        std::vector<unsigned char> rgb = expected_rgb(back, normal);
        destroy_bitmap(back);
        return rgb;
    }
    // The message strip at the bottom of the play screen with a text on it.
    std::vector<unsigned char> message(const char* text) const {
        return frame([&](BITMAP* b) {
            draw_sprite(b, entry(GFX_STATUS_STRIP), 0, 188);
            textout_ex(b, font, text, 5, 191, 149, -1);
        });
    }
};

// Share of pixels within a small distance of the expected colour, in the
// rows from `first_row` to the one before `end_row` of a 320-pixel-wide image.
inline double likeness(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int first_row = 0,
                       int end_row = 240) {
    if (a.size() != b.size() || a.empty()) return 0;
    const size_t from = static_cast<size_t>(first_row) * 320 * 3;
    const size_t to = std::min(a.size(), static_cast<size_t>(end_row) * 320 * 3);
    if (from >= to) return 0;
    size_t close = 0;
    for (size_t i = from; i < to; i += 3) {
        bool near = true;
        for (size_t k = 0; k < 3; ++k) near = near && std::abs(int{a[i + k]} - int{b[i + k]}) <= 6;
        if (near) ++close;
    }
    return static_cast<double>(close) / static_cast<double>((to - from) / 3);
}

// Taps a key the way a player does: down long enough for a few frames to see
// it, and short of the menu's repeat (13 frames).
inline void press_key(const XvfbServer& x, const std::string& window, const std::string& key_name, int hold_ms = 60) {
    x.key_down(window, key_name);
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
    x.key_up(window, key_name);
}

// Whether the window shows the expected picture now (likeness above
// `threshold`). Only the rows from `first_row` to before `end_row` are
// compared when given.
inline bool shows_now(const XvfbServer& x, const std::string& window, const std::vector<unsigned char>& expected,
                      double threshold = 0.97, int first_row = 0, int end_row = 240) {
    int w = 0, h = 0;
    const std::vector<unsigned char> shot = x.capture(window, w, h);
    return w == 320 && h == 240 && likeness(shot, expected, first_row, end_row) > threshold;
}

// Waits until the window shows the expected picture; false after `seconds`.
inline bool wait_until_shown(const XvfbServer& x, const std::string& window, const std::vector<unsigned char>& expected,
                             int seconds, double threshold = 0.97, int first_row = 0, int end_row = 240) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (shows_now(x, window, expected, threshold, first_row, end_row)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Holds a key until the window shows the expected picture, as a player holds
// a button until the screen answers: a press the game was not looking for
// yet is not lost, however slow the machine. False after `seconds`.
inline bool hold_key_until_shown(const XvfbServer& x, const std::string& window, const std::string& key_name,
                                 const std::vector<unsigned char>& expected, int seconds, double threshold = 0.97,
                                 int first_row = 0, int end_row = 240) {
    x.key_down(window, key_name);
    const bool shown = wait_until_shown(x, window, expected, seconds, threshold, first_row, end_row);
    x.key_up(window, key_name);
    return shown;
}

// Holds a key until the window no longer shows `before` (a fade that begins
// is enough); false after `seconds`.
inline bool hold_key_until_left(const XvfbServer& x, const std::string& window, const std::string& key_name,
                                const std::vector<unsigned char>& before, int seconds) {
    x.key_down(window, key_name);
    bool left = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!left && std::chrono::steady_clock::now() < deadline) {
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = x.capture(window, w, h);
        left = shot.empty() || likeness(shot, before) < 0.97;
        if (!left) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    x.key_up(window, key_name);
    return left;
}

// Taps a key until the window no longer shows `before`, looking for
// `seconds` after each tap: for a key that, held on, would act again on what
// comes next. False after `tries` taps.
inline bool tap_until_left(const XvfbServer& x, const std::string& window, const std::string& key_name,
                           const std::vector<unsigned char>& before, int tries, int seconds, int hold_ms = 150) {
    for (int t = 0; t < tries; ++t) {
        press_key(x, window, key_name, hold_ms);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int w = 0, h = 0;
            const std::vector<unsigned char> shot = x.capture(window, w, h);
            if (shot.empty() || likeness(shot, before) < 0.97) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return false;
}

// Taps a key until the window shows the expected picture, looking for
// `seconds` after each tap; false after `tries` taps.
inline bool tap_until_shown(const XvfbServer& x, const std::string& window, const std::string& key_name,
                            const std::vector<unsigned char>& expected, int tries, int seconds, int hold_ms = 150) {
    for (int t = 0; t < tries; ++t) {
        press_key(x, window, key_name, hold_ms);
        if (wait_until_shown(x, window, expected, seconds)) return true;
    }
    return false;
}

// A page of the title menu as the menu draws it: its hint line, its labels
// and the frame of the selected row (none when x2 is below x1).
struct MenuRect {
    int x1, y1, x2, y2;
};
inline BITMAP* menu_picture(DATAFILE* gfx, const char* hint, int labels, MenuRect selected) {
    const auto entry = [gfx](int n) { return static_cast<BITMAP*>(gfx[n].dat); };
    BITMAP* back = create_bitmap_ex(8, 320, 200);
    clear_bitmap(back);
    draw_sprite(back, entry(GFX_TITLE), 0, 0);
    draw_sprite(back, entry(GFX_MENU_STRIP), 0, 175);
    textprintf_centre_ex(back, font, 164, 14, 255, -1, "%s", hint);
    textprintf_centre_ex(back, font, 160, 176, 255, 0, "Full Release v1.21GP");
    draw_sprite(back, entry(GFX_BADGE), 251, 167);
    draw_sprite(back, entry(labels), 90, 24);
    if (selected.x2 >= selected.x1) rect(back, selected.x1, selected.y1, selected.x2, selected.y2, 255);
    return back;
}

inline std::vector<unsigned char> menu_rgb(DATAFILE* gfx, const RGB* pal, const char* hint, int labels,
                                           MenuRect selected) {
    BITMAP* b = menu_picture(gfx, hint, labels, selected);
    std::vector<unsigned char> rgb = expected_rgb(b, pal);
    destroy_bitmap(b);
    return rgb;
}

// The main page with a row selected.
inline std::vector<unsigned char> main_menu_rgb(DATAFILE* gfx, const RGB* pal, int row = 0) {
    const MenuRect rows[5] = {
        {107, 47, 222, 65}, {107, 69, 222, 88}, {107, 92, 222, 110}, {107, 113, 222, 132}, {107, 134, 222, 152}};
    return menu_rgb(gfx, pal, "Press UP, DOWN and B to select", GFX_MAIN_MENU_LABELS, rows[row]);
}

// The menu's taps last as long as a tap can that moves one row, so that a
// busy game's frame sees them.
constexpr int MENU_TAP_MS = 150;

// The rows of a menu page differ only in the frame round the selected one.
constexpr double SAME_ROW = 0.998;
constexpr int MAIN_MENU_ROWS = 5;
constexpr int QUIT_ROW = 4;
// How long a tap is given to show. The menu takes a move only 13 frames
// after the one before, and a short tap may fall between two frames of a
// busy game: a tap may not be taken and must be made again, but never while
// one that was taken has not yet shown. A look may also catch the window
// half drawn, so a tap counts as taken only when the next row shows whole.
constexpr int TAP_SHOWS_S = 3;

// The main page's rows as the window shows each selected.
struct MainMenuRows {
    std::vector<std::vector<unsigned char>> rgb;
    MainMenuRows(DATAFILE* gfx, const RGB* pal) {
        for (int r = 0; r < MAIN_MENU_ROWS; ++r) rgb.push_back(main_menu_rgb(gfx, pal, r));
    }
    // The row the window shows selected now, -1 when it shows none whole.
    int shown(const XvfbServer& x, const std::string& window) const {
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = x.capture(window, w, h);
        if (w != 320 || h != 240) return -1;
        for (int r = 0; r < MAIN_MENU_ROWS; ++r)
            if (likeness(shot, rgb[static_cast<size_t>(r)]) > SAME_ROW) return r;
        return -1;
    }
    // Waits until the window shows a row other than `from` selected (any
    // row for -1); answers it, or -1 after `seconds`.
    int other_than(const XvfbServer& x, const std::string& window, int from, int seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            const int r = shown(x, window);
            if (r >= 0 && r != from) return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
};

// Taps `key_name` until the main page shows `row` selected, each tap made
// good by looking at the screen.
inline bool tap_to_main_menu_row(const XvfbServer& x, const std::string& window, DATAFILE* gfx, const RGB* pal,
                                 const char* key_name, int row) {
    const MainMenuRows rows(gfx, pal);
    for (int taps = 0; taps < 16; ++taps) {
        // The page, whole, with some row selected.
        const int from = rows.other_than(x, window, -1, 20);
        if (from < 0) return false;
        if (from == row) return true;
        press_key(x, window, key_name, MENU_TAP_MS);
        rows.other_than(x, window, from, TAP_SHOWS_S);
    }
    return false;
}

// The quit page of the main menu.
inline std::vector<unsigned char> quit_page_rgb(DATAFILE* gfx, const RGB* pal) {
    return menu_rgb(gfx, pal, "B to quit / Y to cancel", GFX_QUIT_LABELS, {0, 0, -1, -1});
}

// B on the quit row until the quit page shows; short, since B held on would
// also answer the page, and made again only while the quit row stays.
inline bool open_quit_page(const XvfbServer& x, const std::string& window, DATAFILE* gfx, const RGB* pal) {
    const std::vector<unsigned char> quit_page = quit_page_rgb(gfx, pal);
    const MainMenuRows rows(gfx, pal);
    for (int tries = 0; tries < 4; ++tries) {
        if (shows_now(x, window, quit_page)) return true;
        press_key(x, window, "Return", MENU_TAP_MS);
        if (wait_until_shown(x, window, quit_page, TAP_SHOWS_S)) return true;
        // Taken but slow to show, or not taken: two looks tell them apart.
        if (rows.shown(x, window) != QUIT_ROW && rows.shown(x, window) != QUIT_ROW)
            return wait_until_shown(x, window, quit_page, 10);
    }
    return false;
}

// From the main page: Quit, and yes. A tap the game missed, or saw twice, is
// made good by looking at the screen after each one; Escape first holds back
// the attract mode.
inline bool quit_from_main_menu(const XvfbServer& x, const std::string& window, DATAFILE* gfx, const RGB* pal) {
    press_key(x, window, "Escape");
    const bool on_page = tap_to_main_menu_row(x, window, gfx, pal, "Up", 4) && open_quit_page(x, window, gfx, pal);
    const std::vector<unsigned char> quit_page = quit_page_rgb(gfx, pal);
    if (!on_page) return false;
    // Yes, held until the game has left the page.
    return hold_key_until_left(x, window, "Return", quit_page, 30);
}
