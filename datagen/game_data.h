#pragma once
// Writes the game's data files into one folder: the palette, graphics and
// sound-effect datafiles under their passwords, and the plain media files
// that start-up plays.

#include <string>
#include <vector>

namespace datagen {

// The files write_game_data makes, by name.
std::vector<std::string> game_data_files();

// Reads the story maps from map_dir (all of them, before anything is written),
// then writes every file. Throws std::runtime_error on a bad map file or on the
// first file it cannot write.
void write_game_data(const std::string& dir, const std::string& map_dir);

}  // namespace datagen
