#pragma once
// Gravity for player 1, the water pass over every record, and the tile
// effects over the whole map, in one-view play; and the two animation
// counters that all crumbling and all exploding cells share.

extern int k_cell_frame;  // 0 to 3: frame and timer of every 'K' cell
extern int e_cell_frame;  // 0 to 12, even: frame and timer of every 'E' cell

void apply_player_gravity();
void update_npcs_in_water();
void update_tile_effects();
