#pragma once
// The rain of stage 4 and the storm of stage 8 on plot path B: three layers
// of twelve streak columns, each drawn as a lattice of rows over the whole
// back buffer, pixel by pixel through the translucency table.

inline constexpr int RAIN_LAYERS = 3;
inline constexpr int RAIN_COLUMNS = 12;

// Screen x and vertical phase of every streak column. They keep what the
// last rain or storm frame left for the whole run.
extern int rain_x[RAIN_LAYERS][RAIN_COLUMNS];
extern int rain_y[RAIN_LAYERS][RAIN_COLUMNS];

void draw_rain();
// The storm also blows: its wind follows `wave_phase`, and on the frames of
// a gust it sets player 1's `panic`, which the hero's rules turn into a push.
void draw_storm();
