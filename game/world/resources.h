#pragma once
// Handles of the data and bitmaps that live for the whole run (the level
// datafile for one stage). Game flow loads and frees them; everything else
// reaches their entries only through the typed getters below, which answer
// nullptr for an entry the datafile lacks or holds with another type.

#include <allegro.h>

extern DATAFILE* pal_data;    // "pal_data.zor": 0 gamma-corrected, 1 normal, 2 infra-red
extern DATAFILE* gfx_data;    // "qx_gfx.zor"
extern DATAFILE* sfx_data;    // "qx_sfx.zor", samples 0 to 92
extern DATAFILE* level_data;  // the current level datafile or user tile set

extern PALETTE game_palette;
extern COLOR_MAP trans_map_normal;
extern COLOR_MAP trans_map_gamma;
extern BITMAP* back_buffer;  // 320 x 200

inline constexpr int BACK_BUFFER_W = 320;
inline constexpr int BACK_BUFFER_H = 200;

// Number of entries of a loaded datafile (0 for nullptr).
int datafile_entry_count(const DATAFILE* dat);

// Unloads a datafile and clears its handle. Every datafile of the game is
// unloaded this way, so that the getters never trust a count of a datafile
// that is gone.
void release_datafile(DATAFILE*& dat);

// How many datafiles have been released so far. The pictures of a loaded
// datafile never change while it stays loaded; once one is released, the
// places of its pictures may hold others.
long datafiles_released();

// Entry n of a datafile when it exists with the given type, else nullptr.
const DATAFILE* datafile_entry(const DATAFILE* dat, int n, int type);

BITMAP* gfx_bitmap(int n);
SAMPLE* sfx_sample(int n);
BITMAP* level_bitmap(int n);
SAMPLE* level_sample(int n);
RGB* pal_palette(int n);

// Points `color_map` at the translucency table of the palette in use.
void select_trans_map();
