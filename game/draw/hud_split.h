#pragma once
// The head-up displays of two-player sessions: each player's health bar,
// name, ammunition and (in deathmatch) frags, the low-health flash and
// alarm and the breath warning, by `status_bar_mode` (0 OFF, 1 ON,
// 2 HEALTH).

// One bar over the composed frame of the standard, upside-down and twister
// layouts, after both halves are drawn; the twister layout gets its message
// line from here.
void draw_status_bar_split();

// The table-top layout: one bar inside each player's own view, right after
// that view is drawn and before it is turned; each ends with the message line.
void draw_player1_status_bar();
void draw_player2_status_bar();
