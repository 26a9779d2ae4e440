#include "game/draw/water_overlays.h"

#include <allegro.h>

#include "game/draw/cell_window.h"
#include "game/draw/half_view.h"
#include "game/draw/pixel_copies.h"
#include "game/draw/prepared_pictures.h"
#include "game/draw/view_copies.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"

int streak_offsets[STREAK_COLUMNS] = {8,  13, 3, 22, 16, 0, 4,  11, 24, 15, 20, 8,  26, 18, 12, 6,
                                      17, 23, 1, 25, 21, 7, 14, 9,  23, 5,  10, 15, 2,  16, 20, 6};

namespace {

constexpr int STREAK_STEPS[STREAK_COLUMNS] = {-3, 2,  -1, -1, 3,  -2, -2, -3, 3,  -1, 2,  -1, -3, -3, 2,  2,
                                              -1, -1, 2,  -2, -3, -2, -1, 2,  -1, -3, -2, -1, 2,  -1, 2,  -3};
constexpr int STREAK_COLOURS[] = {178, 182, 181, 194, 178, 182, 181, 182, 181, 194};
constexpr int STREAK_LOWEST = 27;  // a column's offset runs 0 to 27

constexpr int WAVE_REACH = 5;  // a wave in the left phase starts 5 pixels right of its cell

constexpr int DUCT_RAISE = 9;  // the cover round the crouching player stands higher

// Level datafile pictures.

// Graphics datafile pictures over the whole view.

// Visits the map cells of the window round the camera, row by row from the
// top; `cell` gets the code, the cell and its screen corner.
template <typename CellFn>
void for_each_map_cell(int origin_x, int origin_y, int cam_x, int cam_y, CellFn cell) {
    for_each_window_cell(origin_x, origin_y, cam_x, cam_y, [&](int col, int row, int x, int y) {
        if (is_map_cell(col, row)) cell(tile_get(col, row), col, row, x, y);
    });
}

void draw_picture(BITMAP* picture, int x, int y) {
    if (picture) draw_masked(back_buffer, picture, x, y, false);
}

void draw_level_picture(int n, int x, int y) {
    if (n != LVL_NONE) draw_picture(level_bitmap(n), x, y);
}

void draw_trans_picture(BITMAP* picture, int x, int y) {
    if (picture) draw_translucent(back_buffer, picture, x, y);
}

void toggle_wave_phase() {
    if (wave_phase == WAVE_PHASE_LEFT)
        wave_phase = WAVE_PHASE_RIGHT;
    else if (wave_phase == WAVE_PHASE_RIGHT)
        wave_phase = WAVE_PHASE_LEFT;
}

// A wave picture slides half a pixel a frame with `strobe`: leftwards from 5
// pixels right of its cell in one phase, rightwards from the cell in the
// other; no other phase draws it.
// The two wave pictures as sorted pixels, followed by each pass of waves.
TranslucentPicture water_pixels;
TranslucentPicture shallow_water_pixels;

void follow_wave_pictures() {
    follow_loaded(water_pixels, level_bitmap(LVL_WATER));
    follow_loaded(shallow_water_pixels, level_bitmap(LVL_SHALLOW_WATER));
}

void draw_wave(int picture, int cell_x, int cell_y) {
    if (picture == LVL_NONE) return;
    BITMAP* const wave = level_bitmap(picture);
    if (!wave) return;
    const TranslucentPicture& sorted = picture == LVL_WATER ? water_pixels : shallow_water_pixels;
    if (wave_phase == WAVE_PHASE_LEFT)
        draw_translucent(back_buffer, wave, cell_x - strobe / 2 + WAVE_REACH, cell_y, sorted);
    else if (wave_phase == WAVE_PHASE_RIGHT)
        draw_translucent(back_buffer, wave, cell_x + strobe / 2, cell_y, sorted);
}

bool is_code_of(unsigned char code, const char* codes) {
    for (const char* c = codes; *c; ++c)
        if (code == static_cast<unsigned char>(*c)) return true;
    return false;
}

// ---- ducts ----

void draw_duct_cell(unsigned char code, int col, int row, int x, int y) {
    const NPC& p = npc[0];
    if (code == '=') {
        const int pc = p.x / TILE_SIZE;
        if (row == p.y / TILE_SIZE && (col == pc || col == pc + 1))
            draw_level_picture(LVL_WADE_WATER, x, y - DUCT_RAISE);
        else
            draw_level_picture(LVL_SWIM_WATER, x, y);
    } else if (code == '8' && p.in_duct) {
        draw_level_picture(LVL_WALL_8, x, y);
    } else if (code == '*' && p.in_duct) {
        draw_level_picture(LVL_WALL_A8, x, y);
    }
}

// ---- waves and spray of stages 8 and 9 on plot paths B and C ----

enum class WaveStage { B8, C8, B9, C9 };

int wave_picture(unsigned char code, WaveStage ws) {
    const bool b8 = ws == WaveStage::B8, c8 = ws == WaveStage::C8, b9 = ws == WaveStage::B9, c9 = ws == WaveStage::C9;
    if (is_code_of(code, "!)3W")) return LVL_WATER;
    if (code == '#') return b9 ? LVL_SHALLOW_WATER : LVL_WATER;
    if (code == '&') return b8 || b9 ? LVL_WATER : LVL_NONE;
    if (is_code_of(code, "(*56789Z")) return b8 || b9 || c9 ? LVL_WATER : LVL_NONE;
    if (code == '/' || code == '|') return b8 || c8 || c9 ? LVL_SHALLOW_WATER : LVL_NONE;
    if (code == '@' || code == 'w') return LVL_SHALLOW_WATER;
    return LVL_NONE;
}

// The 32 columns of one spray cell, each 10 pixels long; then every column
// takes its step, so each further cell shows the offsets the last one left.
void draw_spray_cell(int x, int y) {
    for (int k = 0; k < STREAK_COLUMNS; ++k) {
        if (streak_offsets[k] < 0)
            streak_offsets[k] = STREAK_LOWEST;
        else if (streak_offsets[k] > STREAK_LOWEST)
            streak_offsets[k] = 0;
        int py = y + streak_offsets[k];
        for (int colour : STREAK_COLOURS) putpixel(back_buffer, x + k, py++, colour);
    }
    for (int k = 0; k < STREAK_COLUMNS; ++k) streak_offsets[k] += STREAK_STEPS[k];
}

void draw_waves(int origin_x, int origin_y, int cam_x, int cam_y) {
    const WaveStage ws = stage == 8 ? (plot_path == PLOT_PATH_B ? WaveStage::B8 : WaveStage::C8)
                                    : (plot_path == PLOT_PATH_B ? WaveStage::B9 : WaveStage::C9);
    // The story's waves keep the plain table whatever the gamma.
    color_map = &trans_map_normal;
    if (strobe == 0 || (plot_path == PLOT_PATH_B && strobe == 5)) toggle_wave_phase();
    follow_wave_pictures();
    for_each_map_cell(origin_x, origin_y, cam_x, cam_y, [ws](unsigned char code, int, int, int x, int y) {
        draw_wave(wave_picture(code, ws), x, y);
    });
    if (ws != WaveStage::C9) return;
    for_each_map_cell(origin_x, origin_y, cam_x, cam_y, [](unsigned char code, int, int, int x, int y) {
        if (code != 'F') return;
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        draw_spray_cell(x, y);
        drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    });
}

// ---- the covers of single stages ----

int stage_6_cover(unsigned char code, int, int) {
    if (code == '3' || code == '#') return LVL_WALL_0;
    if (code == 'F') return LVL_WALL_A0;
    return LVL_NONE;
}

int stage_7a_cover(unsigned char code, int, int) {
    if (code == '7' || code == 'Z') return LVL_WALL_7;
    if (code == '8') return LVL_WALL_8;
    if (code == 'F') return LVL_WALL_2;
    return LVL_NONE;
}

int stage_8a_cover(unsigned char code, int col, int row) {
    if (code == '1' && row == 70 && (col == 133 || col == 135)) return LVL_WALL_1;
    if (code == '.' && row == 72 && col >= 129 && col <= 140) return LVL_WALL_0;
    if (code == '0' && row >= 70 && row <= 74 && col >= 128 && col <= 141) return LVL_WALL_0;
    if (code == 'F') return LVL_WALL_2;
    if (code == 'f') return LVL_WALL_0;
    return LVL_NONE;
}

int stage_9a_cover(unsigned char code, int, int) {
    if (code == '6') return LVL_WALL_A6;
    if (code == '7') return LVL_WALL_A7;
    if (code == '8') return LVL_WALL_A8;
    return LVL_NONE;
}

int stage_10b_cover(unsigned char code, int, int) {
    if (code == '!') return LVL_WALL_1;
    if (code == ')' || code == 'F') return LVL_WALL_0;
    if (code == 'f') return LVL_WATER;
    return LVL_NONE;
}

template <typename CoverFn>
void draw_covers(int origin_x, int origin_y, int cam_x, int cam_y, CoverFn cover) {
    for_each_map_cell(origin_x, origin_y, cam_x, cam_y, [cover](unsigned char code, int col, int row, int x, int y) {
        draw_level_picture(cover(code, col, row), x, y);
    });
}

// Stage 10 on plot path B also sees its water through a translucent surface.
void draw_stage_10b_water(int origin_x, int origin_y, int cam_x, int cam_y) {
    select_trans_map();
    for_each_map_cell(origin_x, origin_y, cam_x, cam_y, [](unsigned char code, int, int, int x, int y) {
        if (is_code_of(code, "#2@W")) draw_trans_picture(level_bitmap(LVL_WADE_WATER), x, y);
    });
}

bool on(int stage_number, int path) { return stage == stage_number && plot_path == path; }

// The tint of the stage as sorted pixels, sorted again when it changes.
TranslucentPicture tint_pixels;

// The whole-view tint of a few stages, if any.
int stage_tint() {
    if (on(8, PLOT_PATH_A) || on(7, PLOT_PATH_B)) return GFX_DARKENING;
    if (on(6, PLOT_PATH_B)) return GFX_STAGE_6B_TINT;
    return -1;
}

void draw_tint(int gfx_picture) {
    select_trans_map();
    BITMAP* picture = gfx_bitmap(gfx_picture);
    follow_loaded(tint_pixels, picture);
    if (picture) draw_translucent(back_buffer, picture, 0, 0, tint_pixels);
}

}  // namespace

