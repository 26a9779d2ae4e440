// One frame of story play with every one of the 200 records active, in the
// story loop's order: the player's controls, the npc passes, gravity and
// water, the world update and the tile effects; the backgrounds, the tile
// and object layers, the npcs, the foreground overlays and the status bar
// drawn into the back buffer; and the stretch of the back buffer over a
// 320 x 240 display. On stage 1's own level datafile and the game's
// graphics; the input is idle and the sounds are not loaded.

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/draw/backgrounds.h"
#include "game/draw/hud.h"
#include "game/draw/npc_sprites.h"
#include "game/draw/tile_layers.h"
#include "game/draw/water_overlays.h"
#include "game/world/boss_npcs.h"
#include "game/world/enemy_npcs.h"
#include "game/world/friendly_npcs.h"
#include "game/draw/weather.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/world/player_controls.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"

namespace {

BITMAP* display = nullptr;  // the handheld's 320 x 240 screen
NPC saved_npc[NPC_COUNT];
unsigned char saved_map[MAP_ROWS][MAP_COLS];

bool start_stage_1() {
    setenv("QX_HEADLESS", "1", 1);
    if (allegro_init() != 0 || chdir(QX_BENCH_DATA_DIR) != 0) return false;
    set_color_depth(8);
    gfx_data = load_datafile_with_password(GRAPHICS_DATAFILE, datafile_passwords::COMMON);
    stage = 1;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    select_level_datafile();
    level_data = load_datafile_with_password(level_file_name, level_datafile_password(stage, plot_path));
    reset_npcs();
    if (!gfx_data || !level_data || !load_level_map(level_file_name)) return false;
    back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    display = create_bitmap(320, 240);

    // Fill the table: walkers round the player, in the view, going both ways.
    const NPC& p = npc[0];
    for (int k = 0; k < NPC_COUNT; ++k) {
        if (npc[k].active != 0) continue;
        const int type = k % 3 == 0 ? NPC_SOLDIER : k % 3 == 1 ? NPC_CIVILIAN : NPC_BULLET;
        spawn_npc(type, ACTIVE_MAP, 30, p.x - 150 + (k * 37) % 300, p.y - 90 + (k * 13) % 120, k % 2 ? 4 : -4,
                  k % 5 == 0 ? 3 : 0, 20, 20, 0, 0, 0);
    }
    npc[0].cam_x = p.x - 50;
    npc[0].cam_y = p.y - 40;
    std::memcpy(saved_npc, npc, sizeof npc);
    std::memcpy(saved_map, tile_map, sizeof tile_map);
    return true;
}

[[gnu::noinline]] void story_frame() {
    cycles = cycles < 300 ? cycles + 1 : 0;
    fx_cycles = fx_cycles < 200 ? fx_cycles + 1 : 0;
    strobe = strobe < 9 ? strobe + 1 : 0;

    update_player_controls(0);
    update_enemy_npcs();
    update_boss_npcs();
    update_friendly_npcs();
    apply_player_gravity();
    update_npcs_in_water();
    update_world();
    update_tile_effects();

    const NPC& view = npc[camera_focus];
    const int cx = view.cam_x;
    const int cy = view.cam_y;
    draw_backgrounds(camera_focus);
    draw_tile_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_object_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_npcs(view_origins[VO_NPC_X], view_origins[VO_NPC_Y], cx, cy);
    draw_foreground_overlays(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_status_bar();  // with the message line
    stretch_blit(back_buffer, display, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, 0, 0, display->w, display->h);
}

void BM_StoryFrame(benchmark::State& state) {
    if (!display && !start_stage_1()) {
        state.SkipWithError("stage 1 could not be loaded from " QX_BENCH_DATA_DIR);
        return;
    }
    int active = 0;
    for (const NPC& n : npc) active += n.active != 0;
    state.counters["active_records"] = active;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(npc, saved_npc, sizeof npc);
        std::memcpy(tile_map, saved_map, sizeof tile_map);
        state.ResumeTiming();
        story_frame();
        benchmark::DoNotOptimize(display->line[0][0]);
    }
}
BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMicrosecond);

// The weather over a frame: 2460 translucent pixels of rain, 3372 of storm.
void BM_Weather(benchmark::State& state) {
    if (!display && !start_stage_1()) {
        state.SkipWithError("stage 1 could not be loaded from " QX_BENCH_DATA_DIR);
        return;
    }
    void (*const draw)() = state.range(0) == 0 ? draw_rain : draw_storm;
    state.SetLabel(state.range(0) == 0 ? "rain" : "storm");
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(back_buffer->line[0][0]);
    }
}
BENCHMARK(BM_Weather)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
