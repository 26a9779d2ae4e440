#pragma once
// One frame of a two-player session: both players' controls, the world, and
// both views on the one display in the layout of `screen_type` (0 standard,
// 1 upside-down, 2 twister, 3 table-top), read anew every frame so that a
// change in the options menu shows on the next one.

#include "game/world/palette_colours.h"
#include "game/world/settings.h"

inline constexpr int DIVIDER_COLOUR = colour::NEAR_BLACK;

void run_two_player_frame();

// The pieces of the frame's drawing, in the order the frame uses them.

// Layouts 0 to 2: player 1's view at x 0 to 159 of the back buffer and
// player 2's at 160 to 319, the divider, the zoom and the split status bar.
void draw_side_by_side_views();

// Layouts 0 to 2: the halves of the back buffer arranged for `layout`, with
// the map overview and the message line where that layout puts them, then
// the frame on the screen.
void compose_side_by_side_layout(int layout);

// Layout 3: player p's view, drawn over the whole back buffer, turned a
// quarter toward the centre line of `split_frame` (player 1 clockwise on the
// left, player 2 anticlockwise on the right).
void place_table_top_view(int p);

// Layout 3 whole: both views, the divider, the map overview, the 320 x 240
// frame on the screen, and the back buffer left holding that frame squeezed
// to 320 x 200 for the options menu's backdrop.
void draw_table_top_frame();
