#include "game/draw/water_overlays.h"

// No overlay is drawn yet.
void draw_foreground_overlays(int /*origin_x*/, int /*origin_y*/, int /*cam_x*/, int /*cam_y*/) {}
