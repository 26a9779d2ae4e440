#pragma once
// The editor's map: the 150 x 75 grid of tile codes it paints, the tile set
// it paints on, and "user.map" as the editor writes and reads it (the
// tile-set word, then the grid row by row, 11,254 bytes).

#include "game/world/tile_codes.h"

// 0 until the question is answered; 1 City, 2 Cave, 3 Lab, 4 Beach; 99 quit.
extern int tile_set;
inline constexpr int TILE_SET_QUIT = 99;

void clear_editor_map();  // every cell '.'
void fill_editor_map();   // every cell '0'

// 1 when the file was read; 0 when it could not be opened (the grid is then
// unchanged). The tile-set word is read and ignored; line-end bytes are
// skipped as the game skips them, and a short file leaves 0xFF in the cells
// it lacks.
int load_editor_user_map(const char* name);

// 1 when the file now holds the map; 0 when it could not be written, and the
// old file is then kept as it was. A cell that holds a line-end byte is
// written as '.', so that the game reads the map as it was painted.
int save_editor_user_map(const char* name);
