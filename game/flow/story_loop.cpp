#include "game/flow/story_loop.h"

#include <allegro.h>

#include "game/draw/backgrounds.h"
#include "game/draw/hud.h"
#include "game/draw/npc_sprites.h"
#include "game/draw/pixel_copies.h"
#include "game/draw/tile_layers.h"
#include "game/draw/water_overlays.h"
#include "game/draw/weather.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/stage_start.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/boss_npcs.h"
#include "game/world/enemy_npcs.h"
#include "game/world/friendly_npcs.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/world/player_controls.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"

namespace {

constexpr int CYCLES_LAST = 300;
constexpr int FX_CYCLES_LAST = 200;
constexpr int STROBE_LAST = 9;
constexpr int FX_CYCLES_LEVEL_SAMPLE = 100;
constexpr int FX_CYCLES_BATTERY = 50;
constexpr int LEVEL_FIRST_SAMPLE = 0;
constexpr int LEVEL_FIRST_SAMPLE_SPEED = 1050;
constexpr int DOOR_FADE_IN_SPEED = 2;

constexpr int INSANE_CADETS_NEEDED = 6;
constexpr int REASON_TOO_FEW_CADETS = 1;
constexpr int REASON_KING_LOST = 3;

// Where the zoom stretches the frame in its work bitmap.
constexpr int ZOOM_AT_X = 320;
constexpr int ZOOM_AT_Y = 200;

// Steps of the insets while zooming in and while zooming out.
constexpr int ZOOM_IN_STEPS[4] = {-11, -15, -11, -24};
constexpr int ZOOM_OUT_STEPS[4] = {23, 30, 23, 48};

int advance(int counter, int last) { return counter > last ? 0 : counter + 1; }

void pause_ms(int ms) { rest(ms > 0 ? static_cast<unsigned int>(ms) : 0u); }

// The rules of the player's controls run only while player 1 can act.
bool is_player_free(const NPC& p) {
    return p.transform_step == 0 && p.plant_action == 0 && p.use_action == 0 && p.panic == 0 && p.dead == 0 &&
           p.dying == 0 && (p.carry_state == 0 || p.carry_state == 98 || p.carry_state == 99);
}

const NPC& camera_record() { return npc[camera_focus >= 0 && camera_focus < NPC_COUNT ? camera_focus : 0]; }

void update_stage() {
    if (scanner_view == 0 && is_player_free(npc[0])) update_player_controls(0);
    update_enemy_npcs();
    update_boss_npcs();
    update_friendly_npcs();
    apply_player_gravity();
    update_npcs_in_water();
    update_world();
    update_tile_effects();
}

void draw_stage() {
    const NPC& focus = camera_record();
    const int cx = focus.cam_x;
    const int cy = focus.cam_y;
    draw_backgrounds(camera_focus);
    draw_tile_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_object_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_npcs(view_origins[VO_NPC_X], view_origins[VO_NPC_Y], cx, cy);
    if (stage == 4)
        draw_rain();
    else if (stage == 8 && plot_path == PLOT_PATH_B)
        draw_storm();
    draw_foreground_overlays(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
}

}  // namespace

void run_story_frame() {
    cycles = advance(cycles, CYCLES_LAST);
    fx_cycles = advance(fx_cycles, FX_CYCLES_LAST);
    if (stage == 1 && fx_cycles == FX_CYCLES_LEVEL_SAMPLE && npc[0].type == NPC_HERO)
        start_sample(level_sample(LEVEL_FIRST_SAMPLE), ambience_volume, PAN_CENTRE, LEVEL_FIRST_SAMPLE_SPEED, 0);
    strobe = advance(strobe, STROBE_LAST);

    handle_system_controls();
    poll_volume_buttons_and_show();
    if (fx_cycles == FX_CYCLES_BATTERY) battery_level = read_battery_level();
    if (joystick_input == 1 && demo_state == 0) poll_joystick();
    if (num_joysticks == 0) joystick_input = 0;

    update_stage();
    pause_ms(game_speed_restriction);

    draw_stage();
    apply_zoom();
    draw_status_bar();
    show_frame();
    if (door_pair[DOOR_FADE_PENDING] == 1) {
        fade_in(game_palette, DOOR_FADE_IN_SPEED);
        door_pair[DOOR_FADE_PENDING] = 0;
    }
}

namespace {

int count_rescued_cadets() {
    int n = 0;
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_CADET && npc[i].rescued == 1) ++n;
    return n;
}

// Stage 1 is won only with cadets rescued: one at least, six on INSANE.
void settle_stage_outcome() {
    if (stage_state != STAGE_QUIT && stage_state != STAGE_LOST && stage == 1) {
        cadets_saved = count_rescued_cadets();
        if (cheat_mode != CHEAT_LEVEL_SKIP) {
            if (cadets_saved == 0) restart_reason = REASON_TOO_FEW_CADETS;
            if (difficulty == DIFFICULTY_INSANE && cadets_saved < INSANE_CADETS_NEEDED)
                restart_reason = REASON_TOO_FEW_CADETS;
        }
    }
    if (stage_state != STAGE_QUIT && (restart_reason == REASON_TOO_FEW_CADETS || restart_reason == REASON_KING_LOST))
        stage_state = STAGE_LOST;
    if (score > SCORE_CAP) score = SCORE_CAP;
}

int clamp_inset(int v, int limit) { return v < 0 ? 0 : v > limit ? limit : v; }

void clamp_insets() {
    for (int k = 0; k < 4; ++k) zoom_rect[k] = clamp_inset(zoom_rect[k], ZOOM_INSET_LIMITS[k]);
}

bool insets_open() {
    for (int k = 0; k < 4; ++k)
        if (zoom_rect[k] != ZOOM_INSET_LIMITS[k]) return false;
    return true;
}

bool insets_closed() {
    for (int v : zoom_rect)
        if (v != 0) return false;
    return true;
}

// The back buffer doubled around a point left of and below its centre, with
// the insets giving back the unscaled frame at their limits.
void zoom_stretch() {
    clamp_insets();
    const int* r = zoom_rect;
    if (zoom_buffer) {
        const int w = 640 - r[3];
        const int h = 400 - r[1];
        const int x = 470 - r[2];
        const int y = 350 - r[0];
        // The window is computed in place where the work bitmap would hold
        // the whole stretched picture: its other pixels are never shown.
        const bool fits = zoom_buffer->w >= ZOOM_AT_X + w && zoom_buffer->h >= ZOOM_AT_Y + h;
        if (!fits || !zoom_window_in_place(back_buffer, w, h, x - ZOOM_AT_X, y - ZOOM_AT_Y)) {
            stretch_blit(back_buffer, zoom_buffer, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, ZOOM_AT_X, ZOOM_AT_Y, w, h);
            blit(zoom_buffer, back_buffer, x, y, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        }
    }
    const int* steps = zoom_state == ZOOM_IN ? ZOOM_IN_STEPS : zoom_state == ZOOM_OUT ? ZOOM_OUT_STEPS : nullptr;
    if (steps)
        for (int k = 0; k < 4; ++k) zoom_rect[k] += steps[k];
    clamp_insets();
    if (zoom_state == ZOOM_OUT && insets_open())
        zoom_state = ZOOM_NORMAL;
    else if (zoom_state == ZOOM_IN && insets_closed())
        zoom_state = ZOOM_CLOSE;
}

}  // namespace

ScreenOffset jitter_offset(int strobe_phase) {
    switch (strobe_phase) {
        case 0: return {6, 1};
        case 4: return {2, 8};
        case 8: return {8, 4};
        default: return {0, 0};
    }
}

void read_zoom_keys() {
    if (key[KEY_EQUALS]) zoom_state = ZOOM_IN;
    if (key[KEY_MINUS]) zoom_state = ZOOM_OUT;
}

void zoom_step() {
    if (zoom_state != ZOOM_NORMAL) zoom_stretch();
}

void apply_zoom() {
    read_zoom_keys();
    zoom_step();
}

void show_frame() {
    const ScreenOffset at =
        screen_jitter == 1 && is_sfx_playing(SFX_EXPLOSION) ? jitter_offset(strobe) : ScreenOffset{0, 0};
    if (at.x == 0 && at.y == 0)
        show_back_buffer();
    else
        stretch_blit(back_buffer, screen, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, at.x, at.y, SCREEN_W, SCREEN_H);
}

void run_story_stage() {
    start_story_stage();
    while (stage_state == STAGE_RUNNING) run_story_frame();
    settle_stage_outcome();
    demo_state = 0;
    stop_looping_sounds();
    release_datafile(level_data);
}
