#include "game/draw/tile_layers.h"

// No tile or object is drawn yet.
void draw_tile_layer(int /*ox*/, int /*oy*/, int /*cam_x*/, int /*cam_y*/) {}
void draw_object_layer(int /*ox*/, int /*oy*/, int /*cam_x*/, int /*cam_y*/) {}
