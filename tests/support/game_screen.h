#pragma once
// For tests that run the game's own flow in their process: the common
// datafiles loaded as start-up loads them, and what a bitmap shows.

#include <allegro.h>

#include <cstring>
#include <string>

#include "game/draw/translucency.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "support/program_run.h"

// Loads "pal_data.zor", "qx_gfx.zor" and "qx_sfx.zor" from the generated data
// into the game's handles (once), with the game palette and the translucency
// tables. False when they cannot be loaded.
inline bool load_game_datafiles() {
    if (gfx_data) return true;
    const std::string dir = data_dir() + "/";
    pal_data = load_datafile_with_password((dir + PALETTE_DATAFILE).c_str(), datafile_passwords::PALETTE);
    gfx_data = load_datafile_with_password((dir + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON);
    sfx_data = load_datafile_with_password((dir + SFX_DATAFILE).c_str(), datafile_passwords::COMMON);
    if (!pal_data || !gfx_data || !sfx_data || !pal_palette(PAL_NORMAL) || !pal_palette(PAL_GAMMA)) return false;
    std::memcpy(game_palette, pal_palette(PAL_NORMAL), sizeof game_palette);
    make_trans_table(trans_map_normal, pal_palette(PAL_NORMAL));
    make_trans_table(trans_map_gamma, pal_palette(PAL_GAMMA));
    return true;
}

namespace game_screen_detail {

// Every pixel of the text's ink is `colour` in the bitmap, and no other pixel
// of the text's box is: the box spans the font's rows and the text's columns
// (and, for a text printed from its left end, one glyph more on the right),
// so a longer line, another text over it or a box filled with the colour
// does not pass.
inline bool shows(BITMAP* b, int colour, void (*print)(BITMAP*, const char*, int, int), const char* text, int x, int y,
                  bool from_left) {
    if (!b) return false;
    BITMAP* expected = create_bitmap(b->w, b->h);
    clear_bitmap(expected);
    print(expected, text, x, y);
    int ink = 0;
    int left = b->w, right = -1, top = b->h, bottom = -1;
    bool same = true;
    for (int py = 0; py < b->h && same; ++py)
        for (int px = 0; px < b->w && same; ++px)
            if (getpixel(expected, px, py) == 1) {
                ++ink;
                same = getpixel(b, px, py) == colour;
                left = px < left ? px : left;
                right = px > right ? px : right;
                top = py < top ? py : top;
                bottom = py > bottom ? py : bottom;
            }
    if (same && ink > 0) {
        // The whole rows of the font, not only those the ink of this text uses.
        const int text_top = y, text_bottom = y + text_height(font) - 1;
        top = text_top < top ? text_top : top;
        bottom = text_bottom > bottom ? text_bottom : bottom;
        const int len = text_length(font, text);
        const int first = from_left ? x : x - len / 2;
        const int last = first + len - 1 + (from_left ? text_length(font, " ") : 0);
        left = first < left ? first : left;
        right = last > right ? last : right;
        for (int py = top < 0 ? 0 : top; py <= bottom && py < b->h && same; ++py)
            for (int px = left < 0 ? 0 : left; px <= right && px < b->w && same; ++px)
                same = getpixel(expected, px, py) == 1 || getpixel(b, px, py) != colour;
    }
    destroy_bitmap(expected);
    return same && ink > 0;
}

}  // namespace game_screen_detail

// True when the text is printed in `colour` centred on (x, y), or from (x, y).
inline bool shows_centred_text(BITMAP* b, const char* text, int x, int y, int colour) {
    return game_screen_detail::shows(
        b, colour, [](BITMAP* e, const char* t, int px, int py) { textprintf_centre_ex(e, font, px, py, 1, -1, "%s", t); },
        text, x, y, false);
}

inline bool shows_text(BITMAP* b, const char* text, int x, int y, int colour) {
    return game_screen_detail::shows(
        b, colour, [](BITMAP* e, const char* t, int px, int py) { textout_ex(e, font, t, px, py, 1, -1); }, text, x,
        y, true);
}

// The 320 x 200 back buffer that a picture of the screen was stretched
// from: for each row of the back buffer, the first screen row that shows
// it (found by stretching a picture of row numbers the same way).
inline BITMAP* back_buffer_of_screen(BITMAP* shown) {
    BITMAP* rows = create_bitmap_ex(8, BACK_BUFFER_W, BACK_BUFFER_H);
    for (int y = 0; y < BACK_BUFFER_H; ++y) hline(rows, 0, y, BACK_BUFFER_W - 1, y);
    BITMAP* stretched = create_bitmap_ex(8, shown->w, shown->h);
    stretch_blit(rows, stretched, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, 0, 0, shown->w, shown->h);
    BITMAP* back = create_bitmap_ex(8, BACK_BUFFER_W, BACK_BUFFER_H);
    clear_bitmap(back);
    bool done[BACK_BUFFER_H] = {};
    for (int sy = 0; sy < shown->h; ++sy) {
        const int y = stretched->line[sy][0];
        if (done[y]) continue;
        done[y] = true;
        blit(shown, back, 0, sy, 0, y, BACK_BUFFER_W, 1);
    }
    destroy_bitmap(stretched);
    destroy_bitmap(rows);
    return back;
}
