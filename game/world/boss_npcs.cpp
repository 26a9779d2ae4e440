#include "game/world/boss_npcs.h"

// The bosses do nothing yet.
void update_boss_npcs() {}
