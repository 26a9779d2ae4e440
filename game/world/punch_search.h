#pragma once
// Punches that land on npcs, and searching the npcs that lie downed.

// Whether player 1's punch hits npc i this frame, and what it does: 1 when
// it lands, else 0 and nothing changes.
int check_punch_hit(int i);
// Player 1 searching a downed npc i: 1 when a search starts (or the body
// turns out to hold nothing more), else 0.
int pick_up_npc(int i);
