#pragma once
// What the tiles a player touches do, and what they leave behind for the
// rest of the stage: exits, the bookmark point, items, the X-gun, charges,
// fire, firewood, doors and the cadet's change. Each is a step of the world
// update's pass for one record. The parked vehicles are in vehicles.h.

#include "game/world/world_pass.h"

extern int has_parachute;  // 1 once the parachutes are picked up (or given by the stage)

// Stage exits and the bookmark point; both may wait for the player.
void apply_exit_tiles(RecordPass& pass);
// The force field 'e' and firewood 'o'.
void apply_force_field_and_firewood(RecordPass& pass);
// The cadet's change on '~'.
void apply_transform_tile(RecordPass& pass);
// Items, the X-gun dropped and put down, plastic charges, fire 'E', burning.
void apply_item_tiles(RecordPass& pass);
// The paired doors '[' and ']'.
void apply_door_tiles(RecordPass& pass);
