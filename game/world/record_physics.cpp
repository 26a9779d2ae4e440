#include "game/world/record_physics.h"

#include <cstdint>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

namespace {

constexpr int BREATH_ON_ENTERING = 1000;
constexpr int BREATH_OUT_OF_WATER = 800;
constexpr int SIZE_OUT_OF_WATER = 20;
constexpr int SPRINGBOARD_VY = -30;

constexpr Splash SPLASH_ENTERING[] = {
    {-12, -2, 12, -16}, {-8, 0, -10, -14}, {-4, -1, 10, -12}, {6, 0, -10, -14}, {13, -2, 12, -16}};
constexpr Splash SPLASH_WADE[] = {{-6, 0, -12, -10}, {2, -1, 10, -10}, {4, 0, -10, -11}};

// Cells that do not take a swimmer out of the water: deep water and the
// walls that the maps sink in it.
bool keeps_in_water(unsigned char c) { return c == TILE_WATER_SWIM || c == '3' || c == '#' || c == '*'; }

// One view's actions reset the shared idle timer; two players' their own.
void reset_idle_timer(const RecordPass& pass) {
    if (pass.two_player)
        npc[pass.index].frame_count = 0;
    else
        cycles = 0;
}

// Only the vehicles of the form of play keep a record out of the water.
bool keeps_dry(const RecordPass& pass, const NPC& n) {
    return pass.two_player ? n.tank != 0 || n.car != 0 : is_in_vehicle(n);
}

void enter_water(const RecordPass& pass, NPC& n) {
    if (!pass.two_player) n.parachute = 0;
    n.in_water = 1;
    n.breath = BREATH_ON_ENTERING;
    if (n.dead == 0 && !is_particle(n)) {
        play_sfx(SFX_SPLASH, 1000);
        spawn_splash(n, SPLASH_ENTERING);
    }
    if (pass.player && n.dead == 0)
        start_sample(sfx_sample(SFX_WATER_LOOP), effects_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}

// One view splashes the same way in and out and leaves the player wet; two
// players come up with a splash of their own.
void leave_water(const RecordPass& pass, NPC& n) {
    if (n.dead != 0) {
        play_sfx(SFX_SMALL_SPLASH, 1000);
        return;
    }
    if (pass.player) {
        if (!pass.two_player || n.type == NPC_HERO) play_sfx(SFX_GASP, 1000);
        if (!pass.two_player) n.wet = 1;
        halt_sample(sfx_sample(SFX_WATER_LOOP));
    }
    if (is_particle(n)) return;
    play_sfx(SFX_SPLASH, 1000);
    if (pass.two_player)
        spawn_splash(n, SPLASH_SURFACING);
    else
        spawn_splash(n, SPLASH_ENTERING);
}

// ---- floors, ceilings, walls and slopes ----

enum class Probe { A, B, C };

bool is_dry(const NPC& n) { return n.crouch == 0 && n.in_water == 0; }

void landing_sounds(const RecordPass& pass, Probe probe) {
    const NPC& n = npc[pass.index];
    if (!is_dry(n)) return;
    if (pass.player && (probe != Probe::C || n.vy > 4)) play_sfx(SFX_JUMP, 1200);
    if (n.vy > 16) play_sfx(pass.player ? 24 : 23, 1800);
}

// The hurt sound is player 1's alone; anyone else falling hard sounds like an npc.
void fall_damage(const RecordPass& pass, Probe probe) {
    NPC& n = npc[pass.index];
    const bool player_1 = pass.index == 0;
    if (n.in_water != 0) return;
    if (probe == Probe::A) {
        if (n.type == NPC_MARTIAN) return;
        n.health -= 12;
        if (player_1) play_sfx(SFX_PLAYER_HURT, 1000);
        return;
    }
    if (n.vy <= 26 || n.type == NPC_MARTIAN || n.type == NPC_CIVILIAN_2) return;
    n.health -= 12;
    if (player_1)
        play_sfx(SFX_PLAYER_HURT, 1000);
    else if (n.type == NPC_GRENADE)
        play_sfx(SFX_THUMP, 1800);
    else if (!is_particle(n))
        play_sfx(SFX_PLAYER_HURT, 1200);
}

bool is_shot_or_grenade(int type) { return type >= NPC_BULLET && type <= NPC_GRENADE; }

constexpr const char* FATAL_FALL = "Don't try THAT at home, kids!";

// In two-player play player 2 falls by both the players' rule and the
// npcs', and any npc that dies of a fall gets the players' message.
void fatal_fall(const RecordPass& pass, Probe probe) {
    NPC& n = npc[pass.index];
    if (n.in_water != 0) return;
    if (probe == Probe::C) {
        if (n.vy <= 36 || n.type == NPC_GRENADE) return;
        reset_idle_timer(pass);
        if (pass.two_player || n.type != NPC_CIVILIAN_2) play_sfx(SFX_DEATH_SPLAT, 1000);
        if (n.type != NPC_MARTIAN) n.health = 0;
        return;
    }
    if (pass.player) {
        if (n.vy > 36 && n.type != NPC_GRENADE) {
            play_sfx(SFX_DEATH_SPLAT, 1000);
            n.health = 0;
            post_message(FATAL_FALL);
        }
        if (pass.index == 0) return;
    }
    const int limit = probe == Probe::A ? 40 : 36;
    if (n.vy <= limit || is_shot_or_grenade(n.type) || n.type == NPC_MARTIAN || n.type == NPC_CIVILIAN_2) return;
    play_sfx(SFX_DEATH_SPLAT, 1000);
    n.health = 0;
    if (pass.two_player)
        post_message(FATAL_FALL);
    else if (probe == Probe::B && n.type != NPC_DROPLET && stage != 6)
        post_message("What a moron.");
}

void land(RecordPass& pass, Probe probe, int row) {
    NPC& n = npc[pass.index];
    landing_sounds(pass, probe);
    fall_damage(pass, probe);
    fatal_fall(pass, probe);
    n.y = clamp_position(int64_t{row} * TILE_SIZE - n.height);
    n.vy = 0;
    if (n.parachute != 0) play_sfx(SFX_CLICK, 900);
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
            play_sfx(SFX_EXPLOSION, 1300);
    }
    if (!pass.player) n.facing = toward < 0 ? FACING_RIGHT : FACING_LEFT;
    if (n.type == NPC_GRENADE && n.vx != 0) play_sfx(SFX_CONFIRMATION, 1600);
    if (n.in_water == 0) pass.blocked = true;
}

// In two-player play a wall stops bullets where they are; they are spent anyway.
bool is_held_by_walls(const RecordPass& pass, const NPC& n) {
    return !pass.two_player || (n.type != NPC_BULLET && n.type != NPC_ENEMY_BULLET);
}

void resolve_walls(RecordPass& pass) {
    NPC& n = npc[pass.index];
    const int row = cell_at(int64_t{n.y} + n.height / 2);

    int col = cell_at(n.x);
    if (probe_solid(pass, col, row)) {
        hit_wall(pass, -1);
        const int back = n.vx < -16 ? 2 * TILE_SIZE : TILE_SIZE;
        if (is_held_by_walls(pass, n)) n.x = clamp_position(int64_t{col} * TILE_SIZE + back);
        n.vx = 0;
    }
    col = cell_at(int64_t{n.x} + n.width);
    if (probe_solid(pass, col, row)) {
        hit_wall(pass, 1);
        const int64_t back = n.vx >= 17 ? 2 * int64_t{n.width} : n.width;
        if (is_held_by_walls(pass, n)) n.x = clamp_position(int64_t{col} * TILE_SIZE - back);
        n.vx = 0;
    }
}

// The surface height over a slope cell, by how far into the cell the record
// stands (d, from the cell's left edge). Two-player slopes reach 2 pixels
// further at their ends.
int slope_rising_offset(int64_t d, int end) {
    if (d < -2) return 4;
    if (d < 2) return 0;
    if (d < 7) return -6;
    if (d < 16) return -10;
    return -end;
}

int slope_falling_offset(int64_t d, int end) {
    if (d < -3) return -end;
    if (d < 8) return -8;
    if (d < 13) return 0;
    if (d < 17) return 3;
    return 8;
}

void resolve_slope(const RecordPass& pass, int col, int row) {
    NPC& n = npc[pass.index];
    if (n.type == NPC_BULLET || n.type == NPC_ENEMY_BULLET || n.type == NPC_ROCKET) return;
    const unsigned char code = tile_get(col, row);
    if (code != TILE_SLOPE && code != TILE_SLOPE_REVERSE) return;
    const int end = pass.two_player ? 14 : 12;
    const int64_t d = int64_t{n.x} - int64_t{col} * TILE_SIZE;
    const int offset = code == TILE_SLOPE ? slope_rising_offset(d, end) : slope_falling_offset(d, end);
    n.y = clamp_position(int64_t{row} * TILE_SIZE + offset);
    n.airborne = 0;
    n.crouch = 0;
    n.vy = 0;
}

// ---- martian heads ----

void stomp_on_head(NPC& m, NPC& p, bool scores) {
    if (p.dead != 0 || p.vy == 0) return;
    const int64_t head = int64_t{m.y} - m.height;
    const int64_t dx = int64_t{p.x} - m.x;
    if (!(p.y > head - 18 && p.y < head + 1) || dx <= -16 || dx >= 16) return;
    p.vy = -18;
    p.airborne = 1;
    m.vy = 6;
    m.stomped = 1;
    if (scores) {
        if (m.provoked == 0) score += 5;
        if (stage == 4) post_message("You're gettn' good 'air' off that head!");
    }
    m.provoked = 1;
    play_sfx(SFX_HEAD_STOMP, 800);
}

}  // namespace

