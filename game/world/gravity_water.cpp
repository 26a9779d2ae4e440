#include "game/world/gravity_water.h"

// Nothing falls, swims or crumbles yet.
void apply_player_gravity() {}
void update_npcs_in_water() {}
void update_tile_effects() {}
