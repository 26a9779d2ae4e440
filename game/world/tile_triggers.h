#pragma once
// What the tiles a player touches do, and what they leave behind for the
// rest of the stage: exits, the bookmark point, items, the X-gun, charges,
// fire, firewood, doors and the cadet's change. Each is a step of the world
// update's pass for one record. The parked vehicles are in vehicles.h.

#include <initializer_list>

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

// The rules below are shared with the two-player pass; each acts on the
// record of the pass.

// The end of the stage at an exit: the loops in `stopped` and the music stop,
// the jingle, then `prompt` until B is pressed.
void complete_stage_at_exit(const char* prompt, std::initializer_list<int> stopped);

// The X-gun on the record's cell taken, with `message`; answers whether it was.
bool pick_up_xgun(const RecordPass& pass, const char* message);
// The drawn X-gun dropped by a player hit low on health or dying.
void drop_xgun(const RecordPass& pass);
// The X-gun put down beside a crouched player on its use action.
void put_down_xgun(const RecordPass& pass);

// Player p gets the ammunition item `code` ('U', 'Y', 'y', 'I', 'g') with
// its pick-up sounds; answers false for a code that is no such item.
bool take_ammunition(NPC& p, unsigned char code);

// A player stepping into fire 'E', and npcs that can burn catching fire.
void step_into_fire(const RecordPass& pass);
void catch_fire(const RecordPass& pass);

// Cadets carried by the player put down where it stands: they do not come
// through a door or a duct.
void put_down_carried_cadets(const NPC& p);
