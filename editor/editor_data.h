#pragma once
// What the editor loads at start-up and keeps for the whole run: its
// datafiles, the palette on screen, the back buffer and the export picture.
// Pictures are fetched by number through the getters, which answer nullptr
// for an entry the datafile lacks or holds with another type.

#include <allegro.h>

extern DATAFILE* pal_data;       // "pal_data.zor": 0 gamma-corrected, 1 normal
extern DATAFILE* gfx_data;       // "qx_gfx.zor"
extern DATAFILE* tile_set_data;  // the chosen "qx_userN.zor"
extern PALETTE editor_palette;
extern COLOR_MAP trans_map_normal;
extern COLOR_MAP trans_map_gamma;
extern BITMAP* back_buffer;       // SCREEN_W x SCREEN_H
extern BITMAP* whole_map_bitmap;  // 4800 x 2400; nullptr when there was no memory for it
extern int gamma_on;

inline constexpr int WHOLE_MAP_W = 4800;
inline constexpr int WHOLE_MAP_H = 2400;

// Remembers how many entries the loaded datafiles hold.
void count_editor_datafiles();

BITMAP* gfx_picture(int n);   // entry n of the graphics datafile
BITMAP* tile_picture(int n);  // entry n of the tile set
RGB* palette_entry(int n);    // entry n of the palette datafile
