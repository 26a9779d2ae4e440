#include "editor/editor_export.h"

#include <allegro.h>

#include <cstdio>

#include "editor/editor_data.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"

namespace {

constexpr char WHOLE_MAP_TEMP_FILE[] = "lvl_out.tmp";
constexpr int CAPTION_COLOUR = 125;

// The export shows the fills that the view leaves out, and leaves out the
// npcs that the game does not spawn from a user map.
CellPicture export_picture_of(unsigned char code) {
    switch (code) {
        case '-': return {PictureSource::Tile, 37, 0, 0};
        case '_': return {PictureSource::Tile, 38, 0, 0};
        case 'C':
        case 'R':
        case 'S':
        case 'r': return {PictureSource::None, 0, 0, 0};
        default: return view_picture_of(code);
    }
}

void stretch_layer(int entry) {
    if (BITMAP* layer = tile_picture(entry)) stretch_sprite(whole_map_bitmap, layer, 0, 0, WHOLE_MAP_W, WHOLE_MAP_H);
}

}  // namespace

void draw_editor_whole_map(int x0, int y0, int cx, int cy) {
    if (!whole_map_bitmap) return;
    stretch_layer(2);
    stretch_layer(3);
    for (int r = -3; r < 300 - 3; ++r)
        for (int c = -3; c < 300 - 3; ++c) {
            if (r < 0 || r >= MAP_ROWS || c < 0 || c >= MAP_COLS) continue;
            const CellPicture p = export_picture_of(tile_map[r][c]);
            if (BITMAP* b = picture_bitmap(p))
                draw_sprite(whole_map_bitmap, b, TILE_SIZE * c - cx + x0 + p.dx, TILE_SIZE * r - cy + y0 + p.dy);
        }
    const int set = tile_set >= 1 && tile_set <= 4 ? tile_set : 0;
    textprintf_ex(whole_map_bitmap, font, 16, 16, CAPTION_COLOUR, -1, "Tileset #%d (%s)", tile_set, TILE_SET_NAMES[set]);
}

int export_editor_whole_map() {
    if (!whole_map_bitmap) {
        allegro_message("Map export FAILED.");
        return 0;
    }
    draw_editor_whole_map(0, 0, 0, 0);
    // Written beside the old picture first, so a failed write never leaves
    // half a picture in its place.
    const bool saved = save_bmp(WHOLE_MAP_TEMP_FILE, whole_map_bitmap, editor_palette) == 0 &&
                       std::rename(WHOLE_MAP_TEMP_FILE, WHOLE_MAP_FILE) == 0;
    if (!saved) std::remove(WHOLE_MAP_TEMP_FILE);
    allegro_message(saved ? "Saved Entire Map To 'LVL_OUT.BMP'" : "Map export FAILED.");
    return saved ? 1 : 0;
}
