#pragma once
// Both players' input of one frame in a two-player session, turned into the
// actions of their records: player 1 is npc 0, player 2 npc 1. Both share
// the handheld's pad (`joy[0]`, as last polled); `control_type` says which
// stick directions and buttons belong to whom. A player is the hero, one of
// the walkers (cadet, soldier, police, custodian) or a martian, by its type.

#include "game/world/player_controls.h"

// Player p's inputs (0 or 1) from the pad, by `control_type`. There is no
// run button: `run` is up, held with left or right to run.
PlayerInput read_player_pad_input(int p);

// p is 0 for player 1, 1 for player 2; any other index does nothing. A
// player that is busy (dead, dying, searching, setting a charge or in a
// change) gets no input.
void update_player_controls_multiplayer(int p);

// The god-mode and infinite-ammunition cheats on both players, every frame.
void apply_cheats_multiplayer();
