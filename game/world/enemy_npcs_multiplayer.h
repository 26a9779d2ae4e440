#pragma once
// The behaviour of the npcs in two-player sessions, where every npc is
// hostile and watches both players: martians, soldiers, police, custodians,
// and also cadets and hero-type npcs. Runs on records 2 to 199.

void update_enemy_npcs_multiplayer();
