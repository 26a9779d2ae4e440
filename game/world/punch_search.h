#pragma once
// Punches that land on npcs, and searching the npcs that lie downed.

#include <cstdint>

#include "game/world/world_data.h"

// The blow itself, whatever it strikes, in one view and between two players.
inline constexpr int PUNCH_LIFT = 12;
inline constexpr int PUNCH_KNOCK_BACK = 8;
// Score packs earned in the story beyond this make every punch that hurts
// kill outright.
inline constexpr int PUNCHES_KILL_ABOVE = 3;

// Health after a punch's damage, kept within what the word holds.
constexpr int32_t lowered_by_punch(int32_t health, int damage) {
    const int64_t left = int64_t{health} - damage;
    return left < INT32_MIN ? INT32_MIN : static_cast<int32_t>(left);
}

// Whether player 1's punch hits npc i this frame, and what it does: 1 when
// it lands, else 0 and nothing changes.
int check_punch_hit(int i);
// Which fist of the puncher p reaches npc n this frame: 1 the right, -1 the
// left, 0 neither (also when n is already reeling or p sits in the tank).
int punch_landing_side(const NPC& n, const NPC& p);

// Player 1 searching a downed npc i: 1 when a search starts (or the body
// turns out to hold nothing more), else 0.
int pick_up_npc(int i);
