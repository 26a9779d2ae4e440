#pragma once
// Fast forms of the library's copies that the mist, the shaken present and
// the two-player layouts make over whole views, between 8-bit memory bitmaps
// (the present onto the screen too): each gives exactly the pixels of the
// library routine it stands for, eight pixels at a time in plain C++. Each
// answers false, having changed nothing, where it has no fast form; the
// caller then calls the library itself.

#include <allegro.h>


// draw_trans_sprite(dest, sprite, x, y) with `color_map`: each pixel under
// the sprite becomes color_map->data[sprite pixel][pixel under it], colour 0
// as any other; the clip rectangle of `dest` holds.
bool draw_trans_sprite_fast(BITMAP* dest, BITMAP* sprite, int x, int y);

// draw_trans_sprite, by the fast form where it has one.
inline void draw_translucent(BITMAP* dest, BITMAP* sprite, int x, int y) {
    if (!draw_trans_sprite_fast(dest, sprite, x, y)) draw_trans_sprite(dest, sprite, x, y);
}

// draw_sprite_vh_flip(dest, sprite, x, y): the sprite turned by 180
// degrees, colour 0 transparent; the clip rectangle of `dest` holds.
bool draw_sprite_vh_flip_fast(BITMAP* dest, BITMAP* sprite, int x, int y);

// stretch_sprite(dest, sprite, 0, 0, sprite->w, dest_h): the rows of the
// sprite stretched to `dest_h` rows of the same width, colour 0 transparent.
bool stretch_sprite_rows_fast(BITMAP* dest, BITMAP* sprite, int dest_h);

// stretch_blit(src, dest, 0, 0, src_w, src_h, dx, dy, dest_w, dest_h) where
// only the height changes (dest_w is src_w) and the target is moved right
// and down by (dx, dy) and clipped to `dest` (at least 0 each): what the
// shaken present makes. The rows are written through the target's own line
// access, a screen's among them; the strips the move uncovers are left.
bool stretch_rows_moved_fast(BITMAP* src, int src_w, int src_h, BITMAP* dest, int dest_w, int dest_h, int dx, int dy);

// The two-player table-top's turn: view pixel (x, y) onto pixel
// (turned_x - y, x) of `dest` unless it is colour 0, for the view's columns
// that fit the height of `dest`; target columns outside `dest` are left out.
bool turn_quarter_clockwise_fast(BITMAP* dest, BITMAP* view, int turned_x);
