#pragma once
// The files the game keeps in its working directory: the default settings
// "qx.opt", the three bookmarks "qx_001.bmk" to "qx_003.bmk" and the demo
// files of recorded inputs. All are little-endian 32-bit words in a fixed
// order (bookmarks end with the raw map), without magic number or checksum.
//
// Every reader checks what it read against what a running game can produce
// before any of it is used; every writer replaces its file whole or not at
// all, and says which.

#include <cstdio>

#include "game/world/game_state.h"
#include "game/world/tile_codes.h"

inline constexpr char OPTIONS_FILE[] = "qx.opt";
inline constexpr int OPTIONS_WORDS = 18;
inline constexpr long OPTIONS_FILE_SIZE = OPTIONS_WORDS * 4;  // 72

inline constexpr int BOOKMARK_HEADER_WORDS = 16;
inline constexpr int BOOKMARK_NPC_WORDS = 30;
inline constexpr long BOOKMARK_NPC_OFFSET = BOOKMARK_HEADER_WORDS * 4;  // 64
inline constexpr long BOOKMARK_MAP_OFFSET = BOOKMARK_NPC_OFFSET + 200L * BOOKMARK_NPC_WORDS * 4;  // 24064
inline constexpr long BOOKMARK_FILE_SIZE = BOOKMARK_MAP_OFFSET + MAP_CELLS;  // 35314

inline constexpr int DEMO_INPUT_WORDS = 8;
inline constexpr int DEMO_FRAME_WORDS = DEMO_INPUT_WORDS + 1;  // the inputs, then the end flag

// The demo being played back, opened by open_demo_file.
extern std::FILE* demo_file;

// Reads "qx.opt" into the 18 option words. A word the file does not reach
// keeps its value; a word outside what the game can set takes its built-in
// default. Answers 1 when the file was read, 0 when it cannot be opened.
int load_options();

// Writes the 18 option words to "qx.opt". Answers 1 when saved, 0 when not
// (the old file is then as it was).
int save_options();

// "qx_001.bmk" to "qx_003.bmk" for slots 1 to 3; nullptr for any other slot.
const char* bookmark_file_name(int slot);

// Restores the stage saved in bookmark `name` (after reset_npcs). A file that
// is not whole or holds anything a running game cannot have saved is refused
// as a whole: nothing changes and the answer is 0. Answers 1 when loaded.
int load_bookmark(const char* name);

// Saves the stage as bookmark `name`. Answers 1 when saved, 0 when not.
int save_bookmark(const char* name);

// The stage of a bookmark that load_bookmark would accept, else 0.
int bookmark_stage(const char* name);

// Copies bookmark `from` byte for byte to `to` when `from` is one that
// load_bookmark would accept; the game's state is not touched. 1 when copied.
int copy_bookmark(const char* from, const char* to);

// Opens a demo and reads its header: answers 1 with the demo's stage (0 to
// 10) in *demo_stage and `demo_file` open at its first frame; 0 when the file
// cannot be opened or names no stage, and then no demo is open.
int open_demo_file(const char* name, int* demo_stage);
void close_demo_file();

// Reads one frame of the open demo into `demo_input` (cleared by the caller);
// a set end flag ends the stage as a quit. At the end of the file the inputs
// stay released and the demo goes on. Answers 1 when a demo is open.
int read_demo_frame();
