/*
 * Holds a switch that sends calls to the fast drawing and tile routines either to their real code
 * or to slower plain equivalents. The wrappers at the end stand between the game and each fast
 * routine and read the switch on every call. A drawing wrapper in plain mode answers false and
 * leaves the work to its caller, while the tile effects have their plain form here: a row-by-row
 * scan that changes the map in place, then a second scan that turns marks into fire.
 */
#include "plain_forms.h"

#include <allegro.h>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

bool plain_forms = false;

namespace {

// True on fourteen values, 0, 15, 30 and so on up to 195. The lower bound matters because -15 % 15
// is also 0.
bool is_spread_frame() { return fx_cycles >= 0 && fx_cycles <= 195 && fx_cycles % 15 == 0; }

// One visit of a cell: crumbling, explosion, spreading fire, the wall that
// bursts on the stage event; each test sees what the one before left.
void visit(int col, int row) {
    unsigned char& cell = tile_map[row][col];
    if (cell == 'K') {
        // One counter serves all 'K' cells, so it counts visits rather than the age of a cell. If
        // it stands at 2 and strobe is 4, the first 'K' raises it to 3 and the next 'K' in the
        // scan is cleared and resets it.
        if (k_cell_frame > 2) {
            cell = '.';
            k_cell_frame = 0;
        } else if (strobe == 0 || strobe == 4 || strobe == 8) {
            ++k_cell_frame;
        }
    }
    if (cell == 'E') {
        // Also shared by all cells of its kind. From 0 it climbs by 2 per visit to 12, so the
        // seventh visit clears the cell that receives it.
        if (e_cell_frame > 11) {
            cell = '.';
            e_cell_frame = 0;
        } else {
            e_cell_frame += 2;
        }
    }
    // New fire is written as ':' so that this scan does not spread it further. The bounds tests
    // keep fire at the map's edge inside the array.
    if (cell == 'e' && is_spread_frame())
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = col - 1; c <= col + 1; ++c)
                if ((r != row || c != col) && r >= 0 && r < MAP_ROWS && c >= 0 && c < MAP_COLS &&
                    tile_map[r][c] == '.')
                    tile_map[r][c] = ':';
    // Coming after the 'E' test, a wall that bursts now gets its first explosion step in the next
    // call.
    if (cell == 'O' && stage_event == 1) {
        play_sfx(SFX_EXPLOSION, 800);
        cell = 'E';
        if (stage == 7 && plot_path == PLOT_PATH_B)
            for (int r = 32; r <= 34; ++r) tile_map[r][24] = '>';
    }
}

}  // namespace

void plain_tile_effects() {
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) visit(col, row);
    // Marks turn to fire only once every cell is visited; otherwise fire at column 5 would light
    // 6, then 7, and run along the row in one call.
    for (auto& cells : tile_map)
        for (unsigned char& c : cells)
            if (c == ':') c = 'e';
}

