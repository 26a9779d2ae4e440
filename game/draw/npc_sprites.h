#pragma once
// The npcs of one-view play, with the steps of death, hits and animation
// that drawing them applies.

// origin is the screen position of the camera point; cam the camera's world position.
void draw_npcs(int origin_x, int origin_y, int cam_x, int cam_y);
