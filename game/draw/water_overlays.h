#pragma once
// What is drawn over the layers and the npcs: the story's foreground
// overlays (duct covers, waves, spray, the covers of single stages and the
// full-view tints) and the water surface of user maps. Both move their waves
// by `wave_phase`, which they also toggle: the story's overlays on the wave
// stages (8 and 9 on plot paths B and C), the water layer in user maps.
// (origin_x, origin_y) is the screen position of the view's origin,
// (cam_x, cam_y) the camera in world pixels; each call visits the 18 x 18
// cells round the camera.

inline constexpr int STREAK_COLUMNS = 32;

// The vertical offset of each one-pixel column of a spray cell; kept for the
// whole run.
extern int streak_offsets[STREAK_COLUMNS];

// In front of the npc sprites, once per frame of a story stage; nothing in a
// user map (`stage` 0).
void draw_foreground_overlays(int origin_x, int origin_y, int cam_x, int cam_y);

// Makes ahead, for the stage just loaded, what its overlays would else make
// on their first frame (the sorted pixels of the tint and the waves).
void prepare_foreground_overlays();

// The translucent water of a user map, once per view of a frame; clipped to
// the view's half in two-player sessions (but the table-top layout).
void draw_water_layer(int origin_x, int origin_y, int cam_x, int cam_y);
