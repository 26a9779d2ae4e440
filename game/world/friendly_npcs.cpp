#include "game/world/friendly_npcs.h"

// The friendly npcs do nothing yet.
void update_friendly_npcs() {}
