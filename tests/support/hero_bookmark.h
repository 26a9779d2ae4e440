#pragma once
// A bookmark the game accepts, written by the game's own saver, for the
// tests that start a stage, the menu's pages or a question from one.

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/flow/saved_files.h"
#include "game/world/game_state.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"

// Writes `name`: story stage `stage_number` on `path`, the hero alone in
// record 0 at (400, 1900) with 40 health, as a bookmark point saves it. The
// records, the stage and the path are as they were before.
inline bool write_hero_bookmark(const char* name, int stage_number, int path = PLOT_PATH_A) {
    const std::vector<NPC> kept(std::begin(npc), std::end(npc));
    const int kept_stage = stage, kept_path = plot_path;
    reset_records();
    place(0, NPC_HERO, 400, 1900).health = 40;
    stage = stage_number;
    plot_path = path;
    const bool saved = save_bookmark(name) == 1;
    std::copy(kept.begin(), kept.end(), std::begin(npc));
    stage = kept_stage;
    plot_path = kept_path;
    return saved;
}
