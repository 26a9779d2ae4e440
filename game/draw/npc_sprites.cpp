#include "game/draw/npc_sprites.h"

// No npc is drawn yet.
void draw_npcs(int /*origin_x*/, int /*origin_y*/, int /*cam_x*/, int /*cam_y*/) {}
