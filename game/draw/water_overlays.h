#pragma once
// What is drawn over the layers and the npcs in the story: waves, streaks and
// the stage overlays.

void draw_foreground_overlays(int origin_x, int origin_y, int cam_x, int cam_y);
