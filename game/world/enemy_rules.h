#pragma once
// The rules that the enemy passes of one view and of two players share: how
// an enemy falls, walks, flees, shoots, is thrown by a punch and is struck by
// a vehicle. i is the enemy's record; p is the player it reacts to (player 1
// in one view) and t a target it shoots at. Only the enemy passes include
// this.

#include <cstdint>

#include "game/world/world_data.h"

// The player is out of every vehicle.
bool is_on_foot(const NPC& p);
// The player crouches only to hide: a punch or a shot still counts.
bool is_crouching_idly(const NPC& p);
// Within one cell beside and exactly level with the player.
bool is_on_same_level(int i, int p);

// Out of water the speed grows; in water the npc sinks at a fixed speed.
void fall(NPC& n);

// One step of the speed toward the facing, unless idle; the top speed is
// limit + 1.
void walk(NPC& n, int limit);

// A fleeing npc faces away from a living player beyond 25 pixels.
void flee(NPC& n, const NPC& p);

// The player hit: the hurt sound, the weapon change abandoned.
void hurt_player(NPC& p);

// A vehicle strikes only at these speeds.
bool is_striking_speed(const NPC& p);
// The strike tests: a martian or a scientist within 28 pixels either way,
// the others within a cell to the left, always exactly level.
bool is_struck_close(const NPC& n, const NPC& p);
bool is_struck_beside(int i, int p);

// Two bits of wreckage thrown ahead of the player.
void spawn_debris_pair(const NPC& p);
// Run over by the steam roller.
void crush_under_roller(NPC& n, const NPC& p);
// Cut down by the rotor of the player's helicopter.
void chop_by_rotor(int i, int p);

// How a punch throws each kind of npc: upward speed, speed along, and the
// speed of the sound.
struct PunchThrow {
    int lift;
    int speed;
    int sound_speed;
};
// Answers whether the npc was thrown.
bool throw_by_punch(NPC& n, const NPC& p, const PunchThrow& how);

// The bullets the npc's weapon holds. A weapon number outside the three
// slots counts as the first one, so a bad word never reaches beyond them.
int32_t& current_ammo(NPC& n);

// Shoots at record t when it is in range and the gun is ready: a bullet, or
// with an empty gun a click, and in the end flight. `reload` is the number
// of frames until the next shot.
void shoot_at(int i, int t, int reload);