void move_record(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    n.x = clamp_position(int64_t{n.x} + n.vx);
    n.y = clamp_position(int64_t{n.y} + n.vy);
}

void find_centre_cell(RecordPass& pass) {
    const NPC& n = npc[pass.index];
    pass.col = centre_col(n);
    pass.row = centre_row(n);
    pass.probe_col = pass.col;
    pass.probe_row = pass.row;
}

void update_water(RecordPass& pass) {
    NPC& n = npc[pass.index];
    const unsigned char here = centre_code(pass);
    if (here == TILE_WATER_SWIM && !pass.two_player) n.parachute = 0;

    if (n.in_water == 0 && here == TILE_WATER_SWIM && !keeps_dry(pass, n)) {
        enter_water(pass, n);
    } else if (!keeps_in_water(here)) {
        n.breath = BREATH_OUT_OF_WATER;
        if (n.in_water == 1) leave_water(pass, n);
        n.in_water = 0;
    }
    if (!pass.two_player) apply_stage_water_messages(pass);

    if (here == TILE_WATER_WADE && n.vx != 0 && n.anim_frame == 1 && !is_particle(n)) {
        play_sfx(SFX_SMALL_SPLASH, 1000);
        spawn_splash(n, SPLASH_WADE);
    }
    if (!pass.two_player) apply_stage_falls(pass);

    if (n.in_water == 1) {
        n.breath -= 1;
        if (n.breath < 0 && n.dead == 0 && n.dying == 0 && n.type != NPC_MARTIAN && n.type != NPC_WATER_CREATURE) {
            n.health -= 1;
            if (pass.player && (n.health == 24 || n.health == 12 || n.health == 36)) play_sfx(SFX_PLAYER_HURT, 800);
        }
    }
    if (n.in_water == 0) {
        n.height = SIZE_OUT_OF_WATER;
        n.width = SIZE_OUT_OF_WATER;
    }
}

