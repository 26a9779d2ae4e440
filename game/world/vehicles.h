#pragma once
// The four vehicles parked on the map: tank 'T', steam roller 's', sports
// car 'v' and helicopter 'h'. Player 1 (in two-player sessions either
// player) gets in and out of them here and loses them here; driving and
// firing are the player controls'.

#include "game/world/world_pass.h"

// `tank`, `roller`, `car` and `heli` of player 1: 0 out, 1 to 3 in, this
// while getting out; a `car` of VEHICLE_WRECKED crashed into a wall.
inline constexpr int VEHICLE_GETTING_OUT = 10;
inline constexpr int VEHICLE_WRECKED = 99;

// Getting into, out of and wrecking the parked vehicles.
void apply_vehicle_rules(RecordPass& pass);
// The player's car or helicopter lost at low health.
void wreck_vehicle_at_low_health(RecordPass& pass);

// The same for either player of a two-player session, where only a hero
// drives and only the tank and the sports car are there; a vehicle got out
// of is left on the cell, which it does not remember.
void apply_vehicle_rules_multiplayer(RecordPass& pass);
