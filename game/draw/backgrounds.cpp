#include "game/draw/backgrounds.h"

#include <allegro.h>

#include <cstddef>

#include "game/draw/cell_window.h"
#include "game/draw/half_view.h"
#include "game/draw/pixel_copies.h"
#include "game/draw/prepared_pictures.h"
#include "game/draw/view_copies.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

int cloud_scroll[2] = {0, 0};
int cloud_y = CLOUD_START_Y;

namespace {

constexpr int CLOUD_X = 0;
constexpr int CLOUD_FRAME = 1;
constexpr int CLOUD_FRAMES = 4;
constexpr int CLOUD_STEP = 3;
constexpr int CLOUD_RESTART_X = 320;

// Level datafile pictures.
// Graphics datafile pictures.

constexpr int COPY_SPACING = 319;
constexpr int FAR_COPIES = 4;
constexpr int NEAR_COPIES = 8;

constexpr int MIST_DRIFT_DIVISOR = 3;
constexpr int MIST_Y_FIRST = -5;
constexpr int MIST_Y_SECOND = -10;

// A layer's offset from the camera; a camera left of 0 does not move it.
int layer_offset(int cam_x, int divisor) {
    const int o = -clamp_camera(cam_x) / divisor;
    return o > 0 ? 0 : o;
}

int camera_x(int k) { return npc[k >= 0 && k < NPC_COUNT ? k : 0].cam_x; }

enum class Tiling { Plain, Mirrored };
enum class Blend { Solid, Translucent };

// How a layer is laid out: copies 319 pixels apart, copy j at x = o + 319 j,
// each drawn only while `reach` (the layer's own offset, also for the
// drifting mist) lies far enough left; the copy at o itself comes last.
struct Layer {
    BITMAP* picture;
    int offset;
    int reach;
    int copies;
    int y;
    Tiling tiling;
    Blend blend;
    bool own_copy_2;      // copy 2 shows `copy_2` instead of the picture
    BITMAP* copy_2;
    // The picture prepared for its drawing, where it is one of those below.
    const MaskedPicture* runs;
    const TranslucentPicture* sorted;
};

Layer layer(BITMAP* picture, int offset, int copies, Tiling tiling, const MaskedPicture* runs = nullptr) {
    return {picture, offset, offset, copies, 0, tiling, Blend::Solid, false, nullptr, runs, nullptr};
}

bool copy_shows(int reach, int j) { return reach < -COPY_SPACING * (j - 1); }

// The pictures drawn on every frame, prepared again when another may stand
// in their place: the far and near layers as runs, the mist as sorted pixels.
MaskedPicture far_runs;
MaskedPicture near_runs;
TranslucentPicture mist_pixels;

void follow_far_and_near() {
    follow_loaded(far_runs, level_bitmap(LVL_FAR));
    follow_loaded(near_runs, level_bitmap(LVL_NEAR));
}

void put(BITMAP* picture, int x, int y, bool flipped, const Layer& l) {
    if (!picture) return;
    const bool own = picture == l.picture;
    if (l.blend == Blend::Translucent) {
        if (own && l.sorted)
            draw_translucent(back_buffer, picture, x, y, *l.sorted);
        else
            draw_translucent(back_buffer, picture, x, y);
    } else if (own && l.runs) {
        draw_masked(back_buffer, picture, x, y, flipped, *l.runs);
    } else {
        draw_masked(back_buffer, picture, x, y, flipped);
    }
}

void draw_layer(const Layer& l) {
    for (int j = 1; j <= l.copies; ++j) {
        if (!copy_shows(l.reach, j)) continue;
        BITMAP* picture = j == 2 && l.own_copy_2 ? l.copy_2 : l.picture;
        put(picture, l.offset + COPY_SPACING * j, l.y, l.tiling == Tiling::Mirrored && j % 2 == 1, l);
    }
    put(l.picture, l.offset, l.y, false, l);
}

void draw_event_layer(int b, Tiling tiling) { draw_layer(layer(level_bitmap(LVL_EVENT), b, FAR_COPIES, tiling)); }

// The clouds and the drifting sprite step their frame and x together.
int step_cloud_frame_and_x() {
    const int f = cloud_scroll[CLOUD_FRAME];
    cloud_scroll[CLOUD_FRAME] = f + 1 < CLOUD_FRAMES ? f + 1 : 0;
    if (cloud_scroll[CLOUD_X] < 0)
        cloud_scroll[CLOUD_X] = CLOUD_RESTART_X;
    else
        cloud_scroll[CLOUD_X] -= CLOUD_STEP;
    return f;
}

// Copies 1 to 4 beside the far layer; none at the layer's own place.
void draw_cloud_copies(BITMAP* picture, int b, bool flipped) {
    if (!picture) return;
    for (int j = 1; j <= FAR_COPIES; ++j)
        if (copy_shows(b, j)) draw_masked(back_buffer, picture, cloud_scroll[CLOUD_X] + b + COPY_SPACING * j, cloud_y, flipped);
}

void draw_clouds(int b) {
    const int f = step_cloud_frame_and_x();
    // The clouds bob by 5 pixels over the 11 frames of `strobe`.
    if (strobe >= 0 && strobe <= 4)
        ++cloud_y;
    else if (strobe >= 5 && strobe <= 9)
        --cloud_y;
    draw_cloud_copies(gfx_bitmap(GFX_CLOUD + f), b, false);
}

// The sprite hides, and stands still, while the music loop plays.
void draw_stage_7_drifter(int b) {
    if (is_sfx_playing(SFX_MUSIC_LOOP)) return;
    const int f = step_cloud_frame_and_x();
    draw_cloud_copies(gfx_bitmap(GFX_DRIFTER + f), b, true);
}

void draw_mist(int b) {
    follow_loaded(mist_pixels, level_bitmap(LVL_EVENT));
    Layer mist = layer(level_bitmap(LVL_EVENT), b + fx_cycles / MIST_DRIFT_DIVISOR, FAR_COPIES, Tiling::Plain);
    mist.reach = b;
    mist.blend = Blend::Translucent;
    mist.sorted = &mist_pixels;
    mist.y = MIST_Y_FIRST;
    select_trans_map();
    draw_layer(mist);
    mist.offset = b - fx_cycles / MIST_DRIFT_DIVISOR;
    mist.y = MIST_Y_SECOND;
    select_trans_map();
    draw_layer(mist);
}

bool on(int stage_number, int path) { return stage == stage_number && plot_path == path; }

bool has_mist() { return on(9, PLOT_PATH_B) || on(10, PLOT_PATH_C); }

constexpr int STAGE_4_FLASHES[] = {91, 101};
constexpr int STAGE_5_FLASHES[] = {47, 48, 49, 124};

template <std::size_t N>
bool flash_due(const int (&frames)[N]) {
    for (int f : frames)
        if (f == fx_cycles) return true;
    return false;
}

// The event layer's timed flashes of stages 4, 5 and 6A.
void draw_flashes(int b) {
    if (stage == 4 && flash_due(STAGE_4_FLASHES)) draw_event_layer(b, Tiling::Mirrored);
    if (stage == 5 && flash_due(STAGE_5_FLASHES)) draw_event_layer(b, Tiling::Mirrored);
    if (on(6, PLOT_PATH_A) && ((fx_cycles >= 61 && fx_cycles <= 87) || (fx_cycles >= 101 && fx_cycles <= 103)))
        draw_event_layer(b, Tiling::Plain);
}

void draw_far_layer(int b) { draw_layer(layer(level_bitmap(LVL_FAR), b, FAR_COPIES, Tiling::Mirrored, &far_runs)); }
void draw_near_layer(int n) {
    draw_layer(layer(level_bitmap(LVL_NEAR), n, NEAR_COPIES, Tiling::Mirrored, &near_runs));
}

}  // namespace

