#pragma once
// The parallax backgrounds of one-view play.

// k is the npc whose camera the view follows.
void draw_backgrounds(int k);
