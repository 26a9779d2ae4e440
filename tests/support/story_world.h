#pragma once
// The start of a test that plays the story with the game's own data: a
// working folder of its own with the generated data linked in, and the world
// as a session starts it.

#include <memory>

#include "game/flow/restart_prompt.h"
#include "game/world/game_state.h"
#include "support/fresh_world.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

// Makes `folder` a fresh working folder with the game data linked in; the
// world fresh with the built-in settings, stage 3 on path A, the normal view,
// no restart pending.
inline void start_story_world(std::unique_ptr<TempFolder>& folder) {
    folder.reset();  // before the next: each restores the folder it was made in
    folder = std::make_unique<TempFolder>();
    link_game_data(folder->path().string());
    reset_world();
    reset_settings();
    stage = 3;
    restart_stage = 0;
    zoom_state = ZOOM_NORMAL;
}
