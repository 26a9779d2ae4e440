#pragma once
// What the steps of the world update share while the pass handles one
// record, and the frame's directions as the world's rules read them. Only
// the modules that own a step of the pass include this.

#include <cstddef>
#include <cstdint>

#include "game/world/world_data.h"

// The working values of one record during the pass.
struct RecordPass {
    int index = 0;        // the record
    bool player = false;  // a player: record 0, and in two-player sessions record 1 too
    bool two_player = false;  // the pass of a two-player session
    int col = 0;          // centre cell, after the move
    int row = 0;
    int probe_col = 0;    // cell of the latest floor, ceiling or wall probe
    int probe_row = 0;
    bool blocked = false; // a floor, a ceiling or a wall stopped it out of water
};

// Positions stay within this many pixels of the map's origin, far outside it,
// so that no speed or saved value can overflow the arithmetic of the rules.
inline constexpr int32_t POSITION_LIMIT = 1 << 22;

constexpr int32_t clamp_position(int64_t v) {
    return static_cast<int32_t>(v < -POSITION_LIMIT ? -POSITION_LIMIT : v > POSITION_LIMIT ? POSITION_LIMIT : v);
}

// The cell of a pixel sum, computed wide so that no position or size
// overflows it; the division truncates toward zero. Cells outside the map
// keep their true numbers, so that a record out there meets the border
// cell by cell as it would inside.
constexpr int cell_at(int64_t pixel) { return static_cast<int>(pixel / TILE_SIZE); }

inline int centre_col(const NPC& n) { return cell_at(int64_t{n.x} + n.width / 2); }
inline int centre_row(const NPC& n) { return cell_at(int64_t{n.y} + n.height / 2); }

// The code of the record's centre cell as the map holds it now.
inline unsigned char centre_code(const RecordPass& pass) { return tile_get(pass.col, pass.row); }

inline bool is_particle(const NPC& n) { return n.type == NPC_DEBRIS || n.type == NPC_DROPLET; }
inline bool is_in_vehicle(const NPC& n) { return n.heli != 0 || n.tank != 0 || n.roller != 0 || n.car != 0; }

// Reads the up, down, left and right keys of the key bindings once per frame
// in keyboard play; in gamepad play the snapshot is empty.
void take_input_snapshot();

// A direction is held when its key was down at the snapshot or the stick of
// joystick 0 points that way now.
bool is_up_held();
bool is_down_held();
bool is_left_held();
bool is_right_held();

// One droplet of a splash: offset from the record's position and speed.
struct Splash {
    int dx, dy, vx, vy;
};

// Spawns a splash round the record's position: `NPC_DROPLET` records that
// live as particles. A full table simply takes fewer.
template <std::size_t N>
void spawn_splash(const NPC& n, const Splash (&drops)[N]) {
    const int x = n.x;
    const int y = n.y;
    for (const Splash& d : drops) spawn_npc(NPC_DROPLET, ACTIVE_PARTICLE, 0, x + d.dx, y + d.dy, d.vx, d.vy, 1, 1, 0, 0, 0);
}

// A projectile or particle is taken off once its probe cell lies outside
// the map's 150 x 75 cells (column 150 or row 75 is outside too).
inline bool has_left_the_map(const RecordPass& pass) { return !is_map_cell(pass.probe_col, pass.probe_row); }