extern "C" {

// With the linker's wrap option, calls to a symbol reach its __wrap_ name and __real_ reaches the
// original. The rest of each name is the mangled C++ signature, so a changed parameter list needs
// a new name here.
bool __real__Z16draw_sprite_fastP6BITMAPS0_iib(BITMAP*, BITMAP*, int, int, bool);
bool __real__Z22draw_trans_sprite_fastP6BITMAPS0_ii(BITMAP*, BITMAP*, int, int);
bool __real__ZNK13MaskedPicture4drawEP6BITMAPS1_iib(const void*, BITMAP*, BITMAP*, int, int, bool);
bool __real__ZNK18TranslucentPicture10draw_transEP6BITMAPS1_ii(const void*, BITMAP*, BITMAP*, int, int);
bool __real__Z24draw_sprite_vh_flip_fastP6BITMAPS0_ii(BITMAP*, BITMAP*, int, int);
bool __real__Z24stretch_sprite_rows_fastP6BITMAPS0_i(BITMAP*, BITMAP*, int);
bool __real__Z27turn_quarter_clockwise_fastP6BITMAPS0_i(BITMAP*, BITMAP*, int);
bool __real__Z23stretch_rows_moved_fastP6BITMAPiiS0_iiii(BITMAP*, int, int, BITMAP*, int, int, int, int);
bool __real__Z20zoom_window_in_placeP6BITMAPiiii(BITMAP*, int, int, int, int);
bool __real__Z17stretch_rows_fastP6BITMAPiiS0_ii(BITMAP*, int, int, BITMAP*, int, int);
void __real__Z19update_tile_effectsv();

// Answering false sends the caller to the library's routine.
bool __wrap__Z16draw_sprite_fastP6BITMAPS0_iib(BITMAP* d, BITMAP* s, int x, int y, bool flip) {
    // The && skips the real routine in plain mode, so it draws nothing before the false; otherwise
    // its own answer passes through.
    return !plain_forms && __real__Z16draw_sprite_fastP6BITMAPS0_iib(d, s, x, y, flip);
}
bool __wrap__Z20zoom_window_in_placeP6BITMAPiiii(BITMAP* f, int w, int h, int x, int y) {
    return !plain_forms && __real__Z20zoom_window_in_placeP6BITMAPiiii(f, w, h, x, y);
}
bool __wrap__Z17stretch_rows_fastP6BITMAPiiS0_ii(BITMAP* s, int sw, int sh, BITMAP* d, int w, int h) {
    return !plain_forms && __real__Z17stretch_rows_fastP6BITMAPiiS0_ii(s, sw, sh, d, w, h);
}
bool __wrap__Z22draw_trans_sprite_fastP6BITMAPS0_ii(BITMAP* d, BITMAP* s, int x, int y) {
    return !plain_forms && __real__Z22draw_trans_sprite_fastP6BITMAPS0_ii(d, s, x, y);
}
// MaskedPicture::draw and TranslucentPicture::draw_trans, their objects first.
bool __wrap__ZNK13MaskedPicture4drawEP6BITMAPS1_iib(const void* runs, BITMAP* d, BITMAP* s, int x, int y, bool flip) {
    return !plain_forms && __real__ZNK13MaskedPicture4drawEP6BITMAPS1_iib(runs, d, s, x, y, flip);
}
bool __wrap__ZNK18TranslucentPicture10draw_transEP6BITMAPS1_ii(const void* runs, BITMAP* d, BITMAP* s, int x, int y) {
    return !plain_forms && __real__ZNK18TranslucentPicture10draw_transEP6BITMAPS1_ii(runs, d, s, x, y);
}
bool __wrap__Z24draw_sprite_vh_flip_fastP6BITMAPS0_ii(BITMAP* d, BITMAP* s, int x, int y) {
    return !plain_forms && __real__Z24draw_sprite_vh_flip_fastP6BITMAPS0_ii(d, s, x, y);
}
bool __wrap__Z24stretch_sprite_rows_fastP6BITMAPS0_i(BITMAP* d, BITMAP* s, int h) {
    return !plain_forms && __real__Z24stretch_sprite_rows_fastP6BITMAPS0_i(d, s, h);
}
bool __wrap__Z27turn_quarter_clockwise_fastP6BITMAPS0_i(BITMAP* d, BITMAP* view, int turned_x) {
    return !plain_forms && __real__Z27turn_quarter_clockwise_fastP6BITMAPS0_i(d, view, turned_x);
}
bool __wrap__Z23stretch_rows_moved_fastP6BITMAPiiS0_iiii(BITMAP* s, int sw, int sh, BITMAP* d, int w, int h, int dx,
                                                        int dy) {
    return !plain_forms && __real__Z23stretch_rows_moved_fastP6BITMAPiiS0_iiii(s, sw, sh, d, w, h, dx, dy);
}
// This one returns nothing, so no caller can fall back and the plain form has to run here.
void __wrap__Z19update_tile_effectsv() {
    if (plain_forms)
        plain_tile_effects();
    else
        __real__Z19update_tile_effectsv();
}

}  // extern "C"
