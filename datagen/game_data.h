#pragma once
// Writes the game's data files into one folder: the palette, graphics and
// sound-effect datafiles under their passwords, and the plain media files
// that start-up plays.

#include <string>
#include <vector>

namespace datagen {

// The files write_game_data makes, by name.
std::vector<std::string> game_data_files();

// Throws std::runtime_error on the first file it cannot write.
void write_game_data(const std::string& dir);

}  // namespace datagen
