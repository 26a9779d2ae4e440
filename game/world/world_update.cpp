#include "game/world/world_update.h"

// Nothing moves yet.
void update_world() {}
