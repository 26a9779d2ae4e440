#pragma once
// One stage of the story, frame by frame, from its start to its outcome in
// `stage_state` (1 quit, 2 complete, 3 lost) and `restart_reason`.

inline constexpr int SCORE_CAP = 99999;

// Zoom insets: the close view has them all at 0, the normal view at their limits.
inline constexpr int ZOOM_NORMAL = 0;
inline constexpr int ZOOM_CLOSE = 1;
inline constexpr int ZOOM_OUT = 2;
inline constexpr int ZOOM_IN = 3;
inline constexpr int ZOOM_INSET_LIMITS[4] = {150, 200, 150, 320};

void run_story_stage();

// One frame of the stage: the counters, the system controls and the input,
// the world's passes, the pause, the drawing, the zoom, the status bar and
// the copy to the screen.
void run_story_frame();

// The zoom keys and the zoom step, as every one-view frame has them.
void apply_zoom();
// The zoom keys: KEY_EQUALS zooms in, KEY_MINUS (which wins) out.
void read_zoom_keys();
// Unless the view is normal, the zoom stretch of the back buffer and one
// step of the insets toward the zoom state's end.
void zoom_step();

// The back buffer stretched over the screen, shaken while an explosion
// sounds and the screen jitter is on.
void show_frame();

// Where the frame lands on the screen while the screen shakes, by `strobe`.
struct ScreenOffset {
    int x, y;
};
ScreenOffset jitter_offset(int strobe_phase);
