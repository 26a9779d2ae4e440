#pragma once
// The samples of the level datafiles and user tile sets (entries 0, 4, 7, 8
// and 55) and the prologue's ambience "LEVEL_AMB", as they are stored.

#include <cstdint>
#include <vector>

namespace datagen {

struct StoredSample {
    std::vector<std::uint8_t> pcm8;  // unsigned 8-bit mono
    int freq = 22050;
};

struct LevelSoundSet {
    StoredSample one_shot;  // entry 0
    StoredSample ambience;  // entry 4, looped
    StoredSample music;     // entry 7, looped
    StoredSample music_2;   // entry 8, looped
    StoredSample track_55;  // entry 55, only ever stopped
};

// level_index 0..18 as in the level table; tile_set 1 City .. 4 Beach.
LevelSoundSet level_sound_set(int level_index);
LevelSoundSet user_tile_set_sound_set(int tile_set);
StoredSample prologue_ambience();

}  // namespace datagen
