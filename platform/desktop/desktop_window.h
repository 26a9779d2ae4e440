#pragma once
// The desktop's screen. The program draws on a screen of the size it asked
// for (320 x 240, or 320 x 200), kept in memory; the window shows it scaled
// by a whole number, QX_WINDOW_SCALE (3 unless set, 1 for the plain size,
// less when the desktop is too small), and at the display's pace: once the
// program has drawn on the screen and waits (a rest, a retrace, a palette
// change with the retrace), the screen is shown on the next 60 Hz refresh.
// So a program that draws a frame and rests runs at most one frame per
// refresh, as on a display that is presented on its retrace.

#include <allegro.h>

inline constexpr int GFX_DESKTOP_WINDOW = AL_ID('D', 'W', 'I', 'N');
inline constexpr int DESKTOP_REFRESH_HZ = 60;
inline constexpr int DEFAULT_WINDOW_SCALE = 3;
inline constexpr int MAX_WINDOW_SCALE = 8;

extern GFX_DRIVER desktop_window_driver;

// The X11 window driver that shows the screen; the desktop system names it
// before any mode is set.
void set_desktop_window_backend(GFX_DRIVER* x11_window);

// The scale QX_WINDOW_SCALE asks for: a whole number from 1 to
// MAX_WINDOW_SCALE, DEFAULT_WINDOW_SCALE when unset or not such a number.
int requested_window_scale();

// Where the program waits: what it drew since the last refresh is shown on
// the next one, waiting for it.
void present_desktop_window();
