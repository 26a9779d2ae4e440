#pragma once
// The behaviour of the bosses.

void update_boss_npcs();
