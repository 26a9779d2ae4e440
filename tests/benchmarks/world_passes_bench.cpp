// The per-frame passes of gravity, water, tile effects and the enemies on a
// full table and a busy map, without data or drawing: what they cost of a
// frame on their own.

#include <benchmark/benchmark.h>

#include <cstring>

#include "game/world/enemy_npcs.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/world_data.h"

namespace {

// Player 1 among 199 enemies of every kind within a few cells, half of them
// in water, wet and dripping.
void fill_table() {
    std::memset(npc, 0, sizeof npc);
    game_mode = GAME_MODE_STORY;
    stage = 2;
    plot_path = PLOT_PATH_B;
    spawn_npc(NPC_HERO, ACTIVE_MAP, 47, 2000, 1000, 0, 0, 20, 20, 0, 0, 0);
    npc[0].cam_x = 2000;
    npc[0].cam_y = 1000;
    constexpr int kinds[] = {NPC_MARTIAN, NPC_WATER_CREATURE, NPC_SCIENTIST, NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN};
    for (int k = 1; k < NPC_COUNT; ++k) {
        spawn_npc(kinds[k % 6], ACTIVE_MAP, 36, 2000 - 120 + (k * 37) % 240, 1000 - 40 + (k * 13) % 60, 0, 0, 20,
                  20, 50, 0, 0);
        npc[k].in_water = k % 2;
        npc[k].wet = 1;
        npc[k].sound_latch = 30;
    }
}

// Empty cells and walls with one cell in `every` burning, crumbling or
// exploding in turn.
void fill_map(int every) {
    constexpr unsigned char effects[] = {'e', 'K', 'E'};
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) {
            const int k = r * MAP_COLS + c;
            tile_put(c, r, k % every == 0 ? effects[(k / every) % 3] : k % 3 == 0 ? '1' : '.');
        }
}

void BM_EnemyPass(benchmark::State& state) {
    fill_table();
    NPC saved[NPC_COUNT];
    std::memcpy(saved, npc, sizeof npc);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(npc, saved, sizeof npc);
        state.ResumeTiming();
        update_enemy_npcs();
        benchmark::DoNotOptimize(npc[1].vx);
    }
}
BENCHMARK(BM_EnemyPass)->Unit(benchmark::kMicrosecond);

void BM_GravityAndWater(benchmark::State& state) {
    fill_table();
    strobe = 0;  // the dripping frame
    NPC saved[NPC_COUNT];
    std::memcpy(saved, npc, sizeof npc);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(npc, saved, sizeof npc);
        state.ResumeTiming();
        apply_player_gravity();
        update_npcs_in_water();
        benchmark::DoNotOptimize(npc[1].vy);
    }
}
BENCHMARK(BM_GravityAndWater)->Unit(benchmark::kMicrosecond);

void BM_TileEffects(benchmark::State& state) {
    fill_map(static_cast<int>(state.range(0)));
    unsigned char saved[MAP_ROWS][MAP_COLS];
    std::memcpy(saved, tile_map, sizeof tile_map);
    fx_cycles = 0;  // a spread frame
    strobe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(tile_map, saved, sizeof tile_map);
        state.ResumeTiming();
        update_tile_effects();
        benchmark::DoNotOptimize(tile_map[0][0]);
    }
}
// A busy map (one effect cell in 8) and a stage's usual few (one in 1000).
BENCHMARK(BM_TileEffects)->Arg(8)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
