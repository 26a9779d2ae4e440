#pragma once
// Small two-player worlds: both players standing on a floor of a map drawn
// in the test, a clean npc table, a deathmatch by default, and one frame of
// the two-player world as the session runs it.

#include <gtest/gtest.h>

#include <cstring>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/world/players_multiplayer.h"
#include "game/world/world_data.h"
#include "game/world/world_update_multiplayer.h"
#include "world_fixture.h"

class TwoPlayerWorld : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        game_mode = GAME_MODE_DEATHMATCH;
        for (int& w : carried_items) w = 0;
        player_start[0] = 1000;
        player_start[1] = 500;
        strobe = 5;
        fx_cycles = 1;
        // A floor under both players.
        draw_map({"..........", "1111111111"});
        standing_player(0, ORIGIN_COL + 2);
        standing_player(1, ORIGIN_COL + 6);
    }

    // A player as the session start leaves it: 80 health, its feet on the
    // floor of the map's first row.
    static NPC& standing_player(int i, int col, int type = NPC_HERO) {
        NPC& p = place(i, type, col * TILE_SIZE + 6, ORIGIN_ROW * TILE_SIZE + TILE_SIZE - 20);
        p.health = MULTIPLAYER_FULL_HEALTH;
        return p;
    }

    // One two-player world frame as the session runs it, gravity and water
    // first; the session then counts every record's frames.
    static void world_frame() {
        apply_player_gravity_multiplayer();
        update_npcs_in_water_multiplayer();
        update_world_multiplayer();
        for (NPC& n : npc) n.frame_count = n.frame_count > 300 ? 0 : n.frame_count + 1;
    }
};