void draw_backgrounds(int k) {
    const int cam_x = camera_x(k);
    const int b = layer_offset(cam_x, 4);
    const int n = layer_offset(cam_x, 2);

    follow_far_and_near();
    draw_far_layer(b);
    if (stage == 6) draw_layer(layer(level_bitmap(LVL_FAR), b, FAR_COPIES, Tiling::Plain, &far_runs));
    if (on(8, PLOT_PATH_C) || on(9, PLOT_PATH_C)) {
        Layer far = layer(level_bitmap(LVL_FAR), b, FAR_COPIES, Tiling::Mirrored, &far_runs);
        far.own_copy_2 = true;
        far.copy_2 = level_bitmap(LVL_EVENT);
        draw_layer(far);
    }
    if (stage == 3 && stage_event == 1) draw_event_layer(b, Tiling::Mirrored);
    if (stage == 3 || on(5, PLOT_PATH_B) || on(9, PLOT_PATH_A) || on(9, PLOT_PATH_C)) draw_clouds(b);
    draw_flashes(b);
    if (stage == 7) {
        draw_stage_7_drifter(b);
        if (plot_path == PLOT_PATH_A && stage_event == 1) draw_event_layer(b, Tiling::Mirrored);
    }
    if (has_mist()) draw_mist(b);
    if (on(10, PLOT_PATH_A) && stage_event == 1) draw_event_layer(b, Tiling::Mirrored);
    draw_near_layer(n);
}

void prepare_backgrounds() {
    follow_far_and_near();
    if (has_mist()) follow_loaded(mist_pixels, level_bitmap(LVL_EVENT));
}

void draw_backgrounds_split(int k) {
    clip_to_half_view(k == 0 ? 0 : HALF_VIEW_W, 0);
    follow_far_and_near();
    const int cam_x = camera_x(k);
    draw_far_layer(layer_offset(cam_x, 4));
    draw_near_layer(layer_offset(cam_x, 2));
    clip_to_whole_buffer();
}
