#pragma once
// Every sound module of the sound-effect datafile, and the plain media
// sounds. Each module is one source file in this folder, named for what it
// makes, and adds one line to the list in sound_modules.cpp.

#include "datagen/sound/sfx_table.h"
#include "datagen/sound/synth.h"

namespace datagen {

void add_interface_sounds(SfxTable& t);  // 24, 51, 72
void add_title_music(SfxTable& t);       // 81, 82
void add_weapon_sounds(SfxTable& t);     // 2, 21, 22, 31, 41, 49, 65, 66, 69, 70, 73, 76
void add_impact_sounds(SfxTable& t);     // 7, 23, 30, 53, 54, 56, 57, 58, 64, 78, 79, 83
void add_voices(SfxTable& t);            // 3-6, 12, 20, 25-29, 32, 36-39, 42-47, 50, 59, 63, 71, 74, 75, 77, 88
void add_creature_voices(SfxTable& t);   // 8-11, 60, 61, 68
void add_search_sounds(SfxTable& t);     // 13-19
void add_vehicle_sounds(SfxTable& t);    // 33, 34, 52, 80, 84-87
void add_water_sounds(SfxTable& t);      // 89-91
void add_jingles(SfxTable& t);           // 0, 35, 55, 62, 67, 92
void add_music_loops(SfxTable& t);       // 1, 40, 48

// The studio jingle of "zor_logo.wav".
Wave logo_jingle();

// Runs every module, then fills what is left with stand-ins.
void add_all_sounds(SfxTable& t);

}  // namespace datagen
