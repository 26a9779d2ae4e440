#pragma once
// The handheld's display driver: the screen bitmap over the chip's video
// memory, the display controller's format and row length, the palette,
// hardware scrolling, the wait for the vertical retrace and the list of its
// two modes (320 x 240 at 8 and 16 bits). It puts the blitter's drawing
// routines into the screen's table of drawing routines.

#include <allegro.h>

inline constexpr int GFX_GP2X = AL_ID('G', 'P', '2', 'X');

extern GFX_DRIVER gp2x_gfx_driver;

// The driver's copy of the palette (the library's 6-bit components).
extern RGB gp2x_palette[PAL_SIZE];

// The graphics drivers the handheld's system driver offers: this one alone.
_DRIVER_INFO* gp2x_gfx_driver_list();
