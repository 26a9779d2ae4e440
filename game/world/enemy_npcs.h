#pragma once
// The behaviour of the enemy npcs in one-view play.

void update_enemy_npcs();
