/*
 * Draws the level's map cells into `back_buffer` in two layers, tiles and objects, each with a
 * whole-view and a half-view form. Every form walks the cells of the window, reads a cell's code
 * only once the cell is known to lie on the map, and turns that code into a picture of the level
 * datafile or of the general graphics. The half-view forms narrow the clip rectangle before the
 * walk and widen it again after it. Drawing the whole-view tile layer also changes the world: on
 * stage 4 it spawns droplets from the cells it visits.
 */
#include "game/draw/tile_layers.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>

#include "game/draw/cell_window.h"
#include "game/draw/half_view.h"
#include "game/draw/pixel_copies.h"
#include "game/draw/view_copies.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

namespace {

constexpr int DEBUG_TICK_COLOUR = 166;
constexpr int DEBUG_OBJECT_COLOUR = 255;
constexpr int DEBUG_SPLIT_CELL_COLOUR = 35;

// Level datafile pictures.

// The walls A0 to A9, in the order of their pictures.
constexpr char WALL_A_CODES[] = ")!@#$%^&*(";

enum class View { One, Split };

// The tile layer's picture of a code in the level datafile, before the
// stage cases; LVL_NONE for the codes it does not draw.
int tile_picture(unsigned char code, View view) {
    // The ten digit walls must be consecutive entries of the datafile: '7' gives LVL_WALL_0 + 7.
    if (code >= '0' && code <= '9') return LVL_WALL_0 + (code - '0');
    // Zero is kept out because strchr also finds the terminating null, which would give the entry
    // LVL_WALL_A0 + 10. For a real code the place in the string is the wall's number: '&' stands
    // at index 7 and gives LVL_WALL_A0 + 7.
    if (code != 0)
        if (const char* at = std::strchr(WALL_A_CODES, code)) return LVL_WALL_A0 + static_cast<int>(at - WALL_A_CODES);
    switch (code) {
        case '/': return LVL_SLOPE;
        case '|': return LVL_SLOPE_REVERSE;
        case 'Z': return LVL_EXIT;
        case 'F': return LVL_FILL_1;
        case 'f': return LVL_FILL_2;
        case '-': return LVL_WATER;
        case '_': return LVL_SHALLOW_WATER;
        case '?': return LVL_SPECIAL_TILE;
        case 'W': return LVL_SWIM_WATER;
        case 'w': return LVL_WADE_WATER;
        // The half-screen view shows neither ducts, the stage's special wall nor doors.
        case '=': return view == View::One ? LVL_WALL_A0 : LVL_NONE;
        case 'O': return view == View::One ? LVL_WALL_0 : LVL_NONE;
        case '[': return view == View::One ? LVL_DOOR_LEFT : LVL_NONE;
        case ']': return view == View::One ? LVL_DOOR_RIGHT : LVL_NONE;
        default: return LVL_NONE;
    }
}

// A picture that is null is skipped, so callers pass on the result of their lookup unchecked.
void draw_picture(BITMAP* picture, int x, int y) {
    if (picture) draw_masked(back_buffer, picture, x, y, false);
}

void draw_picture_flipped(BITMAP* picture, int x, int y) {
    if (picture) draw_masked(back_buffer, picture, x, y, true);
}

bool is_stage_1_join(int col, int row) {
    return row == 10 && (col == 105 || col == 106 || col == 109 || col == 110);
}

// A cell of the one-view tile layer, with the cases of single stages.
void draw_tile_cell(unsigned char code, int col, int row, int x, int y) {
    const bool insane = difficulty == DIFFICULTY_INSANE;
    // The stage cases come first and replace the general picture: 'O' at column 105, row 10 of
    // stage 1 shows wall A8, while elsewhere it falls through to tile_picture and shows
    // LVL_WALL_0.
    if (code == 'O' && stage == 1 && is_stage_1_join(col, row)) {
        draw_picture(level_bitmap(LVL_WALL_A8), x, y);
    } else if (code == 'F' && stage == 9 && plot_path == PLOT_PATH_C) {
        // Translucent drawing blends through Allegro's global `color_map`, so the table is
        // selected before the draw.
        select_trans_map();  // a waterfall: the fill is seen through
        if (BITMAP* fill = level_bitmap(LVL_FILL_1)) draw_translucent(back_buffer, fill, x, y);
    } else if (code == 'F' && stage == 3 && insane) {
        draw_picture_flipped(level_bitmap(LVL_FILL_1), x, y);
    } else if (code == 'Z' && (stage == 2 || stage == 3) && insane) {
        draw_picture_flipped(level_bitmap(LVL_EXIT), x, y);
    } else {
        const int picture = tile_picture(code, View::One);
        if (picture != LVL_NONE) draw_picture(level_bitmap(picture), x, y);
    }
}

void spawn_droplet(int health, int x, int y, int vy) {
    spawn_npc(NPC_DROPLET, ACTIVE_PARTICLE, health, x, y, 0, vy, 1, 1, 0, 0, 0);
}

// Stage 4 is wet: water drips from some ceilings and splashes off '1' floors.
void spawn_stage_4_droplets(unsigned char code, int col, int row) {
    const int wx = col * TILE_SIZE;
    const int wy = row * TILE_SIZE;
    // `row > 0` keeps the lookup of the cell above on the map. Under '7' or '&' a drop falls at
    // strobe 0 and 6; under '8' `fx_cycles` must equal the strobe as well.
    if (code == TILE_EMPTY && (strobe == 0 || strobe == 6) && row > 0) {
        const unsigned char above = tile_get(col, row - 1);
        if (above == '7' || above == '&' || (above == '8' && strobe == fx_cycles)) spawn_droplet(1, wx, wy - 8, 0);
    }
    // Integer division sorts the floors into bands of ten, so that they splash in turn: at strobe
    // 4 those in columns 40 to 49 or rows 40 to 49. A floor with neither its column nor its row in
    // 0 to 9, 40 to 49 or 80 to 89 does not splash.
    if (code == '1' && (strobe == 0 || strobe == 4 || strobe == 8) && (strobe == col / 10 || strobe == row / 10))
        spawn_droplet(0, wx, wy - 16, -4);
}

// Two small corner marks, one at the cell's lower left and one at its middle, 16 pixels in from
// the left and top.
void draw_debug_ticks(int x, int y) {
    line(back_buffer, x, y + 30, x, y + 32, DEBUG_TICK_COLOUR);
    line(back_buffer, x, y + 32, x + 2, y + 32, DEBUG_TICK_COLOUR);
    line(back_buffer, x + 16, y + 14, x + 16, y + 16, DEBUG_TICK_COLOUR);
    line(back_buffer, x + 16, y + 16, x + 18, y + 16, DEBUG_TICK_COLOUR);
}

// Allegro's rect includes both corners, so the box is 33 pixels wide and shares its edges with the
// boxes of the neighbouring cells.
void draw_debug_box(int x, int y, int colour) { rect(back_buffer, x, y, x + 32, y + 32, colour); }

// The parked vehicles stand on the slope that their cell held: the one
// `parked_tile` of player 1, whoever parked them.
void draw_parked_slope(int x, int y) {
    if (npc[0].parked_tile == static_cast<char>(TILE_SLOPE)) draw_picture(level_bitmap(LVL_SLOPE), x, y);
    if (npc[0].parked_tile == static_cast<char>(TILE_SLOPE_REVERSE))
        draw_picture(level_bitmap(LVL_SLOPE_REVERSE), x, y);
}

// `dx` and `dy` run from the cell's top left corner to the picture's; negative ones let a picture
// reach over the cells to the left and above.
struct ObjectPlace {
    int entry;  // graphics entry; -1 when the picture depends on state
    int dx, dy;
};

constexpr int EFFECT_DX = -95;
constexpr int EFFECT_DY = -78;

// The picture and place of an object cell; false for codes without an object.
bool object_place(unsigned char code, ObjectPlace& o) {
    // State is read at the moment of drawing, so all cells with the same animated code show the
    // same frame. The frames must be consecutive entries from their base. A switch shows as on
    // only for state 1.
    switch (code) {
        case 'U': o = {GFX_ITEM_XGUN_CLIPS, 4, 20}; return true;
        case 'g': o = {GFX_ITEM_GRENADES, 4, 20}; return true;
        case 'y': o = {GFX_ITEM_HELI_AMMO, 4, 20}; return true;
        case 'p': o = {GFX_ITEM_PARACHUTES, 4, 20}; return true;
        case 'I': o = {GFX_ITEM_ROCKETS, 4, 20}; return true;
        case 'Y': o = {GFX_ITEM_TANK_SHELLS, 4, 20}; return true;
        case 'X': o = {GFX_EXPLOSIVE, 4, 22}; return true;
        case 'b': o = {GFX_BOOKMARK_POINT, 4, 4}; return true;
        case 'G': o = {GFX_XGUN_ON_MAP, -10, 20}; return true;
        case 'L': o = {GFX_SCANNER, 4, 20}; return true;
        case 'o': o = {GFX_FIREWOOD, -10, 20}; return true;
        case 'E': o = {GFX_EFFECT_BASE + e_cell_frame, EFFECT_DX, EFFECT_DY}; return true;
        case 'e': o = {GFX_EFFECT_BASE + strobe, EFFECT_DX, EFFECT_DY}; return true;
        case 'K': o = {GFX_CRUMBLE_BASE + k_cell_frame, 0, 0}; return true;
        case 'T': o = {GFX_PARKED_TANK, -18, -29}; return true;
        case 's': o = {GFX_PARKED_ROLLER, -18, -29}; return true;
        case 'v': o = {GFX_PARKED_CAR, -18, -30}; return true;
        case 'h': o = {GFX_PARKED_HELI, -18, -28}; return true;
        case 'l': o = {switch_state_l == 1 ? GFX_SWITCH_ON : GFX_SWITCH_OFF, 4, 4}; return true;
        case '{': o = {switch_state_lbrace == 1 ? GFX_SWITCH_ON : GFX_SWITCH_OFF, 4, 4}; return true;
        case '}': o = {switch_state_rbrace == 1 ? GFX_SWITCH_ON : GFX_SWITCH_OFF, 4, 4}; return true;
        default: return false;
    }
}

bool is_parked_vehicle(unsigned char code) { return code == 'T' || code == 's' || code == 'v' || code == 'h'; }

// Draws the object of a cell; answers whether the code has one.
bool draw_object_cell(unsigned char code, int x, int y) {
    ObjectPlace o{};
    if (!object_place(code, o)) return false;
    // The slope goes down first, so that the vehicle is drawn over it.
    if (is_parked_vehicle(code)) draw_parked_slope(x, y);
    BITMAP* picture = gfx_bitmap(o.entry);
    // The two brace switches use the same pictures as 'l', but mirrored.
    if (code == '{' || code == '}')
        draw_picture_flipped(picture, x + o.dx, y + o.dy);
    else
        draw_picture(picture, x + o.dx, y + o.dy);
    // True even when the picture was null and nothing was drawn, so the debug box still marks the
    // cell.
    return true;
}

// The camp's fire of stage 8 on plot path C grows with each load of firewood.
void draw_camp_cell(int x, int y) {
    if (stage != 8 || plot_path != PLOT_PATH_C) return;
    // The stage's datafile paints the fire into these tiles' entries.
    constexpr int by_loads[] = {LVL_FILL_2, LVL_WALL_A8, LVL_WALL_0 + 9, LVL_WALL_A0 + 9};
    // The count is the index into the table: two loads give LVL_WALL_0 + 9. A count outside 0 to 3
    // draws nothing and never reaches the table.
    if (firewood_count >= 0 && firewood_count <= 3) draw_picture(level_bitmap(by_loads[firewood_count]), x, y);
}

// The objects that the half view shows, a part of those object_place knows; switches, crumbling
// cells and the vehicles 's' and 'h' are among those left out.
bool is_split_object(unsigned char code) {
    switch (code) {
        case 'E': case 'G': case 'I': case 'T': case 'U': case 'Y': case 'g': case 'v': return true;
        default: return false;
    }
}

}  // namespace

