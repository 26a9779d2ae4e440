#pragma once
// Every sound module of the sound-effect datafile, and the plain media
// sounds. Each module is one source file in this folder, named for what it
// makes, and adds one line to the list in sound_modules.cpp.

#include "datagen/sound/sfx_table.h"
#include "datagen/sound/synth.h"

namespace datagen {

void add_interface_sounds(SfxTable& t);  // 24, 51, 72
void add_title_music(SfxTable& t);       // 81, 82

// The studio jingle of "zor_logo.wav".
Wave logo_jingle();

// Runs every module, then fills what is left with stand-ins.
void add_all_sounds(SfxTable& t);

}  // namespace datagen
