#pragma once
// "user.map" as the editor reads it, fed from outside: each input is written
// as the file and the editor's loader reads it; in deep mode, when it has, a
// few editor frames are drawn over it, the whole-map picture is drawn, and
// the map is saved and read back, which must give the map that was shown.

#include <cstddef>
#include <cstdint>

#include "fuzz_depth.h"

// Once per process: the headless platform, the editor's datafiles and a
// working folder of its own.
void start_fuzzed_editor();

// One input. Aborts, with a line on the standard error, when the editor
// would not give back the map it showed.
void read_fuzzed_editor_map(FuzzDepth depth, const uint8_t* data, size_t size);

// Writes starting inputs into `dir`: maps painted with every tile and npc
// setting in each tile set, an empty and a filled map, saved by the editor.
void write_editor_seeds(const char* dir);