void draw_tile_layer(int ox, int oy, int cam_x, int cam_y) {
    if (!back_buffer) return;
    for_each_window_cell(ox, oy, cam_x, cam_y, [](int col, int row, int x, int y) {
        if (is_map_cell(col, row)) {
            const unsigned char code = tile_get(col, row);
            draw_tile_cell(code, col, row, x, y);
            // This happens once per visited cell and call, so a second call in the same frame
            // could spawn the droplets twice. The half view spawns none.
            if (stage == 4) spawn_stage_4_droplets(code, col, row);
        }
        // Outside the map test, so the ticks also mark window cells beyond the map's edge.
        if (debug_mode == 1) draw_debug_ticks(x, y);
    });
}

void draw_object_layer(int ox, int oy, int cam_x, int cam_y) {
    if (!back_buffer) return;
    for_each_window_cell(ox, oy, cam_x, cam_y, [](int col, int row, int x, int y) {
        if (!is_map_cell(col, row)) return;
        const unsigned char code = tile_get(col, row);
        // An event door is handled before the object codes and gets no debug box.
        if (code == TILE_EVENT_DOOR) {
            draw_camp_cell(x, y);
        } else if (draw_object_cell(code, x, y) && debug_mode == 1) {
            draw_debug_box(x, y, DEBUG_OBJECT_COLOUR);
        }
    });
}

