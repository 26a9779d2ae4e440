#pragma once
// From a stage to the starting contents of `tile_map` and `npc`: the level
// datafile of the stage and plot path, its map object, the user map, and the
// starting conditions of each story stage with the restart snapshot.

#include <allegro.h>

#include "game/world/tile_codes.h"

inline constexpr int LEVEL_FILE_NAME_SIZE = 28;

// The current level datafile or user tile set; "" until one is chosen.
extern char level_file_name[LEVEL_FILE_NAME_SIZE];

// Pixel position of the last 'P' cell read.
extern int player_start[2];

// `door_pair`: the two ends of the map's door, rebuilt at every map load. An
// end that the map did not hold reads DOOR_END_NONE.
inline constexpr int DOOR_PRESENT = 0;
inline constexpr int DOOR_FADE_PENDING = 1;
inline constexpr int DOOR_COOLDOWN = 2;
inline constexpr int DOOR_OPEN_X = 3;   // '['
inline constexpr int DOOR_OPEN_Y = 4;
inline constexpr int DOOR_CLOSE_X = 5;  // ']'
inline constexpr int DOOR_CLOSE_Y = 6;
inline constexpr int DOOR_PAIR_WORDS = 7;
inline constexpr int DOOR_END_NONE = -1;
extern int door_pair[DOOR_PAIR_WORDS];

// No end recorded, no fade pending, no cooldown.
void clear_door_pair();
// Records a door cell ('[' or ']') at map cell (col, row); other codes do nothing.
void record_door_cell(unsigned char code, int col, int row);
// True when the end whose x word is `x_index` (DOOR_OPEN_X or DOOR_CLOSE_X)
// was recorded by the last map load.
inline bool is_door_end_recorded(int x_index) { return door_pair[x_index] != DOOR_END_NONE; }

// The restart snapshot of a fresh stage start: the score, the cadets carried
// in, and npc 0's ammo[0], ammo[1], ammo[2], grenades, tank_shells, heli_ammo.
inline constexpr int START_INVENTORY_WORDS = 6;
extern int start_score;
extern int start_cadets;
extern int start_inventory[START_INVENTORY_WORDS];

// Names the level datafile of (`stage`, `plot_path`) in `level_file_name`;
// a `stage` of 0 becomes 1. A pair without a level leaves the name as it is.
void select_level_datafile();

// Reads the map object of datafile `name` ("LEVEL_MAPI" on INSANE, else
// "LEVEL_MAP") under the password of (`stage`, `plot_path`) into `tile_map`
// and `npc` (reset by the caller). Answers 1 when read; 0 when the pair has no
// level, the datafile is not whole or the object cannot be opened; nothing
// has changed then.
int load_level_map(const char* name);

// The same from the level datafile already loaded, found by the object's
// name: no second reading of the file. Answers 0, with nothing changed, when
// it holds no such object.
int load_level_map_from(const DATAFILE* level);

// Results of load_user_map: only USER_MAP_READ means the map was loaded. A
// scoped type, so that no caller can take a refusal for a truth value.
enum class UserMapLoad { NotOpened, Read, UnknownTileSet };
inline constexpr UserMapLoad USER_MAP_READ = UserMapLoad::Read;
inline constexpr UserMapLoad USER_MAP_NOT_OPENED = UserMapLoad::NotOpened;
inline constexpr UserMapLoad USER_MAP_UNKNOWN_TILE_SET = UserMapLoad::UnknownTileSet;

// Reads "user.map" into `tile_map` and `npc` and names its tile set in
// `level_file_name`. A file whose tile-set word is not 1 to 4 (or that is too
// short to hold one) is refused as a whole; nothing changes unless it is read.
UserMapLoad load_user_map();

// The starting conditions of the story stage just loaded (or restored from a
// bookmark, with `bookmark_pending` 1).
void init_stage();

// The opening message of a story stage, nullptr for a pair without a level.
const char* stage_opening_message(int stage_number, int path);
