#include "game/world/tile_triggers.h"

int has_parachute = 0;
