#pragma once
// Projectiles, particles, damage and deaths: the late steps of the world
// update's pass for each record.

#include "game/world/world_pass.h"

// Bullets, enemy bullets, rockets and tank shells, electrical charges.
void update_shots(RecordPass& pass);
// A thrown grenade: its fuse, its bounce and its blast.
void update_grenade(RecordPass& pass);
// Debris and droplets, and the sprays of a record that is hit.
void update_particles(RecordPass& pass);
// Low health, regeneration, dying, dead bodies, the score and the lost stage.
void update_health_and_death(RecordPass& pass);
