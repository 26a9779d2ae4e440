#pragma once
// The four vehicles parked on the map: tank 'T', steam roller 's', sports
// car 'v' and helicopter 'h'. Player 1 (in two-player sessions either
// player) gets in and out of them here and loses them here; driving and
// firing are the player controls'.

#include "game/world/world_pass.h"

// Getting into, out of and wrecking the parked vehicles.
void apply_vehicle_rules(RecordPass& pass);
// The player's car or helicopter lost at low health.
void wreck_vehicle_at_low_health(RecordPass& pass);

// The same for either player of a two-player session, where only a hero
// drives and only the tank and the sports car are there; a vehicle got out
// of is left on the cell, which it does not remember.
void apply_vehicle_rules_multiplayer(RecordPass& pass);
