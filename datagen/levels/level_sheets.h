#pragma once
// Contact sheets of the level datafiles and user tile sets, read back from
// the data folder: per file its backgrounds laid out as the game tiles them,
// its tiles with their entry numbers and codes, and a small sample map drawn
// with them over the backgrounds.

#include <allegro.h>

#include <string>
#include <vector>

namespace datagen {

// Draws a background as the game lays it: copies 319 px apart from offset
// `o` (0 or below), odd copies mirrored when `mirrored`, up to `copies`
// copies right of the one at o, which is drawn last.
void tile_background(BITMAP* dst, BITMAP* layer, int o, bool mirrored, int copies, int y = 0);

// The level picture a story stage lays over a cell in front of the
// characters, as a player outside the hidden places sees it (0: none).
// `set` is the level index 0..18.
int cover_entry(int set, char code, int row, int col);

// A small map that uses every tile code next to its usual neighbours.
const std::vector<std::string>& sample_map();

// Writes levels/<file>.png for every level datafile and user tile set.
void write_level_sheets(const std::string& data_dir, const std::string& out_dir, const RGB* palette);

}  // namespace datagen
