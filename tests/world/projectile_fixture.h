#pragma once
// Small worlds for the tests of projectiles, particles and deaths: the
// SmallWorld fixture with the counters these rules read set to neutral
// values, and helpers to place shots and to run one step of the pass.

#include <gtest/gtest.h>

#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "world_fixture.h"

// A point well inside the map, at the fixture's origin cell.
inline constexpr int AT_X = ORIGIN_COL * TILE_SIZE;
inline constexpr int AT_Y = ORIGIN_ROW * TILE_SIZE;

class ProjectileWorld : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        stage = 1;
        game_mode = GAME_MODE_STORY;
        strobe = 5;
        cycles = 1;
        fx_cycles = 1;
    }

    // A projectile as the controls and the npc passes spawn it.
    static NPC& place_shot(int i, int type, int x, int y, int vx, int vy, int tag = 0) {
        NPC& s = place(i, type, x, y, vx, vy);
        s.active = ACTIVE_PARTICLE;
        s.health = tag;
        s.height = type == NPC_GRENADE ? 5 : 8;
        s.width = type == NPC_GRENADE ? 5 : 14;
        return s;
    }

    // The pass of record i as the physics leaves it: probe cell at the
    // centre, blocked or not.
    static RecordPass pass_of(int i, bool blocked = false) {
        RecordPass p;
        p.index = i;
        p.player = i == 0;
        p.col = centre_col(npc[i]);
        p.row = centre_row(npc[i]);
        p.probe_col = p.col;
        p.probe_row = p.row;
        p.blocked = blocked;
        return p;
    }

    static void shots_step(int i, bool blocked = false) {
        RecordPass p = pass_of(i, blocked);
        update_shots(p);
    }
    static void grenade_step(int i, bool blocked = false) {
        RecordPass p = pass_of(i, blocked);
        update_grenade(p);
    }
    static void particles_step(RecordPass p) { update_particles(p); }
    static void particles_step(int i, bool blocked = false) { particles_step(pass_of(i, blocked)); }
    static void health_step(int i, bool blocked = false) {
        RecordPass p = pass_of(i, blocked);
        update_health_and_death(p);
    }
};
