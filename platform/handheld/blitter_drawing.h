#pragma once
// Drawing on the handheld's blitter: rectangular copies (plain or with the
// source's transparent colour) and solid fills inside video memory, and the
// screen bitmap's drawing routines built on them. The graphics driver puts
// the routines into the screen's table (_screen_vtable); sprites and masked
// copies from ordinary memory still take the screen's own routines, kept in
// saved_draw_sprite and saved_masked_blit.
//
// The blitter writes physical memory directly, so nothing here reaches
// outside the bitmaps it is given or outside video memory: fills are always
// held to the bitmap's own area (and to its clip rectangle when clipping is
// on), and a copy that would leave either bitmap or video memory is not
// started.

#include <allegro.h>

extern void (*saved_draw_sprite)(BITMAP* bitmap, BITMAP* sprite, int x, int y);
extern void (*saved_masked_blit)(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int w,
                                 int h);

// Copies w x h pixels from (sx, sy) of the source to (dx, dy) of the
// destination, both bitmaps in video memory; masked 1 leaves the
// destination where the source holds its mask colour.
void copy_with_gp2x_blitter(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int width,
                            int height, int masked);
// Fills the inclusive rectangle (x1, y1) to (x2, y2), corners in order.
void fill_with_gp2x_blitter(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour);

// The screen table's routines, with the library's signatures for their slots.
void vline_gp2x(BITMAP* bitmap, int x, int y1, int y2, int colour);
void hline_gp2x(BITMAP* bitmap, int x1, int y, int x2, int colour);
void rectfill_gp2x(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour);
void draw_sprite_gp2x(BITMAP* bitmap, BITMAP* sprite, int x, int y);
void blit_to_self_gp2x(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int w, int h);
void masked_blit_gp2x(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int w, int h);
void clear_to_color_gp2x(BITMAP* bitmap, int colour);
