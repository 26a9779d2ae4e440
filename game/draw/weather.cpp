#include "game/draw/weather.h"

// No weather is drawn yet.
void draw_rain() {}
void draw_storm() {}
