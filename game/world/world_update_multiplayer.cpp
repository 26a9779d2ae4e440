#include "game/world/world_update_multiplayer.h"

#include "game/world/sound_fx.h"

void update_world_multiplayer() { sfx_attenuation = 0; }
