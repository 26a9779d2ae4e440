#pragma once
// How the npc passes look around: whether a target lies within n cells of an
// npc to its left, right, above or below, and turning an npc to face another.
// The player forms test against npc 0 (player 1); the npc forms name the
// target j. i and j are indices into `npc`; an index outside the table is
// never near anything.

int is_player_near_left(int i, int n);
int is_player_near_right(int i, int n);
int is_player_near_above(int i, int n);
int is_player_near_below(int i, int n);
int is_player_near(int i, int n);

int is_npc_near_left(int i, int j, int n);
int is_npc_near_right(int i, int j, int n);
int is_npc_near_above(int i, int j, int n);
int is_npc_near_below(int i, int j, int n);
int is_npc_near(int i, int j, int n);

// npc i turns toward npc j, unless i is fleeing or j is dead; within 36
// pixels either way it keeps its facing, so it does not flicker while the
// target passes over it.
void turn_npc_toward(int i, int j);
