#pragma once
// Every file the game reads from the card, fed from outside: the options,
// a bookmark, a demo, "user.map" and the map objects of a level datafile.
// Each input is written as the reader's file in the working folder and the
// real reader is called on it; in deep mode, when it accepts the file, the
// stage is started on what was read and a few frames are played (a user map
// in a session of one player, or of two co-operative or in deathmatch, as
// the input chooses). Between inputs the world is put back as the game
// starts it.

#include <cstddef>
#include <cstdint>

#include "fuzz_depth.h"

enum class GameReader { Options, Bookmark, Demo, UserMap, LevelMaps };
inline constexpr GameReader GAME_READERS[] = {GameReader::Options, GameReader::Bookmark, GameReader::Demo,
                                              GameReader::UserMap, GameReader::LevelMaps};

// "options", "bookmark", "demo", "user_map", "level_maps": the names of the
// fuzzers and of their folders of kept inputs.
const char* game_reader_name(GameReader reader);

// Once per process: the headless platform, the game's datafiles, and a
// working folder of its own with the game data linked in.
void start_fuzzed_game();

// One input. Aborts, with a line on the standard error, when a reader has
// accepted something the game itself could never have written, or a session
// played on past its frames.
void read_fuzzed_game_file(GameReader reader, FuzzDepth depth, const uint8_t* data, size_t size);

// Writes starting inputs for every reader into `dir`/<reader name>/, made
// by the game's own savers from stages played here and from the generated
// data: the options as saved, bookmarks of several stages, the generated
// demo and short demos of every stage, user maps of the story maps' cells,
// and every level datafile's map objects on both difficulties.
void write_game_seeds(const char* dir);

// An input of the level-map reader: which level datafile and difficulty
// (two bytes), then the bytes that replace the file's map objects and
// everything after them (their properties, types, size words and bodies).
inline constexpr size_t LEVEL_MAPS_SELECTOR_BYTES = 2;
