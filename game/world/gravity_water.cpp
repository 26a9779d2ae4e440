#include "game/world/gravity_water.h"

// Both live for the whole run: nothing resets them between stages.
int k_cell_frame = 0;
int e_cell_frame = 0;

// Gravity, water drag and the cell effects come with their own rules; until
// then nothing falls, swims or crumbles by itself.
void apply_player_gravity() {}
void update_npcs_in_water() {}
void update_tile_effects() {}
