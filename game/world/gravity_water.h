#pragma once
// Gravity for the players, the water pass over every record, and the tile
// effects over the whole map; and the two animation counters that all
// crumbling and all exploding cells share. These passes only set speeds,
// flags and cells: the world update that follows moves the records.

// What a falling record's downward speed grows by each frame out of water.
inline constexpr int GRAVITY = 2;

extern int k_cell_frame;  // 0 to 3: frame and timer of every 'K' cell
extern int e_cell_frame;  // 0 to 12, even: frame and timer of every 'E' cell

// One view: player 1 only, then every record.
void apply_player_gravity();
void update_npcs_in_water();

// Two players: both players, then every record.
void apply_player_gravity_multiplayer();
void update_npcs_in_water_multiplayer();

// Every mode: the crumbling, exploding and burning cells.
void update_tile_effects();