void apply_springboard(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (centre_code(pass) != TILE_SPRINGBOARD || n.dying != 0 || n.dead != 0) return;
    n.vy = SPRINGBOARD_VY;
    n.airborne = 1;
    if (!pass.two_player && pass.player && stage == 10 && plot_path == PLOT_PATH_B) {
        tile_put(pass.col, pass.row + 1, TILE_HAZARD);
        play_sfx(SFX_EXPLOSION, 850);
    }
}

void resolve_tile_collisions(RecordPass& pass) {
    const NPC& n = npc[pass.index];
    const unsigned char here = centre_code(pass);
    if (here == TILE_SLOPE || here == TILE_DUCT || here == TILE_SLOPE_REVERSE) {
        resolve_slope(pass, pass.col, pass.row);
        return;
    }
    resolve_floors(pass);
    // Clipping lets everything through walls; floors and ceilings still hold.
    if (cheat_mode != CHEAT_CLIPPING && n.use_action == 0) resolve_walls(pass);
    resolve_slope(pass, pass.probe_col, pass.probe_row);
}

void separate_same_type(const RecordPass& pass) {
    const int i = pass.index;
    NPC& a = npc[i];
    if (a.type >= NPC_BULLET && a.type <= NPC_ROCKET) return;
    if (a.facing != FACING_RIGHT && a.facing != FACING_LEFT) return;
    const int push = a.facing == FACING_RIGHT ? 8 : -8;
    for (int k = 0; k < NPC_COUNT; ++k) {
        NPC& b = npc[k];
        // A free record is no one, whatever it last held.
        if (k == i || b.active == 0 || b.type != a.type || a.dead != 0 || b.dead != 0) continue;
        if (b.x != a.x || b.y != a.y) continue;
        a.x = clamp_position(int64_t{a.x} + push);
        b.x = clamp_position(int64_t{b.x} - push);
    }
}

// In one view only npcs are stomped on, by player 1, for points; with two
// players either player bounces off any martian, the other player too.
void apply_head_stomp(const RecordPass& pass) {
    NPC& m = npc[pass.index];
    if (m.type != NPC_MARTIAN || m.dying != 0) return;
    if (!pass.two_player) {
        if (!pass.player) stomp_on_head(m, npc[0], true);
        return;
    }
    for (int p = 0; p < 2; ++p)
        if (p != pass.index) stomp_on_head(m, npc[p], false);
}
