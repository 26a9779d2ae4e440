/*
 * Runs a story stage from its start to the release of its level data. Frames repeat while
 * `stage_state` reads running, and the outcome is settled once after the last one. Within a frame
 * the counters move first, then controls and world passes change the shared state, and only then
 * is the picture drawn, zoomed, given its status bar and shown.
 */
#include "game/flow/story_loop.h"

#include <allegro.h>

#include "game/draw/hud.h"
#include "game/draw/water_overlays.h"
#include "game/draw/weather.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/play_frame.h"
#include "game/flow/stage_start.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/common/system_services.h"

namespace {

constexpr int FX_CYCLES_BATTERY = 50;

constexpr int INSANE_CADETS_NEEDED = 6;

void draw_stage() {
    const NPC& focus = camera_record();
    const int cx = focus.cam_x;
    const int cy = focus.cam_y;
    draw_view_layers(cx, cy);
    if (stage == 4)
        draw_rain();
    else if (stage == 8 && plot_path == PLOT_PATH_B)
        draw_storm();
    draw_foreground_overlays(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
}

}  // namespace

void run_story_frame() {
    cycles = advance_counter(cycles, CYCLES_LAST);
    fx_cycles = advance_counter(fx_cycles, FX_CYCLES_LAST);
    // Testing for one counter value starts the sample as `fx_cycles` passes it, not on every
    // frame.
    if (stage == 1 && fx_cycles == FX_CYCLES_LEVEL_SAMPLE && npc[0].type == NPC_HERO)
        start_sample(level_sample(LVL_SOUND), ambience_volume, PAN_CENTRE, LEVEL_FIRST_SAMPLE_SPEED, 0);
    strobe = advance_counter(strobe, STROBE_LAST);

    handle_system_controls();
    poll_volume_buttons_and_show();
    if (fx_cycles == FX_CYCLES_BATTERY) battery_level = read_battery_level();
    if (joystick_input == 1 && demo_state == 0) poll_joystick();
    // Clearing this stops the polls here and in handle_system_controls() from the next frame on.
    if (num_joysticks == 0) joystick_input = 0;

    run_one_view_passes(false);
    pause_for_game_speed();

    draw_stage();
    apply_zoom();
    draw_status_bar();
    show_frame();
    finish_door_fade();
}

namespace {

int count_rescued_cadets() {
    int n = 0;
    // Starts at 1, so record 0 is never counted.
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_CADET && npc[i].rescued == 1) ++n;
    return n;
}

// Stage 1 is won only with cadets rescued: one at least, six on INSANE.
void settle_stage_outcome() {
    if (stage_state != STAGE_QUIT && stage_state != STAGE_LOST && stage == 1) {
        cadets_saved = count_rescued_cadets();
        // On INSANE five cadets set the reason and six do not; the level-skip cheat passes over
        // both tests.
        if (cheat_mode != CHEAT_LEVEL_SKIP) {
            if (cadets_saved == 0) restart_reason = REASON_TOO_FEW_CADETS;
            if (difficulty == DIFFICULTY_INSANE && cadets_saved < INSANE_CADETS_NEEDED)
                restart_reason = REASON_TOO_FEW_CADETS;
        }
    }
    // Must follow the cadet count, which may just have set the reason. A quit stays a quit.
    if (stage_state != STAGE_QUIT && (restart_reason == REASON_TOO_FEW_CADETS || restart_reason == REASON_KING_LOST))
        stage_state = STAGE_LOST;
    if (score > SCORE_CAP) score = SCORE_CAP;
}

}  // namespace

void run_story_stage() {
    start_story_stage();
    while (stage_state == STAGE_RUNNING) run_story_frame();
    settle_stage_outcome();
    demo_state = 0;
    stop_looping_sounds();
    release_datafile(level_data);
}
