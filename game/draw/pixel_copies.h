#pragma once
// Fast forms of a few of the library's copies between 8-bit bitmaps, the
// ones that every frame makes: each gives exactly the pixels of the library
// routine it stands for. Each answers false, having changed nothing, where it
// has no fast form (another colour depth, a video bitmap, clipping it does
// not follow); the caller then calls the library itself.

#include <allegro.h>

// draw_sprite(dest, sprite, x, y), or draw_sprite_h_flip when `h_flip`:
// colour 0 of the sprite is transparent; the clip rectangle of `dest` holds.
bool draw_sprite_fast(BITMAP* dest, BITMAP* sprite, int x, int y, bool h_flip);

// draw_sprite or draw_sprite_h_flip, by the fast form where it has one.
inline void draw_masked(BITMAP* dest, BITMAP* sprite, int x, int y, bool h_flip) {
    if (draw_sprite_fast(dest, sprite, x, y, h_flip)) return;
    if (h_flip)
        draw_sprite_h_flip(dest, sprite, x, y);
    else
        draw_sprite(dest, sprite, x, y);
}

// The zoom of a frame, in place: what
//   stretch_blit(frame, work, 0, 0, frame->w, frame->h, 0, 0, stretched_w, stretched_h);
//   blit(work, frame, window_x, window_y, 0, 0, frame->w, frame->h);
// leaves in `frame`, for a window that lies within the stretched picture and
// a picture at least the size of the frame. Only the window is computed, and
// no work bitmap is needed.
bool zoom_window_in_place(BITMAP* frame, int stretched_w, int stretched_h, int window_x, int window_y);

// stretch_blit(src, dest, 0, 0, src_w, src_h, 0, 0, dest_w, dest_h) where
// only the height changes (dest_w is src_w). The rows are written as the
// library writes them, through the target's own line access, a screen's
// among them.
bool stretch_rows_fast(BITMAP* src, int src_w, int src_h, BITMAP* dest, int dest_w, int dest_h);
