#pragma once
// "qx_mus.zor": the named end-of-stage and end-game tracks.

#include <string>

#include "game/world/shared_files.h"  // MUSIC_TRACKS, in file order

namespace datagen {

void write_music_datafile(const std::string& dir);

}  // namespace datagen
