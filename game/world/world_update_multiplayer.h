#pragma once
// One frame of the world in a two-player session: every active record moves
// by its speed and meets the tiles, the shots and the other records, with
// records 0 and 1 both players; then both players' cameras follow. Pick-ups
// feed the deathmatch item pool, which is dropped back onto the map; a dead
// deathmatch player comes back at `player_start`; a co-operative session is
// lost once both players are dead.

// May wait for a button inside (a player reaching the exit), then returns
// normally.
void update_world_multiplayer();
