#pragma once
// Gravity for player 1, the water pass over every record, and the tile
// effects over the whole map, in one-view play.

void apply_player_gravity();
void update_npcs_in_water();
void update_tile_effects();