void draw_foreground_overlays(int origin_x, int origin_y, int cam_x, int cam_y) {
    if ((stage == 1 || on(10, PLOT_PATH_C)) && npc[0].crouch)
        for_each_map_cell(origin_x, origin_y, cam_x, cam_y, draw_duct_cell);
    if ((stage == 8 || stage == 9) && (plot_path == PLOT_PATH_B || plot_path == PLOT_PATH_C))
        draw_waves(origin_x, origin_y, cam_x, cam_y);
    if (stage == 6 && stage_overlay == 0) draw_covers(origin_x, origin_y, cam_x, cam_y, stage_6_cover);
    if (on(7, PLOT_PATH_A) && stage_overlay == 1) draw_covers(origin_x, origin_y, cam_x, cam_y, stage_7a_cover);
    if (on(8, PLOT_PATH_A)) draw_covers(origin_x, origin_y, cam_x, cam_y, stage_8a_cover);
    if (on(9, PLOT_PATH_A)) draw_covers(origin_x, origin_y, cam_x, cam_y, stage_9a_cover);
    if (on(10, PLOT_PATH_B)) {
        draw_covers(origin_x, origin_y, cam_x, cam_y, stage_10b_cover);
        draw_stage_10b_water(origin_x, origin_y, cam_x, cam_y);
    }
    if (const int tint = stage_tint(); tint >= 0) draw_tint(tint);
}

void draw_water_layer(int origin_x, int origin_y, int cam_x, int cam_y) {
    if (game_mode == GAME_MODE_USER_MAP)
        clip_to_whole_buffer();
    else
        clip_to_half_view(origin_x, origin_y);
    select_trans_map();
    if (strobe == 0) toggle_wave_phase();
    follow_wave_pictures();
    for_each_map_cell(origin_x, origin_y, cam_x, cam_y, [](unsigned char code, int, int, int x, int y) {
        if (code == 'W' || code == '!' || code == ')')
            draw_wave(LVL_WATER, x, y);
        else if (code == 'w')
            draw_wave(LVL_SHALLOW_WATER, x, y);
    });
    clip_to_whole_buffer();
}

void prepare_foreground_overlays() {
    if (const int tint = stage_tint(); tint >= 0) follow_loaded(tint_pixels, gfx_bitmap(tint));
    follow_wave_pictures();
}
