#include "game/world/world_update.h"

#include <allegro.h>

#include "game/world/camera.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/record_physics.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_triggers.h"
#include "game/world/vehicles.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"

namespace {

// The frame's keyboard directions, read once before the pass.
bool snapshot_up = false;
bool snapshot_down = false;
bool snapshot_left = false;
bool snapshot_right = false;


constexpr int KEY_UP_BINDING = 0;
constexpr int KEY_DOWN_BINDING = 1;
constexpr int KEY_LEFT_BINDING = 2;
constexpr int KEY_RIGHT_BINDING = 3;

constexpr int STRUGGLE_TO_BREAK_FREE = 120;
constexpr int DUCT_FLOOR_OFFSET = 6;

bool key_held(int binding) {
    const int code = key_bindings[binding];
    // A binding from a damaged options file never reaches beside `key[]`.
    return code > 0 && code < KEY_MAX && key[code] != 0;
}

void start_frame() {
    if (!is_sfx_playing(SFX_SECURITY_ROBOT) || stage != 1) zoom_state = ZOOM_OUT;
    take_input_snapshot();
}

// Player 1 dries off, and gets wet in the rain of stage 4.
void update_player_wetness(const RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[0];
    if (fx_cycles == 10) p.wet = 0;
    if (stage == 4 && cycles == 8) p.wet = 1;
}

// The held player breaks free after enough presses.
void release_struggle(const RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[0];
    if (p.struggle <= STRUGGLE_TO_BREAK_FREE) return;
    p.struggle = 0;
    p.use_action = 1;
    play_sfx(SFX_SPLASH, 1000);
    play_sfx(SFX_RICOCHET, 1700);
    spawn_splash(p, SPLASH_SURFACING);
}

// A crawl duct keeps whoever is in it crouched on its floor.
void apply_crawl_duct(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (centre_code(pass) != TILE_DUCT) return;
    n.in_duct = 1;
    n.crouch = 1;
    n.y = clamp_position(int64_t{pass.row} * TILE_SIZE + DUCT_FLOOR_OFFSET);
    n.action_request = 0;
    n.punch = 0;
    n.vy = 0;
    n.airborne = 0;
    if (!pass.player) return;
    cycles = 0;
    // A carried cadet does not fit through.
    put_down_carried_cadets(n);
}

// Traffic turns back before it would drive off a ledge.
void turn_traffic_at_ledges(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (n.type != NPC_TRAFFIC) return;
    const auto open_below = [&](int side) {
        return tile_get(pass.col + side, pass.row + 1) == TILE_EMPTY && tile_get(pass.col + side, pass.row + 2) == TILE_EMPTY;
    };
    if (n.facing == FACING_LEFT && open_below(-1))
        n.facing = FACING_RIGHT;
    else if (n.facing == FACING_RIGHT && open_below(1))
        n.facing = FACING_LEFT;
}

// Between the shots and the grenades: only a player that the ground holds,
// or that flies the helicopter, can grow idle.
void reset_idle_after_shots(const RecordPass& pass) {
    if (!pass.player) return;
    const NPC& p = npc[0];
    if (p.heli == 0 && (!pass.blocked || p.airborne != 0)) cycles = 0;
}

// Every rule that a record meets in a frame, in their fixed order; the
// steps of other modules are named for what they handle.
void update_record(int i) {
    RecordPass pass;
    pass.index = i;
    pass.player = i == 0;

    move_record(pass);
    update_player_wetness(pass);
    set_sfx_attenuation(i);
    find_centre_cell(pass);
    apply_exit_tiles(pass);
    apply_camera_handover(pass);
    apply_trigger_tiles(pass);
    apply_force_field_and_firewood(pass);
    apply_stage_cells(pass);
    update_water(pass);
    release_struggle(pass);
    apply_springboard(pass);
    apply_event_doors(pass);
    apply_stage_opening(pass);
    apply_obstacle_cells(pass);
    apply_transform_tile(pass);
    apply_crawl_duct(pass);
    apply_item_tiles(pass);
    apply_vehicle_rules(pass);
    apply_door_tiles(pass);
    turn_traffic_at_ledges(pass);
    wreck_vehicle_at_low_health(pass);
    resolve_tile_collisions(pass);
    separate_same_type(pass);
    apply_head_stomp(pass);
    update_shots(pass);
    reset_idle_after_shots(pass);
    update_grenade(pass);
    update_particles(pass);
    apply_acid_drool(pass);
    update_health_and_death(pass);
}

}  // namespace

void take_input_snapshot() {
    const bool keyboard = joystick_input == 0;
    snapshot_up = keyboard && key_held(KEY_UP_BINDING);
    snapshot_down = keyboard && key_held(KEY_DOWN_BINDING);
    snapshot_left = keyboard && key_held(KEY_LEFT_BINDING);
    snapshot_right = keyboard && key_held(KEY_RIGHT_BINDING);
}

bool is_up_held() { return snapshot_up || joy[0].stick[0].axis[1].d1 != 0; }
bool is_down_held() { return snapshot_down || joy[0].stick[0].axis[1].d2 != 0; }
bool is_left_held() { return snapshot_left || joy[0].stick[0].axis[0].d1 != 0; }
bool is_right_held() { return snapshot_right || joy[0].stick[0].axis[0].d2 != 0; }

void update_world() {
    start_frame();
    for (int i = 0; i < NPC_COUNT; ++i)
        if (npc[i].active != 0) update_record(i);
    update_camera();
}
