#pragma once
// The two players of a two-player session as each other's targets: one
// player's punch landing on the other (or on an npc), and a player put back
// into a fresh state.

// Whether the punch of record `attacker` lands on record `victim` this
// frame, and what it does: 1 when it lands, else 0 and nothing changes.
// Only a hero punches.
int check_punch_hit_multiplayer(int victim, int attacker);

// Record p (a player) back at full two-player health with nothing in hand;
// its position, size, cameras, pick-ups, kills and frags stay.
void reset_player_multiplayer(int p);

inline constexpr int MULTIPLAYER_FULL_HEALTH = 80;
