/*
 * Draws falling rain or the storm and moves it on by one step per call. Each call shifts the three
 * layers by their own steps, blends their streaks into the back buffer, then wraps the positions
 * for the next call. Rain and storm share the same column positions and differ in their steps and
 * streak shapes. The storm also takes its wind from wave_phase and may set npc[0].panic.
 */
#include "game/draw/weather.h"

#include <allegro.h>

#include <cstddef>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/world_data.h"

int rain_x[RAIN_LAYERS][RAIN_COLUMNS] = {
    {16, 32, 72, 98, 116, 138, 162, 198, 220, 286, 300, 316},
    {8, 26, 58, 108, 130, 152, 174, 212, 260, 292, 310, 319},
    {6, 16, 48, 88, 120, 148, 184, 208, 230, 262, 293, 312},
};
int rain_y[RAIN_LAYERS][RAIN_COLUMNS] = {};

namespace {

struct StreakPixel {
    int dx, dy, colour;
};

// A streak's pixels in drawing order, relative to its anchor.
struct Streak {
    const StreakPixel* pixels;
    int count;
};

// The length comes from the array type, so RAIN_0 gives a count of 5 without a second number to
// keep in step. Only a pointer is stored, so the array must outlive the Streak.
template <std::size_t N>
constexpr Streak streak(const StreakPixel (&p)[N]) {
    return {p, static_cast<int>(N)};
}

constexpr StreakPixel RAIN_0[] = {{0, 0, 42}, {0, 1, 74}, {0, 2, 77}, {0, 3, 170}, {0, 4, 180}};
constexpr StreakPixel RAIN_1[] = {{0, 0, 89}, {0, 1, 87}, {0, 2, 86}};
constexpr StreakPixel RAIN_2[] = {{0, 0, 42}, {0, 1, 43}};
constexpr StreakPixel STORM_0[] = {{0, 0, 221}, {0, 1, 226}, {2, 1, 226},  {-1, 2, 229}, {2, 2, 226},
                                   {1, 2, 229}, {0, 3, 231}, {1, 3, 231}, {0, 4, 255}};
constexpr StreakPixel STORM_1[] = {{0, 0, 226}, {1, 1, 229}, {0, 2, 231}};
constexpr StreakPixel STORM_2[] = {{0, 0, 221}, {0, 1, 229}};

constexpr Streak RAIN_SHAPES[RAIN_LAYERS] = {streak(RAIN_0), streak(RAIN_1), streak(RAIN_2)};
constexpr Streak STORM_SHAPES[RAIN_LAYERS] = {streak(STORM_0), streak(STORM_1), streak(STORM_2)};

// The rows of a layer's lattice: from -200, every 32 pixels for layer 0 and
// every 28 for the others, so that every y of the screen is covered while
// the phase runs from 0 to 192.
constexpr int LATTICE_TOP = -200;
constexpr int LATTICE_BOTTOM[RAIN_LAYERS] = {376, 388, 388};
constexpr int LATTICE_STEP[RAIN_LAYERS] = {32, 28, 28};

constexpr int PHASE_WRAP = 192;  // above this the phase starts again at 0
constexpr int DRIFT_WRAP = 285;  // above this a drifting column starts again at x 0


constexpr int GUST_FRAMES_LEFT[] = {0, 25, 60, 88, 108, 150, 192};
constexpr int GUST_FRAMES_RIGHT[] = {0, 15, 44, 50, 100, 125, 160};

void move_layer(int layer, int dx, int dy) {
    for (int k = 0; k < RAIN_COLUMNS; ++k) {
        rain_x[layer][k] += dx;
        rain_y[layer][k] += dy;
    }
}

// Columns can stand outside the screen, as layer 0 does after long wind. putpixel clips such
// points and obeys the translucent drawing mode; _putpixel would do neither.
void draw_layers(const Streak (&shapes)[RAIN_LAYERS]) {
    for (int layer = 0; layer < RAIN_LAYERS; ++layer) {
        const Streak& s = shapes[layer];
        for (int off = LATTICE_TOP; off <= LATTICE_BOTTOM[layer]; off += LATTICE_STEP[layer])
            for (int k = 0; k < RAIN_COLUMNS; ++k)
                for (int p = 0; p < s.count; ++p)
                    putpixel(back_buffer, rain_x[layer][k] + s.pixels[p].dx, rain_y[layer][k] + off + s.pixels[p].dy,
                             s.pixels[p].colour);
    }
}

// Layer 0 never wraps sideways: under the storm it follows the wind.
void wrap_columns() {
    for (int layer = 0; layer < RAIN_LAYERS; ++layer)
        for (int k = 0; k < RAIN_COLUMNS; ++k) {
            // Wrapping sets 0 rather than subtracting the limit. In the rain, layer 0 goes from
            // 189 to 198, is drawn there, and then starts again at 0.
            if (rain_y[layer][k] > PHASE_WRAP) rain_y[layer][k] = 0;
            if (layer > 0 && rain_x[layer][k] > DRIFT_WRAP) rain_x[layer][k] = 0;
        }
}

template <std::size_t N>
bool is_listed(int value, const int (&list)[N]) {
    for (int v : list)
        if (v == value) return true;
    return false;
}

// The same fx_cycles value can count for one wind only: at 25 the left wind sets panic and the
// right wind does not, while 0 is in both lists.
void start_gust() {
    if ((wave_phase == WAVE_PHASE_LEFT && is_listed(fx_cycles, GUST_FRAMES_LEFT)) ||
        (wave_phase == WAVE_PHASE_RIGHT && is_listed(fx_cycles, GUST_FRAMES_RIGHT)))
        npc[0].panic = 1;
}

}  // namespace

void draw_rain() {
    select_trans_map();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    move_layer(0, 0, 9);
    move_layer(1, 2, 4);
    move_layer(2, 3, 3);
    draw_layers(RAIN_SHAPES);
    wrap_columns();
    // The drawing mode is global in Allegro, so without this later primitives would be blended
    // too.
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

void draw_storm() {
    select_trans_map();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    // Only layer 0 turns with the wind; the other two drift to the right in either phase.
    const int wind = wave_phase == WAVE_PHASE_RIGHT ? 6 : wave_phase == WAVE_PHASE_LEFT ? -5 : 0;
    move_layer(0, wind, 10);
    move_layer(1, 8, 8);
    move_layer(2, 9, 6);
    draw_layers(STORM_SHAPES);
    wrap_columns();
    start_gust();
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}
