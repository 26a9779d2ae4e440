#include "game/world/enemy_npcs_multiplayer.h"

#include "game/world/sound_fx.h"

void update_enemy_npcs_multiplayer() { sfx_attenuation = 0; }
