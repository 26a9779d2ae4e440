#pragma once
// The npc table and the tile map: the data every part of a running stage
// works on, and the few operations that build and query them.

#include <cstdint>

#include "game/world/tile_codes.h"

inline constexpr int NPC_COUNT = 200;
// The players' records lead the table: player 1's, then in two-player play
// player 2's.
inline constexpr int PLAYER_1 = 0;
inline constexpr int PLAYER_2 = 1;
inline constexpr int PLAYER_RECORDS = 2;  // in two-player play

// npc types (the `type` word); 0 in a reset record.
inline constexpr int NPC_HERO = 1;
inline constexpr int NPC_CADET = 2;
inline constexpr int NPC_SOLDIER = 3;
inline constexpr int NPC_POLICE = 4;
inline constexpr int NPC_CUSTODIAN = 5;
inline constexpr int NPC_MARTIAN = 6;
inline constexpr int NPC_CIVILIAN = 7;
inline constexpr int NPC_CIVILIAN_2 = 8;
inline constexpr int NPC_TRAFFIC = 9;
inline constexpr int NPC_SCIENTIST = 10;
inline constexpr int NPC_MARTIAN_KING = 11;
inline constexpr int NPC_WATER_CREATURE = 12;
inline constexpr int NPC_SECURITY_ROBOT = 13;
inline constexpr int NPC_ENEMY_HELI = 14;
inline constexpr int NPC_SKIPPY = 15;
inline constexpr int NPC_POWER_GENERATOR = 16;
inline constexpr int NPC_BULLET = 17;
inline constexpr int NPC_ENEMY_BULLET = 18;
inline constexpr int NPC_ROCKET = 19;
inline constexpr int NPC_GRENADE = 20;
inline constexpr int NPC_CHARGE = 21;
inline constexpr int NPC_DEBRIS = 22;
inline constexpr int NPC_DROPLET = 23;
inline constexpr int NPC_TYPE_LAST = NPC_DROPLET;

// `facing`
inline constexpr int FACING_RIGHT = 2;
inline constexpr int FACING_LEFT = 3;

// `weapon`
inline constexpr int WEAPON_HAND = 0;
inline constexpr int WEAPON_XGUN = 1;
inline constexpr int WEAPON_ROCKETS = 2;

// `carry_state`: 1 and up while searching or carrying a downed npc, but for
// these two, firewood carried and firewood being put down.
inline constexpr int DROPPING_FIREWOOD = 98;
inline constexpr int CARRYING_FIREWOOD = 99;

// `tank`, `roller`, `car` and `heli`: 0 out, 1 to 3 in, this while getting
// out; a `car` of VEHICLE_WRECKED crashed into a wall.
inline constexpr int VEHICLE_GETTING_OUT = 10;
inline constexpr int VEHICLE_WRECKED = 99;

// `dying` counts up the death; past this the record is gone.
inline constexpr int FINAL_DYING = 99;

// `active`: map npcs are 1, projectiles and particles 50; no rule tells them apart.
inline constexpr int ACTIVE_MAP = 1;
inline constexpr int ACTIVE_PARTICLE = 50;

// One record: 68 signed 32-bit words and the parked tile, in this order.
struct NPC {
    int32_t type;
    int32_t active;
    int32_t health;
    int32_t x;
    int32_t y;
    int32_t vx;
    int32_t vy;
    int32_t height;
    int32_t width;
    int32_t facing;
    int32_t ammo[3];  // [0] charges (player) or bullet supply, [1] X-gun clips, [2] rockets
    int32_t grenades;
    int32_t dry_fire_count;
    int32_t airborne;
    int32_t cam_x;
    int32_t cam_y;
    int32_t anim_frame;
    int32_t anim_tick;
    int32_t firing;
    int32_t cooldown;
    int32_t weapon;  // 0 hand, 1 X-gun, 2 rockets
    int32_t in_water;
    int32_t breath;
    int32_t wet;
    int32_t crouch;
    int32_t aim_up;
    int32_t aim_diag;
    int32_t aim_down;
    int32_t idle;
    int32_t hit;
    int32_t shot;
    int32_t carry_state;
    int32_t stomped;
    int32_t punch;
    int32_t panic;
    int32_t has_xgun;
    int32_t use_action;
    int32_t dying;
    int32_t death_phase;
    int32_t dead;
    int32_t low_health;
    int32_t burned;
    int32_t corpse_hit;
    int32_t plant_action;
    int32_t step_timer;
    int32_t heli;
    int32_t heli_ammo;
    int32_t car;
    int32_t tank;
    int32_t tank_shells;
    int32_t roller;
    int32_t sound_latch;
    int32_t has_scanner;
    int32_t transform_step;
    int32_t items_found;
    int32_t kills;
    int32_t in_duct;
    int32_t rescued;
    int32_t provoked;
    int32_t parachute;
    int32_t struggle;
    int32_t frame_count;
    int32_t weapon_draw;
    int32_t weapon_stow;
    int32_t action_request;
    int32_t frags;
    char parked_tile;
};

// The player is out of every vehicle.
inline bool is_on_foot(const NPC& p) { return p.tank == 0 && p.car == 0 && p.roller == 0 && p.heli == 0; }
// The player crouches only to hide: a punch or a shot still counts.
inline bool is_crouching_idly(const NPC& p) { return p.crouch != 0 && p.punch == 0 && p.firing == 0; }

static_assert(sizeof(NPC) == 69 * sizeof(int32_t), "68 words and the parked tile, padded to a word");

extern NPC npc[NPC_COUNT];

// Fills the lowest free record; with every record in use nothing happens,
// and the answer is false: a burst of spawns may stop there, since nothing
// frees a record between its spawns.
bool spawn_npc(int type, int active, int health, int x, int y, int vx, int vy, int height,
               int width, int ammo0, int ammo1, int ammo2);

// Resets all records; the crouch and aim flags keep their values.
void reset_npcs();

// 1 when the cell is solid or lies in the border, else 0.
int is_solid_tile(int col, int row);

// Checked cell access: outside the map a cell reads as empty and a write is
// dropped, so no position can reach memory beside `tile_map`.
constexpr bool is_map_cell(int col, int row) {
    return col >= 0 && col < MAP_COLS && row >= 0 && row < MAP_ROWS;
}
unsigned char tile_get(int col, int row);
void tile_put(int col, int row, unsigned char code);

// The cell that holds world pixel (x, y): the division truncates toward zero,
// as every rule of the world expects.
constexpr int cell_of(int pixel) { return pixel / TILE_SIZE; }
