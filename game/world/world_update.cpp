#include "game/world/world_update.h"

#include <allegro.h>

#include "game/world/camera.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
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

constexpr int SFX_ZOOM_OPENING = 68;  // the close view of stage 1 lasts while it plays
constexpr int ZOOM_OUT = 2;

constexpr int KEY_UP_BINDING = 0;
constexpr int KEY_DOWN_BINDING = 1;
constexpr int KEY_LEFT_BINDING = 2;
constexpr int KEY_RIGHT_BINDING = 3;

constexpr int BREATH_ON_ENTERING = 1000;
constexpr int BREATH_OUT_OF_WATER = 800;
constexpr int SIZE_OUT_OF_WATER = 20;
constexpr int STRUGGLE_TO_BREAK_FREE = 120;
constexpr int SPRINGBOARD_VY = -30;
constexpr int DUCT_FLOOR_OFFSET = 6;
constexpr int CARRIED_CADET_DROP = 20;

constexpr Splash SPLASH_ENTER_LEAVE[] = {
    {-12, -2, 12, -16}, {-8, 0, -10, -14}, {-4, -1, 10, -12}, {6, 0, -10, -14}, {13, -2, 12, -16}};
constexpr Splash SPLASH_WADE[] = {{-6, 0, -12, -10}, {2, -1, 10, -10}, {4, 0, -10, -11}};
constexpr Splash SPLASH_STRUGGLE[] = {
    {-11, -2, 10, -14}, {-4, 0, -10, -14}, {2, -1, 10, -12}, {8, 0, -10, -14}, {10, -2, 10, -14}};

bool key_held(int binding) {
    const int code = key_bindings[binding];
    // A binding from a damaged options file never reaches beside `key[]`.
    return code > 0 && code < KEY_MAX && key[code] != 0;
}

// Cells that do not take a swimmer out of the water: deep water and the
// walls that the maps sink in it.
bool keeps_in_water(unsigned char c) { return c == TILE_WATER_SWIM || c == '3' || c == '#' || c == '*'; }

void start_frame() {
    if (!is_sfx_playing(SFX_ZOOM_OPENING) || stage != 1) zoom_state = ZOOM_OUT;
    take_input_snapshot();
}

// The one place where speeds become positions.
void move_record(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    n.x = clamp_position(int64_t{n.x} + n.vx);
    n.y = clamp_position(int64_t{n.y} + n.vy);
}

// Player 1 dries off, and gets wet in the rain of stage 4.
void update_player_wetness(const RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[0];
    if (fx_cycles == 10) p.wet = 0;
    if (stage == 4 && cycles == 8) p.wet = 1;
}

void find_centre_cell(RecordPass& pass) {
    const NPC& n = npc[pass.index];
    pass.col = centre_col(n);
    pass.row = centre_row(n);
    pass.probe_col = pass.col;
    pass.probe_row = pass.row;
}

