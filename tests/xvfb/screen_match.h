#pragma once
// What the game's window should show, in the colours X shows it, and how
// close a screenshot comes to it.

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

// Waits until the window shows the expected picture (likeness above
// `threshold`); false after `seconds`.
// Only the rows from `first_row` to before `end_row` are compared when given.
inline bool wait_until_shown(const XvfbServer& x, const std::string& window, const std::vector<unsigned char>& expected,
                             int seconds, double threshold = 0.97, int first_row = 0, int end_row = 240) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int w = 0, h = 0;
        const std::vector<unsigned char> shot = x.capture(window, w, h);
        if (w == 320 && h == 240 && likeness(shot, expected, first_row, end_row) > threshold) return true;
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
    draw_sprite(back, entry(578), 0, 0);
    draw_sprite(back, entry(555), 0, 175);
    textprintf_centre_ex(back, font, 164, 14, 255, -1, "%s", hint);
    textprintf_centre_ex(back, font, 160, 176, 255, 0, "Full Release v1.21GP");
    draw_sprite(back, entry(580), 251, 167);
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
    return menu_rgb(gfx, pal, "Press UP, DOWN and B to select", 573, rows[row]);
}

// From the main page: Quit, and yes. A tap the game missed, or saw twice, is
// made good by looking at the screen after each one; Escape first holds back
// the attract mode. The taps last as long as a tap can that moves one row,
// so that a busy game's frame sees them.
constexpr int MENU_TAP_MS = 150;
inline bool quit_from_main_menu(const XvfbServer& x, const std::string& window, DATAFILE* gfx, const RGB* pal) {
    press_key(x, window, "Escape");
    const std::vector<unsigned char> on_quit = main_menu_rgb(gfx, pal, 4);
    bool on_row = false;
    for (int tries = 0; tries < 12 && !on_row; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        press_key(x, window, "Up", MENU_TAP_MS);
        on_row = wait_until_shown(x, window, on_quit, 1);
    }
    const std::vector<unsigned char> quit_page = menu_rgb(gfx, pal, "B to quit / Y to cancel", 579, {0, 0, -1, -1});
    bool on_page = false;
    for (int tries = 0; tries < 3 && on_row && !on_page; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        press_key(x, window, "Return", MENU_TAP_MS);
        on_page = wait_until_shown(x, window, quit_page, 2);
    }
    if (!on_page) return false;
    // Yes, held until the game has left the page.
    return hold_key_until_left(x, window, "Return", quit_page, 30);
}
