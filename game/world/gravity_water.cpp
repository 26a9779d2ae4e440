#include "game/world/gravity_water.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "game/world/game_state.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"

// Both live for the whole run: nothing resets them between stages.
int k_cell_frame = 0;
int e_cell_frame = 0;

namespace {

constexpr int PARACHUTE_FALL = 2;
constexpr int CADET_LEAP = -20;
constexpr int DEAD_FLOAT = -1;

constexpr int RAIN_STAGE = 4;

constexpr unsigned char CELL_CRUMBLE = TILE_CRUMBLE;      // 'K'
constexpr unsigned char CELL_EXPLOSION = TILE_FIRE;       // 'E'
constexpr unsigned char CELL_FIRE = TILE_HAZARD;          // 'e', spreads
constexpr unsigned char CELL_FIRE_SOON = TILE_HAZARD_SOON;  // ':', burns after this pass

constexpr int K_CELL_LAST = 2;   // past this frame the cell falls away
constexpr int E_CELL_LAST = 11;  // past this frame the explosion is over
constexpr int E_CELL_STEP = 2;
constexpr int FIRE_SPREAD_PERIOD = 15;
constexpr int FIRE_SPREAD_LAST = 195;

// The cells that open in stage 7 on path B when the wall explodes.
constexpr int OPENING_STAGE = 7;
constexpr int OPENING_COL = 24;
constexpr int OPENING_ROWS[] = {32, 33, 34};

// A wet record out of the water drips once every 11 frames, and its wet
// footsteps sound while it walks. Free records take part with whatever they
// hold, and the first drop may take the record's own slot: everything is read
// before the first spawn.
void drip(const NPC& n) {
    if (n.wet == 0 || strobe != 0 || n.in_water != 0) return;
    const int64_t x = n.x;
    const int64_t y = n.y;
    const bool stepping = n.vx != 0 && n.anim_frame == 1;
    bool room = true;  // once a drop finds the table full, so do the others
    const auto drop = [x, y, &room](int dx, int dy) {
        if (room)
            room = spawn_npc(NPC_DROPLET, ACTIVE_PARTICLE, 0, clamp_position(x + dx), clamp_position(y + dy), 0, 0, 1,
                             1, 0, 0, 0);
    };
    if (stage == RAIN_STAGE) {
        drop(-11, -32);
        drop(4, -32);
        if (stepping) play_sfx(SFX_DEATH_SPLAT, 1100);
    } else {
        drop(-11, -2);
        drop(2, -1);
        drop(10, -2);
        if (stepping) play_sfx(SFX_SPLASH, 2000);
    }
}

// Water damps the vertical speed toward a slow sink of 1; each test sees what
// the one before left. Water creatures may keep a rising speed.
void drag(NPC& n, bool lift_rising) {
    if (n.vy > 1) n.vy -= 1;
    if (n.vy > 8) n.vy -= 6;
    if (n.vy <= 0 && lift_rising) n.vy += 1;
    if (n.vy < -12) n.vy += 6;
}

void fall_unless_in_water(NPC& n) {
    if (n.in_water != 0) return;
    n.vy += GRAVITY;
    n.airborne = 1;
}

bool is_spread_frame() {
    return fx_cycles >= 0 && fx_cycles <= FIRE_SPREAD_LAST && fx_cycles % FIRE_SPREAD_PERIOD == 0;
}

// Marks the empty neighbours of a burning cell inside the grid.
void mark_fire_neighbours(int col, int row) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if ((r == row && c == col) || !is_map_cell(c, r)) continue;
            if (tile_get(c, r) == TILE_EMPTY) tile_put(c, r, CELL_FIRE_SOON);
        }
}

unsigned char* find_code(unsigned char* from, unsigned char* end, unsigned char code) {
    return static_cast<unsigned char*>(std::memchr(from, code, static_cast<size_t>(end - from)));
}

