#pragma once
// The last two steps of a frame of play, shared by every loop that plays:
// the zoom of the back buffer and the present, the one copy of a finished
// frame over the screen.

#include <allegro.h>

// Zoom insets: the close view has them all at 0, the normal view at their limits.
inline constexpr int ZOOM_NORMAL = 0;
inline constexpr int ZOOM_CLOSE = 1;
inline constexpr int ZOOM_OUT = 2;
inline constexpr int ZOOM_IN = 3;
inline constexpr int ZOOM_INSET_LIMITS[4] = {150, 200, 150, 320};

// What the zoom makes of the back buffer with the insets r (clamped to
// their limits): it stretches the frame to w x h and shows the 320 x 200
// window of that picture whose top left is (x, y).
struct ZoomWindow {
    int w, h;
    int x, y;
};
ZoomWindow zoom_window(const int r[4]);

// '=' starts zooming in, '-' zooming out ('-' wins when both are held).
void read_zoom_keys();

// Unless the view is normal: the zoom stretch of the back buffer, then one
// step of the insets toward the zoom state's end.
void step_zoom();

// The zoom keys, then the zoom step.
void apply_zoom();

// Where the frame lands on the screen while the screen shakes, by `strobe`.
struct ScreenOffset {
    int x, y;
};
ScreenOffset jitter_offset(int strobe_phase);

// The w x h frame at the top left of `frame` stretched over the whole
// screen, moved by `at`.
void present_frame(BITMAP* frame, int w, int h, ScreenOffset at);

// The back buffer presented, shaken while an explosion sounds and the
// screen jitter is on.
void show_frame();
