#pragma once
// Player 1's input of one frame turned into the actions of `npc[0]` in
// one-view play: from the keys, the gamepad or, in a demo, the demo file.

// p is the index of the player's record; the one-view loops pass 0.
void update_player_controls(int p);