// Only these cells change when visited ('O' only on the stage event), and
// a visit makes none of them in another row: a row without one is passed
// over as it stands when the scan reaches it.
bool holds_effect_cell(int row) {
    unsigned char* const cells = tile_map[row];
    for (unsigned char code : {CELL_CRUMBLE, CELL_EXPLOSION, CELL_FIRE})
        if (find_code(cells, cells + MAP_COLS, code)) return true;
    return stage_event == 1 && find_code(cells, cells + MAP_COLS, TILE_WALL_GENERATOR);
}

// The four tests of one visit, in order; each sees what the one before left.
void update_cell(int col, int row) {
    unsigned char code = tile_get(col, row);
    if (code == CELL_CRUMBLE) {
        if (k_cell_frame > K_CELL_LAST) {
            code = TILE_EMPTY;
            tile_put(col, row, code);
            k_cell_frame = 0;
        } else if (strobe == 0 || strobe == 4 || strobe == 8) {
            ++k_cell_frame;
        }
    }
    if (code == CELL_EXPLOSION) {
        if (e_cell_frame > E_CELL_LAST) {
            code = TILE_EMPTY;
            tile_put(col, row, code);
            e_cell_frame = 0;
        } else {
            e_cell_frame += E_CELL_STEP;
        }
    }
    if (code == CELL_FIRE && is_spread_frame()) mark_fire_neighbours(col, row);
    if (code == TILE_WALL_GENERATOR && stage_event == 1) {
        play_sfx(SFX_EXPLOSION, 800);
        tile_put(col, row, CELL_EXPLOSION);
        if (stage == OPENING_STAGE && plot_path == PLOT_PATH_B)
            for (int r : OPENING_ROWS) tile_put(OPENING_COL, r, TILE_TRIGGER_RIGHT);
    }
}

}  // namespace

void apply_player_gravity() {
    NPC& p = npc[0];
    fall_unless_in_water(p);
    if (p.parachute != 0) {
        p.vy = PARACHUTE_FALL;
        p.airborne = 1;
    }
    // A held player stands still, and so does its idle timer.
    if (p.struggle != 0) {
        p.vx = 0;
        cycles = 0;
    }
}

void update_npcs_in_water() {
    for (int i = 0; i < NPC_COUNT; ++i) {
        NPC& n = npc[i];
        drip(n);
        if (n.in_water != 0) {
            if (i == 0) {
                cycles = 0;
                n.panic = 0;  // no storm gust under water
            }
            // A cadet swims with the player and leaps out after it.
            if (n.type == NPC_CADET) n.vy = npc[0].in_water == 0 ? CADET_LEAP : npc[0].vy;
            drag(n, n.type != NPC_WATER_CREATURE);
            n.crouch = 0;
            if (i == 0 && n.struggle != 0) n.vx = 0;
            if (n.dead != 0) n.vy = DEAD_FLOAT;
        } else if (n.dead != 0 && n.type == NPC_WATER_CREATURE) {
            n.vy = 0;  // stranded, it stays where it lies
        }
    }
}

void apply_player_gravity_multiplayer() {
    for (int i = 0; i < 2; ++i)
        if (npc[i].carry_state == 0) fall_unless_in_water(npc[i]);
}

void update_npcs_in_water_multiplayer() {
    for (NPC& n : npc) {
        if (n.in_water == 0) continue;
        drag(n, true);
        n.frame_count = 0;
        n.panic = 0;
        n.crouch = 0;
        if (n.dead != 0) n.vy = DEAD_FLOAT;
    }
}

void update_tile_effects() {
    for (int row = 0; row < MAP_ROWS; ++row)
        if (holds_effect_cell(row))
            for (int col = 0; col < MAP_COLS; ++col) update_cell(col, row);
    // The marks kept this pass's new fire from spreading again at once.
    for (unsigned char(&cells)[MAP_COLS] : tile_map)
        for (unsigned char* c = cells; (c = find_code(c, cells + MAP_COLS, CELL_FIRE_SOON)) != nullptr; ++c)
            *c = CELL_FIRE;
}
