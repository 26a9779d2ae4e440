#pragma once
// "qx_mus.zor": the named end-of-stage and end-game tracks.

#include <string>

namespace datagen {

inline constexpr const char* MUSIC_TRACK_NAMES[] = {"END_L1",  "END_L3",  "END_L4",  "END_L6",   "END_L7A",
                                                    "END_L7B", "END_L8A", "END_L8C", "END_L10A", "END_MUSIC"};

void write_music_datafile(const std::string& dir);

}  // namespace datagen
