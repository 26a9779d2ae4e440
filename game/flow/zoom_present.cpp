#include "game/flow/zoom_present.h"

#include "game/draw/pixel_copies.h"

#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"

namespace {

// Where the zoom stretches the frame in its work bitmap.
constexpr int ZOOM_AT_X = 320;
constexpr int ZOOM_AT_Y = 200;

// Steps of the insets while zooming in and while zooming out.
constexpr int ZOOM_IN_STEPS[4] = {-11, -15, -11, -24};
constexpr int ZOOM_OUT_STEPS[4] = {23, 30, 23, 48};

int clamp_inset(int v, int limit) { return v < 0 ? 0 : v > limit ? limit : v; }

void clamp_insets() {
    for (int k = 0; k < 4; ++k) zoom_rect[k] = clamp_inset(zoom_rect[k], ZOOM_INSET_LIMITS[k]);
}

bool insets_open() {
    for (int k = 0; k < 4; ++k)
        if (zoom_rect[k] != ZOOM_INSET_LIMITS[k]) return false;
    return true;
}

bool insets_closed() {
    for (int v : zoom_rect)
        if (v != 0) return false;
    return true;
}

// The back buffer doubled around a point left of and below its centre, with
// the insets giving back the unscaled frame at their limits.
void zoom_stretch() {
    clamp_insets();
    if (zoom_buffer) {
        const ZoomWindow z = zoom_window(zoom_rect);
        // The window is computed in place where the work bitmap would hold
        // the whole stretched picture: its other pixels are never shown.
        const bool fits = zoom_buffer->w >= ZOOM_AT_X + z.w && zoom_buffer->h >= ZOOM_AT_Y + z.h;
        if (!fits || !zoom_window_in_place(back_buffer, z.w, z.h, z.x, z.y)) {
            stretch_blit(back_buffer, zoom_buffer, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, ZOOM_AT_X, ZOOM_AT_Y, z.w, z.h);
            blit(zoom_buffer, back_buffer, ZOOM_AT_X + z.x, ZOOM_AT_Y + z.y, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        }
    }
    const int* steps = zoom_state == ZOOM_IN ? ZOOM_IN_STEPS : zoom_state == ZOOM_OUT ? ZOOM_OUT_STEPS : nullptr;
    if (steps)
        for (int k = 0; k < 4; ++k) zoom_rect[k] += steps[k];
    clamp_insets();
    if (zoom_state == ZOOM_OUT && insets_open())
        zoom_state = ZOOM_NORMAL;
    else if (zoom_state == ZOOM_IN && insets_closed())
        zoom_state = ZOOM_CLOSE;
}

}  // namespace

ZoomWindow zoom_window(const int r[4]) {
    int c[4];
    for (int k = 0; k < 4; ++k) c[k] = clamp_inset(r[k], ZOOM_INSET_LIMITS[k]);
    return {2 * BACK_BUFFER_W - c[3], 2 * BACK_BUFFER_H - c[1], 470 - ZOOM_AT_X - c[2], 350 - ZOOM_AT_Y - c[0]};
}

void read_zoom_keys() {
    if (key[KEY_EQUALS]) zoom_state = ZOOM_IN;
    if (key[KEY_MINUS]) zoom_state = ZOOM_OUT;
}

void step_zoom() {
    if (zoom_state != ZOOM_NORMAL) zoom_stretch();
}

void apply_zoom() {
    read_zoom_keys();
    step_zoom();
}

ScreenOffset jitter_offset(int strobe_phase) {
    switch (strobe_phase) {
        case 0: return {6, 1};
        case 4: return {2, 8};
        case 8: return {8, 4};
        default: return {0, 0};
    }
}

void present_frame(BITMAP* frame, int w, int h, ScreenOffset at) {
    if (at.x != 0 || at.y != 0 || !stretch_rows_fast(frame, w, h, screen, SCREEN_W, SCREEN_H))
        stretch_blit(frame, screen, 0, 0, w, h, at.x, at.y, SCREEN_W, SCREEN_H);
}

void show_frame() {
    const ScreenOffset at =
        screen_jitter == 1 && is_sfx_playing(SFX_EXPLOSION) ? jitter_offset(strobe) : ScreenOffset{0, 0};
    present_frame(back_buffer, BACK_BUFFER_W, BACK_BUFFER_H, at);
}
