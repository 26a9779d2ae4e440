#include "game/world/projectiles.h"

// Projectiles and deaths come with their own rules; until then nothing is hit.
void update_shots(RecordPass& /*pass*/) {}
void update_grenade(RecordPass& /*pass*/) {}
void update_particles(RecordPass& /*pass*/) {}
void update_health_and_death(RecordPass& /*pass*/) {}
