/*
 * Draws single frames of rain and storm on a black buffer and checks the pixels and the stored
 * streak positions. rain_x and rain_y hold a place and a fall phase for each column of a layer. A
 * frame moves them, draws each column as a lattice of streaks from row phase - 200 down, and then
 * wraps what has gone too far, so pixels show the moved place and the tables the wrapped one. The
 * wave phase steers the storm's wind and, with the frame counter, starts gusts by setting
 * npc[0].panic.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "fake_datafiles.h"
#include "game/draw/weather.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The streak tables as the program starts.
constexpr int START_X[RAIN_LAYERS][RAIN_COLUMNS] = {
    {16, 32, 72, 98, 116, 138, 162, 198, 220, 286, 300, 316},
    {8, 26, 58, 108, 130, 152, 174, 212, 260, 292, 310, 319},
    {6, 16, 48, 88, 120, 148, 184, 208, 230, 262, 293, 312},
};

// Starts each test from the same streak tables with the gamma off. The draws change those global
// tables, so they are copied in anew every time.
class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        clear_bitmap(back_buffer);
        set_test_trans_maps(trans_map_normal, trans_map_gamma);
        gamma_on = 0;
        std::memcpy(rain_x, START_X, sizeof rain_x);
        std::memset(rain_y, 0, sizeof rain_y);
        reset_world();
        // Frame 1 starts no gust in wave phase 3, as the gust table below shows.
        fx_cycles = 1;
    }
    void TearDown() override {
        // The drawing mode is global to Allegro and would outlive the bitmap.
        drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
    }
    // Every column of a layer at one place.
    static void place_layer(int layer, int x, int y) {
        // With all columns in one place, a test can read any index, such as [3], for the whole
        // layer.
        for (int k = 0; k < RAIN_COLUMNS; ++k) {
            rain_x[layer][k] = x;
            rain_y[layer][k] = y;
        }
    }
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }
};

TEST_F(Weather, TheFirstRainFrameMovesTheLayersDrawsTheLatticeAndWraps) {
    draw_rain();
    // Layer 0 falls 9 and does not drift: column 0 at x 16, rows every 32
    // pixels from -200 + 9; the row at 9 - 200 + 7 * 32 = 33.
    const int layer_0[] = {42, 74, 77, 170, 180};
    for (int dy = 0; dy < 5; ++dy) EXPECT_EQ(pixel(16, 33 + dy), layer_0[dy]) << dy;
    EXPECT_EQ(pixel(16, 33 + 32), 42) << "the next row of the lattice";
    // Rows 32 and 38 frame the streak, which fills rows 33 to 37.
    EXPECT_EQ(pixel(16, 32), 0);
    EXPECT_EQ(pixel(16, 38), 0);
    // Layer 1's column 292 drifts to 294 and is drawn there (rows every 28
    // from -200 + 4), then wraps to 0 for the next frame; so do 310 and 319.
    const int layer_1[] = {89, 87, 86};
    for (int dy = 0; dy < 3; ++dy) EXPECT_EQ(pixel(294, 4 - 200 + 8 * 28 + dy), layer_1[dy]) << dy;
    // The wrap comes before the screen's right edge: 294 goes back to 0 while 262, checked below,
    // stays.
    EXPECT_EQ(rain_x[1][9], 0);
    EXPECT_EQ(rain_x[1][10], 0);
    EXPECT_EQ(rain_x[1][11], 0);
    EXPECT_EQ(rain_x[1][8], 262);
    // Layer 2 moves 3 and 3: 293 wraps, 262 goes on to 265.
    EXPECT_EQ(pixel(265, 3 - 200 + 8 * 28), 42);
    EXPECT_EQ(pixel(265, 3 - 200 + 8 * 28 + 1), 43);
    EXPECT_EQ(rain_x[2][10], 0);
    EXPECT_EQ(rain_x[2][9], 265);
    for (int k = 0; k < RAIN_COLUMNS; ++k) {
        EXPECT_EQ(rain_y[0][k], 9);
        EXPECT_EQ(rain_y[1][k], 4);
        EXPECT_EQ(rain_y[2][k], 3);
        // Layer 0 has no drift in the rain, so its columns keep their starting places.
        EXPECT_EQ(rain_x[0][k], START_X[0][k]);
    }
}

TEST_F(Weather, APhasePast192IsDrawnOnceMoreAndStartsAgainAtZero) {
    // 185 + 9 = 194 and 189 + 4 = 193 both pass 192. Layer 2 only reaches 3 and shows that a phase
    // below the limit is kept.
    place_layer(0, 100, 185);
    place_layer(1, 200, 189);
    place_layer(2, 250, 0);
    draw_rain();
    // 194 - 200 + 32 = 26: the lattice still covers the top of the screen.
    EXPECT_EQ(pixel(100, 26), 42);
    EXPECT_EQ(pixel(100, 26 + 32 * 5), 42);
    EXPECT_EQ(rain_y[0][0], 0);
    // Layer 1 is drawn at its moved phase, 193, in row 193 - 200 + 28 = 21, and only then set to
    // zero.
    EXPECT_EQ(pixel(202, 193 - 200 + 28), 89);
    EXPECT_EQ(rain_y[1][0], 0);
    EXPECT_EQ(rain_y[2][0], 3);
}

TEST_F(Weather, StormStreaksHaveTheirShapeAndTheWindFollowsTheWavePhase) {
    // Phase 4 has no wind: layer 0 stays at x 100 and falls 10.
    wave_phase = 4;
    // The three layers stand far enough apart that their streaks do not overlap.
    place_layer(0, 100, 0);
    place_layer(1, 20, 0);
    place_layer(2, 40, 0);
    draw_storm();
    const int y = 10 - 200 + 6 * 32;  // 2
    struct Px {
        int dx, dy, colour;
    };
    // Offsets from the streak's top pixel. The rows with colour 0 are neighbours that must stay
    // bare, which fixes the outline.
    const Px shape[] = {{0, 0, 221}, {0, 1, 226}, {2, 1, 226}, {-1, 2, 229}, {2, 2, 226},
                        {1, 2, 229}, {0, 3, 231}, {1, 3, 231}, {0, 4, 255}, {1, 1, 0},
                        {1, 0, 0},   {-1, 1, 0},  {0, 5, 0}};
    for (const Px& p : shape) EXPECT_EQ(pixel(100 + p.dx, y + p.dy), p.colour) << p.dx << ", " << p.dy;
    EXPECT_EQ(rain_x[0][0], 100);
    // Layer 1 at 28, 8 down (rows every 28 from -192); layer 2 at 49, 6 down.
    const int y1 = 8 - 200 + 8 * 28;
    EXPECT_EQ(pixel(28, y1), 226);
    EXPECT_EQ(pixel(29, y1 + 1), 229);
    EXPECT_EQ(pixel(28, y1 + 2), 231);
    const int y2 = 6 - 200 + 8 * 28;
    EXPECT_EQ(pixel(49, y2), 221);
    EXPECT_EQ(pixel(49, y2 + 1), 229);

    struct Wind {
        int phase, x_before, x_after;
    };
    // Layer 0 never wraps: it follows the wind off either edge.
    const Wind winds[] = {{2, 318, 324}, {3, 2, -3}, {3, -30, -35}, {2, 400, 406}, {5, 50, 50}};
    // The wind adds 6 in phase 2, takes 5 in phase 3 and is still in phase 5. It moves layer 0
    // only: the other two give the same result in every row, 280 + 8 = 288 wrapping and 270 + 9 =
    // 279 staying.
    for (const Wind& w : winds) {
        wave_phase = w.phase;
        place_layer(0, w.x_before, 0);
        place_layer(1, 280, 0);
        place_layer(2, 270, 0);
        draw_storm();
        EXPECT_EQ(rain_x[0][3], w.x_after) << "phase " << w.phase << " from " << w.x_before;
        EXPECT_EQ(rain_x[1][3], 0) << "288 wraps";
        EXPECT_EQ(rain_x[2][3], 279);
        EXPECT_EQ(rain_y[0][3], 10);
    }
}

TEST_F(Weather, AGustStartsOnTheFramesOfItsPhase) {
    struct Case {
        int phase, frame, panic;
    };
    // Each phase has its own frames: 25 starts a gust in phase 3 but not in 2, 15 the other way
    // round, and 0 in both. Phase 4 starts none even at frame 0.
    const Case cases[] = {
        {3, 0, 1},   {3, 25, 1},  {3, 60, 1},  {3, 88, 1}, {3, 108, 1}, {3, 150, 1}, {3, 192, 1},
        {3, 15, 0},  {3, 1, 0},   {3, 160, 0}, {2, 0, 1},  {2, 15, 1},  {2, 44, 1},  {2, 50, 1},
        {2, 100, 1}, {2, 125, 1}, {2, 160, 1}, {2, 25, 0}, {2, 192, 0}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        wave_phase = c.phase;
        fx_cycles = c.frame;
        // Cleared for each row, since the storm does not clear it and a gust from the row before
        // would still show.
        npc[0].panic = 0;
        draw_storm();
        EXPECT_EQ(npc[0].panic, c.panic) << "phase " << c.phase << " frame " << c.frame;
    }
    // The storm only starts gusts; the hero's rules end them.
    wave_phase = 2;
    fx_cycles = 1;
    npc[0].panic = 1;
    draw_storm();
    EXPECT_EQ(npc[0].panic, 1);
    draw_rain();
    EXPECT_EQ(npc[0].panic, 1);
}

TEST_F(Weather, StreaksBlendThroughTheTableOfThePaletteAndLeaveTheSolidMode) {
    for (int gamma : {0, 1}) {
        gamma_on = gamma;
        // Both draws run under both tables, as each has to choose the table and restore the solid
        // mode by itself.
        for (void (*draw)() : {draw_rain, draw_storm}) {
            clear_bitmap(back_buffer);
            place_layer(0, 100, 0);
            place_layer(1, 150, 0);
            place_layer(2, 200, 0);
            // No wind in phase 4, so layer 0 is still at x 100 when the storm is read below.
            wave_phase = 4;
            draw();
            EXPECT_EQ(color_map, gamma ? &trans_map_gamma : &trans_map_normal);
            // The top streak pixel: 9 - 200 + 6 * 32 = 1 for the rain and 10 - 200 + 6 * 32 = 2
            // for the storm.
            if (gamma) { EXPECT_EQ(pixel(100, draw == draw_rain ? 1 : 2), GAMMA_BLEND); }
            // Solid again: a plain putpixel is not blended.
            putpixel(back_buffer, 5, 5, 7);
            // The pass with the gamma on decides this, since a blended 7 would read GAMMA_BLEND
            // there.
            EXPECT_EQ(pixel(5, 5), 7);
        }
    }
}

}  // namespace
