#pragma once
// The tile layer and the object layer of one-view play. (ox, oy) is the
// screen position of the view's origin, (cam_x, cam_y) the camera in world
// pixels.

void draw_tile_layer(int ox, int oy, int cam_x, int cam_y);
void draw_object_layer(int ox, int oy, int cam_x, int cam_y);
