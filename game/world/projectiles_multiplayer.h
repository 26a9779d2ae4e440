#pragma once
// Projectiles and health in a two-player session: the late steps of the
// two-player world update's pass for each record. Only the fighters (types
// hero to martian) are targets; in deathmatch the players hurt each other,
// in co-operative play they cannot.

#include "game/world/world_pass.h"

// A bullet's `health` in a two-player session: which player fired it.
inline constexpr int PLAYER_1_TAG = 10;
inline constexpr int PLAYER_2_TAG = 20;

// Bullets, enemy bullets, rockets and tank shells.
void update_shots_multiplayer(RecordPass& pass);

// A thrown grenade: its fuse, its bounce and its blast.
void update_grenade_multiplayer(RecordPass& pass);

// Low health and regeneration of the players, dying and dead bodies, the
// frags and kills, the deathmatch respawn and the co-operative loss.
void update_health_and_death_multiplayer(RecordPass& pass);