void draw_tile_layer_split(int ox, int oy, int cam_x, int cam_y) {
    if (!back_buffer) return;
    // Set after the null check, so that the early return leaves the clip rectangle as it was.
    // Masked drawing obeys it, which cuts off tiles that reach past the half.
    clip_to_half_view(ox, oy);
    for_each_window_cell(ox, oy, cam_x, cam_y, [](int col, int row, int x, int y) {
        if (is_map_cell(col, row)) {
            // The stage cases of draw_tile_cell do not apply here: a fill or an exit is drawn
            // opaque and unmirrored on every stage.
            const int picture = tile_picture(tile_get(col, row), View::Split);
            if (picture != LVL_NONE) draw_picture(level_bitmap(picture), x, y);
        }
        if (debug_mode == 1) draw_debug_box(x, y, DEBUG_SPLIT_CELL_COLOUR);
    });
    // Without this, whatever is drawn next would still be cut to the half.
    clip_to_whole_buffer();
}

void draw_object_layer_split(int ox, int oy, int cam_x, int cam_y) {
    if (!back_buffer) return;
    clip_to_half_view(ox, oy);
    for_each_window_cell(ox, oy, cam_x, cam_y, [](int col, int row, int x, int y) {
        if (!is_map_cell(col, row)) return;
        const unsigned char code = tile_get(col, row);
        // The order matters: the filter must pass before anything is drawn, and the box comes
        // last, over the object.
        if (is_split_object(code) && draw_object_cell(code, x, y) && debug_mode == 1)
            draw_debug_box(x, y, DEBUG_OBJECT_COLOUR);
    });
    clip_to_whole_buffer();
}