// Swim water, breath and the box size out of water.
void update_water(RecordPass& pass) {
    NPC& n = npc[pass.index];
    const unsigned char here = centre_code(pass);
    if (here == TILE_WATER_SWIM) n.parachute = 0;

    if (n.in_water == 0 && here == TILE_WATER_SWIM && !is_in_vehicle(n)) {
        n.parachute = 0;
        n.in_water = 1;
        n.breath = BREATH_ON_ENTERING;
        if (n.dead == 0 && !is_particle(n)) {
            play_sfx(89, 1000);
            spawn_splash(n, SPLASH_ENTER_LEAVE);
        }
        if (pass.player && n.dead == 0)
            start_sample(sfx_sample(SFX_WATER_LOOP), effects_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    } else if (!keeps_in_water(here)) {
        n.breath = BREATH_OUT_OF_WATER;
        if (n.in_water == 1) {
            if (n.dead != 0) {
                play_sfx(91, 1000);
            } else {
                if (pass.player) {
                    play_sfx(88, 1000);
                    n.wet = 1;
                    halt_sample(sfx_sample(SFX_WATER_LOOP));
                }
                if (!is_particle(n)) {
                    play_sfx(89, 1000);
                    spawn_splash(n, SPLASH_ENTER_LEAVE);
                }
            }
        }
        n.in_water = 0;
    }
    apply_stage_water_messages(pass);

    if (here == TILE_WATER_WADE && n.vx != 0 && n.anim_frame == 1 && !is_particle(n)) {
        play_sfx(91, 1000);
        spawn_splash(n, SPLASH_WADE);
    }
    apply_stage_falls(pass);

    if (n.in_water == 1) {
        n.breath -= 1;
        if (n.breath < 0 && n.dead == 0 && n.dying == 0 && n.type != NPC_MARTIAN && n.type != NPC_WATER_CREATURE) {
            n.health -= 1;
            if (pass.player && (n.health == 24 || n.health == 12 || n.health == 36)) play_sfx(29, 800);
        }
    }
    if (n.in_water == 0) {
        n.height = SIZE_OUT_OF_WATER;
        n.width = SIZE_OUT_OF_WATER;
    }
}

// The held player breaks free after enough presses.
void release_struggle(const RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[0];
    if (p.struggle <= STRUGGLE_TO_BREAK_FREE) return;
    p.struggle = 0;
    p.use_action = 1;
    play_sfx(89, 1000);
    play_sfx(66, 1700);
    spawn_splash(p, SPLASH_STRUGGLE);
}

// A springboard 'j' throws up whatever lands in it.
void apply_springboard(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (centre_code(pass) != TILE_SPRINGBOARD || n.dying != 0 || n.dead != 0) return;
    n.vy = SPRINGBOARD_VY;
    n.airborne = 1;
    if (pass.player && stage == 10 && plot_path == PLOT_PATH_B) {
        tile_put(pass.col, pass.row + 1, TILE_HAZARD);
        play_sfx(49, 850);
    }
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
    // A carried cadet does not fit through; it is put down where the player is.
    for (NPC& c : npc) {
        if (c.type != NPC_CADET || c.use_action == 0) continue;
        c.use_action = 0;
        c.x = n.x;
        c.y = clamp_position(int64_t{n.y} + CARRIED_CADET_DROP);
    }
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

// ---- floors, ceilings, walls and slopes ----

enum class Probe { A, B, C };

bool is_dry(const NPC& n) { return n.crouch == 0 && n.in_water == 0; }

void landing_sounds(const RecordPass& pass, Probe probe) {
    const NPC& n = npc[pass.index];
    if (!is_dry(n)) return;
    if (pass.player && (probe != Probe::C || n.vy > 4)) play_sfx(23, 1200);
    if (n.vy > 16) play_sfx(pass.player ? 24 : 23, 1800);
}

void fall_damage(const RecordPass& pass, Probe probe) {
    NPC& n = npc[pass.index];
    if (n.in_water != 0) return;
    if (probe == Probe::A) {
        if (n.type == NPC_MARTIAN) return;
        n.health -= 12;
        if (pass.player) play_sfx(29, 1000);
        return;
    }
    if (n.vy <= 26 || n.type == NPC_MARTIAN || n.type == NPC_CIVILIAN_2) return;
    n.health -= 12;
    if (pass.player)
        play_sfx(29, 1000);
    else if (n.type == NPC_GRENADE)
        play_sfx(64, 1800);
    else if (!is_particle(n))
        play_sfx(29, 1200);
}

bool is_shot_or_grenade(int type) { return type >= NPC_BULLET && type <= NPC_GRENADE; }

void fatal_fall(const RecordPass& pass, Probe probe) {
    NPC& n = npc[pass.index];
    if (n.in_water != 0) return;
    if (probe == Probe::C) {
        if (n.vy <= 36 || n.type == NPC_GRENADE) return;
        cycles = 0;
        if (n.type != NPC_CIVILIAN_2) play_sfx(78, 1000);
        if (n.type != NPC_MARTIAN) n.health = 0;
        return;
    }
    if (pass.player) {
        if (n.vy <= 36 || n.type == NPC_GRENADE) return;
        play_sfx(78, 1000);
        n.health = 0;
        post_message("Don't try THAT at home, kids!");
        return;
    }
    const int limit = probe == Probe::A ? 40 : 36;
    if (n.vy <= limit || is_shot_or_grenade(n.type) || n.type == NPC_MARTIAN || n.type == NPC_CIVILIAN_2) return;
    play_sfx(78, 1000);
    n.health = 0;
    if (probe == Probe::B && n.type != NPC_DROPLET && stage != 6) post_message("What a moron.");
}

void land(RecordPass& pass, Probe probe, int row) {
    NPC& n = npc[pass.index];
    landing_sounds(pass, probe);
    fall_damage(pass, probe);
    fatal_fall(pass, probe);
    n.y = clamp_position(int64_t{row} * TILE_SIZE - n.height);
    n.vy = 0;
    if (n.parachute != 0) play_sfx(51, 900);
    n.airborne = 0;
    n.parachute = 0;
    if (n.in_water == 0) pass.blocked = true;
}

// Probes the cell at (col, row) and remembers it as the latest probe.
bool probe_solid(RecordPass& pass, int col, int row) {
    pass.probe_col = col;
    pass.probe_row = row;
    return is_solid_tile(col, row) != 0;
}

void resolve_floors(RecordPass& pass) {
    NPC& n = npc[pass.index];
    const int col = cell_at(int64_t{n.x} + n.width / 2);
    if (n.vy < 0 && n.use_action == 0) {
        const int row = cell_at(n.y);
        if (probe_solid(pass, col, row)) {
            n.vy = 0;
            n.y = clamp_position(int64_t{row} * TILE_SIZE + TILE_SIZE);
            if (n.in_water == 0) pass.blocked = true;
        }
    }
    const int64_t bottom = int64_t{n.y} + n.height;
    if (n.vy >= 65) {
        const int row = cell_at(bottom - 64);
        if (probe_solid(pass, col, row)) land(pass, Probe::A, row);
    }
    if (n.vy > 32) {
        const int row = cell_at(bottom - 32);
        if (probe_solid(pass, col, row)) land(pass, Probe::B, row);
    }
    if (n.vy > 0) {
        const int row = cell_at(bottom);
        if (probe_solid(pass, col, row)) land(pass, Probe::C, row);
    }
}

// What a wall does to a record that runs into it from either side; `toward`
// is -1 for a wall on the left, 1 for one on the right.
void hit_wall(RecordPass& pass, int toward) {
    NPC& n = npc[pass.index];
    const int64_t speed = int64_t{n.vx} * toward;  // toward the wall
    if (n.car != 0) {
        if (speed > 26)
            n.car = 99;  // wrecked
        else if (speed > 10)
            play_sfx(49, 1300);
    }
    if (!pass.player) n.facing = toward < 0 ? FACING_RIGHT : FACING_LEFT;
    if (n.type == NPC_GRENADE && n.vx != 0) play_sfx(24, 1600);
    if (n.in_water == 0) pass.blocked = true;
}

void resolve_walls(RecordPass& pass) {
    NPC& n = npc[pass.index];
    const int row = cell_at(int64_t{n.y} + n.height / 2);

    int col = cell_at(n.x);
    if (probe_solid(pass, col, row)) {
        hit_wall(pass, -1);
        const int back = n.vx < -16 ? 2 * TILE_SIZE : TILE_SIZE;
        n.x = clamp_position(int64_t{col} * TILE_SIZE + back);
        n.vx = 0;
    }
    col = cell_at(int64_t{n.x} + n.width);
    if (probe_solid(pass, col, row)) {
        hit_wall(pass, 1);
        const int64_t back = n.vx >= 17 ? 2 * int64_t{n.width} : n.width;
        n.x = clamp_position(int64_t{col} * TILE_SIZE - back);
        n.vx = 0;
    }
}

// The surface height over a slope cell, by how far into the cell the record
// stands (d, from the cell's left edge).
int slope_rising_offset(int64_t d) {
    if (d < -2) return 4;
    if (d < 2) return 0;
    if (d < 7) return -6;
    if (d < 16) return -10;
    return -12;
}

int slope_falling_offset(int64_t d) {
    if (d < -3) return -12;
    if (d < 8) return -8;
    if (d < 13) return 0;
    if (d < 17) return 3;
    return 8;
}

void resolve_slope(int i, int col, int row) {
    NPC& n = npc[i];
    if (n.type == NPC_BULLET || n.type == NPC_ENEMY_BULLET || n.type == NPC_ROCKET) return;
    const unsigned char code = tile_get(col, row);
    if (code != TILE_SLOPE && code != TILE_SLOPE_REVERSE) return;
    const int64_t d = int64_t{n.x} - int64_t{col} * TILE_SIZE;
    const int offset = code == TILE_SLOPE ? slope_rising_offset(d) : slope_falling_offset(d);
    n.y = clamp_position(int64_t{row} * TILE_SIZE + offset);
    n.airborne = 0;
    n.crouch = 0;
    n.vy = 0;
}

void resolve_tile_collisions(RecordPass& pass) {
    const NPC& n = npc[pass.index];
    const unsigned char here = centre_code(pass);
    if (here == TILE_SLOPE || here == TILE_DUCT || here == TILE_SLOPE_REVERSE) {
        resolve_slope(pass.index, pass.col, pass.row);
        return;
    }
    resolve_floors(pass);
    // Clipping lets everything through walls; floors and ceilings still hold.
    if (cheat_mode != CHEAT_CLIPPING && n.use_action == 0) resolve_walls(pass);
    resolve_slope(pass.index, pass.probe_col, pass.probe_row);
}

// ---- crowds and martian heads ----

// Records of one type that stand exactly on top of each other are pushed
// apart, so that a crowd does not merge into one sprite.
void separate_same_type(const RecordPass& pass) {
    const int i = pass.index;
    NPC& a = npc[i];
    if (a.type >= NPC_BULLET && a.type <= NPC_ROCKET) return;
    if (a.facing != FACING_RIGHT && a.facing != FACING_LEFT) return;
    const int push = a.facing == FACING_RIGHT ? 8 : -8;
    for (int k = 0; k < NPC_COUNT; ++k) {
        NPC& b = npc[k];
        if (k == i || b.type != a.type || a.dead != 0 || b.dead != 0) continue;
        if (b.x != a.x || b.y != a.y) continue;
        a.x = clamp_position(int64_t{a.x} + push);
        b.x = clamp_position(int64_t{b.x} - push);
    }
}

void apply_head_stomp(const RecordPass& pass) {
    if (pass.player) return;
    NPC& m = npc[pass.index];
    NPC& p = npc[0];
    if (m.type != NPC_MARTIAN || m.dying != 0 || p.dead != 0 || p.vy == 0) return;
    const int64_t head = int64_t{m.y} - m.height;
    const int64_t dx = int64_t{p.x} - m.x;
    if (!(p.y > head - 18 && p.y < head + 1) || dx <= -16 || dx >= 16) return;
    p.vy = -18;
    p.airborne = 1;
    m.vy = 6;
    m.stomped = 1;
    if (m.provoked == 0) score += 5;
    m.provoked = 1;
    if (stage == 4) post_message("You're gettn' good 'air' off that head!");
    play_sfx(58, 800);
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
