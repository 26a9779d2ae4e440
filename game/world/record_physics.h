#pragma once
// What every record meets in the pass of either world update, one view or
// two players: its move, its centre cell, swimming and breath, springboards,
// floors, ceilings, walls and slopes, crowds and martian heads. Where the two
// forms of play differ, the pass's `two_player` picks the rule.

#include "game/world/world_pass.h"

// The droplets of a swimmer coming up out of the water (and, in one view,
// of a held player breaking free).
inline constexpr Splash SPLASH_SURFACING[] = {
    {-11, -2, 10, -14}, {-4, 0, -10, -14}, {2, -1, 10, -12}, {8, 0, -10, -14}, {10, -2, 10, -14}};

// The one place where speeds become positions.
void move_record(const RecordPass& pass);

// The centre cell after the move; the probe cell starts there.
void find_centre_cell(RecordPass& pass);

// Swim water, its splashes and sounds, breath, and the box size out of water.
void update_water(RecordPass& pass);

// A springboard 'j' throws up whatever lands in it.
void apply_springboard(const RecordPass& pass);

// Floors, ceilings, walls and slopes, with the landing's sounds and damage.
void resolve_tile_collisions(RecordPass& pass);

// Records of one type that stand exactly on top of each other are pushed apart.
void separate_same_type(const RecordPass& pass);

// A player falling onto a martian's head bounces off it.
void apply_head_stomp(const RecordPass& pass);
