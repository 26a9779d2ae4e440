#include "game/draw/backgrounds.h"

// No background is drawn yet.
void draw_backgrounds(int /*k*/) {}
