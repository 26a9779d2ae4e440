#pragma once
// Punches that land on npcs, and searching the npcs that lie downed.

// Whether player 1's punch hits npc i this frame, and what it does.
void check_punch_hit(int i);
// Player 1 searching or lifting npc i.
void pick_up_npc(int i);
