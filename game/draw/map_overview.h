#pragma once
// The image scanner's map: the whole `tile_map` at one pixel a cell, blended
// over the view, with a mark for each live record of the npc table.

#include <allegro.h>

// The colour of a map cell in the overview: walls, deep water, spreading
// fire, everything else.
int overview_cell_colour(unsigned char code);

// One view: into the back buffer, the map's top left corner at (x, y);
// player 1 is a cross, the bosses crosses, the rest dots by their kind.
void draw_map_overview(int x, int y);

// Two players: the same into `bmp`, with both players as crosses of their
// own colours and every other live record a dot.
void draw_map_overview_split(int x, int y, BITMAP* bmp);
