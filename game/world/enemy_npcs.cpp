#include "game/world/enemy_npcs.h"

// The enemies do nothing yet.
void update_enemy_npcs() {}
