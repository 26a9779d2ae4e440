#pragma once
// The rain of stage 4 and the storm of stage 8 on plot path B.

void draw_rain();
void draw_storm();
