/*
 * Looks up pictures and palettes by number against entry counts taken beforehand, so a lookup can
 * check its range without walking the datafile to its end mark.
 */
#include "editor/editor_data.h"

DATAFILE* pal_data = nullptr;
DATAFILE* gfx_data = nullptr;
DATAFILE* tile_set_data = nullptr;
PALETTE editor_palette;
COLOR_MAP trans_map_normal;
COLOR_MAP trans_map_gamma;
BITMAP* back_buffer = nullptr;
BITMAP* whole_map_bitmap = nullptr;
int gamma_on = 0;

namespace {

int pal_count = 0;
int gfx_count = 0;
int tile_set_count = 0;

int count(const DATAFILE* dat) {
    int n = 0;
    while (dat && dat[n].type != DAT_END) ++n;
    return n;
}

void* entry(const DATAFILE* dat, int entries, int n, int type) {
    if (!dat || n < 0 || n >= entries || dat[n].type != type) return nullptr;
    return dat[n].dat;
}

}  // namespace

// Must run again after a datafile is loaded: a count still at 0 makes its getter answer nullptr
// for every number.
void count_editor_datafiles() {
    pal_count = count(pal_data);
    gfx_count = count(gfx_data);
    tile_set_count = count(tile_set_data);
}

BITMAP* gfx_picture(int n) { return static_cast<BITMAP*>(entry(gfx_data, gfx_count, n, DAT_BITMAP)); }

BITMAP* tile_picture(int n) { return static_cast<BITMAP*>(entry(tile_set_data, tile_set_count, n, DAT_BITMAP)); }

RGB* palette_entry(int n) { return static_cast<RGB*>(entry(pal_data, pal_count, n, DAT_PALETTE)); }
