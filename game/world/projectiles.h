#pragma once
// Projectiles, particles, damage and deaths: the late steps of the world
// update's pass for each record, and the score packs they award.

#include "game/world/world_pass.h"

// Score packs earned so far, 0 to 4. It starts at 0 with the program and
// goes back to 0 only when the score drops below 0, so a new game does not
// earn the packs of the last one again.
extern int bonus_level;

inline constexpr int SCORE_CAP = 99999;

// What a projectile's `health` says of who made it, where that matters: a
// bullet fired by a cadet, and a droplet of Skippy's acid drool.
inline constexpr int CADET_BULLET_TAG = 25;
inline constexpr int ACID_DROOL_TAG = 25;

// Bullets, enemy bullets, rockets and tank shells, electrical charges.
void update_shots(RecordPass& pass);
// A thrown grenade: its fuse, its bounce and its blast.
void update_grenade(RecordPass& pass);
// Debris and droplets, and the sprays of a record that is hit.
void update_particles(RecordPass& pass);
// Low health, regeneration, dying, dead bodies, the score and the lost stage.
void update_health_and_death(RecordPass& pass);
