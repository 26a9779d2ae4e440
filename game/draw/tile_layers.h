#pragma once
// The two layers of the map between the backgrounds and the npcs: the tile
// layer (walls, slopes, water, fill, doors, the exit, from the level
// datafile's tile pictures) and the object layer (items, parked vehicles,
// switches, fire and the like, from the graphics datafile). (ox, oy) is the
// screen position of the view's origin in the back buffer, (cam_x, cam_y)
// the camera in world pixels. Each call draws the 18 x 18 cells round the
// camera.

// One view. In stage 4 the tile layer also lets water drip from the ceilings
// and splash off the floors: it spawns droplets.
void draw_tile_layer(int ox, int oy, int cam_x, int cam_y);
void draw_object_layer(int ox, int oy, int cam_x, int cam_y);

// One player's half of a split screen, clipped to it (the table-top layout
// uses the whole back buffer): fewer codes, no stage cases, no droplets.
void draw_tile_layer_split(int ox, int oy, int cam_x, int cam_y);
void draw_object_layer_split(int ox, int oy, int cam_x, int cam_y);
