/*
 * Declares a NORMAL and an INSANE tile map for each of 19 levels, as constant arrays of 75 string
 * pointers.
 */
#pragma once
// The map sources: 75 rows of 150 tile codes per level and difficulty, one
// file per level (map_NN_*.cpp).

#include <array>

namespace datagen::maps {

using MapRows = std::array<const char*, 75>;

// extern is needed because a const at namespace scope is otherwise private to its source file; the
// defining file must see this declaration, or say extern itself, for the linker to match them. An
// array initialised with fewer than 75 rows still compiles and leaves null pointers at its end,
// while more than 75 is a compile error.
extern const MapRows LEVEL_01_NORMAL;
extern const MapRows LEVEL_01_INSANE;
extern const MapRows LEVEL_02_NORMAL;
extern const MapRows LEVEL_02_INSANE;
extern const MapRows LEVEL_03_NORMAL;
extern const MapRows LEVEL_03_INSANE;
extern const MapRows LEVEL_04_NORMAL;
extern const MapRows LEVEL_04_INSANE;
extern const MapRows LEVEL_05A_NORMAL;
extern const MapRows LEVEL_05A_INSANE;
extern const MapRows LEVEL_05B_NORMAL;
extern const MapRows LEVEL_05B_INSANE;
extern const MapRows LEVEL_06A_NORMAL;
extern const MapRows LEVEL_06A_INSANE;
extern const MapRows LEVEL_06B_NORMAL;
extern const MapRows LEVEL_06B_INSANE;
extern const MapRows LEVEL_07A_NORMAL;
extern const MapRows LEVEL_07A_INSANE;
extern const MapRows LEVEL_07B_NORMAL;
extern const MapRows LEVEL_07B_INSANE;
extern const MapRows LEVEL_08A_NORMAL;
extern const MapRows LEVEL_08A_INSANE;
extern const MapRows LEVEL_08B_NORMAL;
extern const MapRows LEVEL_08B_INSANE;
extern const MapRows LEVEL_08C_NORMAL;
extern const MapRows LEVEL_08C_INSANE;
extern const MapRows LEVEL_09A_NORMAL;
extern const MapRows LEVEL_09A_INSANE;
extern const MapRows LEVEL_09B_NORMAL;
extern const MapRows LEVEL_09B_INSANE;
extern const MapRows LEVEL_09C_NORMAL;
extern const MapRows LEVEL_09C_INSANE;
extern const MapRows LEVEL_10A_NORMAL;
extern const MapRows LEVEL_10A_INSANE;
extern const MapRows LEVEL_10B_NORMAL;
extern const MapRows LEVEL_10B_INSANE;
extern const MapRows LEVEL_10C_NORMAL;
extern const MapRows LEVEL_10C_INSANE;

}  // namespace datagen::maps
