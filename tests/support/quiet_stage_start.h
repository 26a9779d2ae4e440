#pragma once
// A story stage as its start leaves it, without the title card, the sounds
// and the waits: for the runs that drive the story frame themselves.

#include <allegro.h>

#include "game/flow/restart_prompt.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"

// Stage `stage_number` on plot path `path`, NORMAL, from the level datafile
// and map of the working folder: its records reset and the stage set up.
// False when the stage cannot be loaded.
inline bool start_stage_quietly(int stage_number, int path) {
    stage = stage_number;
    plot_path = path;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    bookmark_pending = restart_stage = demo_state = 0;
    stage_state = STAGE_RUNNING;
    select_level_datafile();
    release_datafile(level_data);
    level_data = load_datafile_with_password(level_file_name, level_datafile_password(stage, plot_path));
    reset_npcs();
    if (!level_data || !load_level_map(level_file_name)) return false;
    init_stage();
    return true;
}

// Player 2 a second hero five cells right of player 1, in a co-operative
// session of `layout` with both status bars.
inline void add_second_hero(int layout) {
    game_mode = GAME_MODE_COOPERATIVE;
    npc[1] = npc[0];
    npc[1].x += 5 * TILE_SIZE;
    npc[1].cam_x += 5 * TILE_SIZE;
    screen_type = layout;
    status_bar_mode = 1;
}
