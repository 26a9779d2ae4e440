#pragma once
// The clip of one player's view in a two-player frame. Every split layer
// draws through it, so no view paints into the other player's half beyond
// column 160: the left view's clip takes that column in, and the divider is
// drawn over it after every layer. In the table-top layout each view fills
// the whole back buffer before it is turned, so the clip is the whole buffer.

inline constexpr int HALF_VIEW_W = 160;  // back-buffer columns of one side-by-side view

// Clips `back_buffer` to the view whose top left is (origin_x, origin_y):
// columns origin_x .. origin_x + 160, rows origin_y .. origin_y + 200, as far
// as the buffer reaches.
void clip_to_half_view(int origin_x, int origin_y);

// The whole back buffer, as every one-view layer expects it.
void clip_to_whole_buffer();
