/*
 * Draws the water layer of user maps and the story's foreground overlays into a memory back
 * buffer, then reads single pixels to see what landed where. Level picture n is a plain block of
 * colour n, so over black a pixel's value names the picture drawn. Each test sets the globals that
 * choose an overlay (stage, plot path, strobe, wave phase, tile codes) and draws with a camera
 * that puts one cell at a known screen place. Drawing itself changes wave_phase and
 * streak_offsets, so most tables call reset() and set their inputs again before each row.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fake_datafiles.h"
#include "game/draw/water_overlays.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

// The call matters, not the pointer: as an initialiser at namespace scope it runs at start-up,
// before the test bodies.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Far outside the real shifts in the tables, which run from 0 to 5.
constexpr int NONE = -1000;  // no picture expected

// Built on first use and shared by the whole suite. The highest index filled is 41.
FakeDatafile& level_file() {
    static FakeDatafile f(42);
    return f;
}
// The same for the graphics file, whose highest index used is 330. It stays without pictures until
// the tint test adds two.
FakeDatafile& gfx_file() {
    static FakeDatafile f(331);
    return f;
}

// Level pictures 10 to 41 are 32 x 32 in colour n; the screen views'
// graphics pictures 329 and 330 are 320 x 200 in 229 and 230 once a test
// asks for them.
class WaterOverlays : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share these pictures and must not draw into them.
    static void SetUpTestSuite() {
        for (int n = 10; n <= 41; ++n) level_file().picture(n, 32, 32, n);
    }
    // Clears both files after the last test instead of leaving it to the statics' destructors,
    // which run only at program exit.
    static void TearDownTestSuite() {
        level_file().clear();
        gfx_file().clear();
    }
    // The order matters at the end: reset() clears back_buffer and sets its clip, so the bitmap
    // must exist by then.
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        level_data = level_file().get();
        gfx_data = gfx_file().get();
        // The expectations rest on these two tables: over black, the normal one gives the
        // picture's own colour and the gamma one gives GAMMA_BLEND.
        set_test_trans_maps(trans_map_normal, trans_map_gamma);
        reset();
    }
    // Allegro's drawing mode is global, so a translucent mode left on would reach the next test.
    // The pointers are nulled so that nothing keeps the destroyed bitmap or the fake files.
    void TearDown() override {
        drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        level_data = gfx_data = nullptr;
    }
    // Also called between the rows of a table, not just from SetUp. The stage settings come after
    // reset_world() so that they hold whatever it does. Strobe 1 is not one of the values at which
    // the tables below expect the phase to flip, which are 0 and 5.
    static void reset() {
        clear_bitmap(back_buffer);
        set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1);
        reset_world();
        stage = 0;
        screen_type = 0;
        gamma_on = 0;
        strobe = 1;
    }
    // Cameras that put cell (col, row) at screen (sx, sy) with the origin at 0, 0.
    static int cam_for(int cell, int screen) { return cell * 32 - screen; }
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }
    // The overlays with cell (col, row) at screen (100, 80).
    static void overlays_round(int col, int row) { draw_foreground_overlays(0, 0, cam_for(col, 100), cam_for(row, 80)); }
};

// ---- the water layer of user maps ----

TEST_F(WaterOverlays, WaterLayerSlidesItsPicturesByPhaseAndStrobe) {
    // phase_after is wave_phase once the layer is drawn; dx is how far right of its cell the
    // picture stands.
    struct Case {
        int phase, strobe_value, phase_after, dx;
    };
    // The rows fit one rule, with the phase taken after any flip and the halves rounded down:
    // phase 2 shifts by strobe / 2, phase 3 by 5 - strobe / 2. Phase 2 at strobe 10 gives 5 and
    // phase 3 at strobe 4 gives 5 - 2 = 3. At strobe 0, phase 3 flips to 2 and gives 0.
    const Case cases[] = {
        {2, 0, 3, 5},      // the phase flips first, then the picture stands 5 right of the cell
        {3, 0, 2, 0},      {3, 4, 3, 3}, {3, 10, 3, 0}, {2, 4, 2, 2}, {2, 10, 2, 5}, {2, 1, 2, 0},
        {4, 0, 4, NONE},   // any other phase draws nothing and is never flipped
        {0, 3, 0, NONE},
    };
    for (const Case& c : cases) {
        reset();
        game_mode = GAME_MODE_USER_MAP;
        wave_phase = c.phase;
        strobe = c.strobe_value;
        tile_put(40, 30, 'W');
        // The cameras are 40 * 32 - 100 = 1180 and 30 * 32 - 50 = 910, which puts the cell's
        // corner at (100, 50).
        draw_water_layer(0, 0, cam_for(40, 100), cam_for(30, 50));
        EXPECT_EQ(wave_phase, c.phase_after) << "phase " << c.phase << " strobe " << c.strobe_value;
        if (c.dx == NONE) {
            // x 105 lies inside the picture for every shift from 0 to 5, so a bare pixel here
            // means that nothing was drawn.
            EXPECT_EQ(pixel(105, 60), 0) << "phase " << c.phase;
        } else {
            EXPECT_EQ(pixel(100 + c.dx, 60), 37) << "phase " << c.phase << " strobe " << c.strobe_value;
            // The bare pixel just left of the picture pins its edge; without it a smaller shift
            // would pass too.
            EXPECT_EQ(pixel(100 + c.dx - 1, 60), 0) << "phase " << c.phase << " strobe " << c.strobe_value;
            EXPECT_EQ(pixel(100 + c.dx + 31, 50), 37);
        }
    }
}

TEST_F(WaterOverlays, WaterLayerCoversSwimWadeAndTheTwoWaterWalls) {
    struct Case {
        unsigned char code;
        int picture;  // 0 none
    };
    const Case cases[] = {{'W', 37}, {'!', 37}, {')', 37}, {'w', 38}, {'-', 0}, {'F', 0}, {'#', 0}, {'0', 0}};
    game_mode = GAME_MODE_USER_MAP;
    // No reset() here: each row clears the buffer and overwrites the same cell. x 110 is covered
    // at any shift up to 5, so the wave phase does not matter to the check.
    for (const Case& c : cases) {
        clear_bitmap(back_buffer);
        tile_put(40, 30, c.code);
        draw_water_layer(0, 0, cam_for(40, 100), cam_for(30, 50));
        EXPECT_EQ(pixel(110, 60), c.picture) << "code " << c.code;
    }
    // The last row of the table left this pixel black, so the blend is read over a bare buffer.
    gamma_on = 1;
    tile_put(40, 30, 'W');
    draw_water_layer(0, 0, cam_for(40, 100), cam_for(30, 50));
    EXPECT_EQ(pixel(110, 60), GAMMA_BLEND);
}

TEST_F(WaterOverlays, WaterLayerKeepsToItsHalfOfASplitScreenAndFreesTheClipAfter) {
    // origin_x is the left edge of the view being drawn. Both column bounds are inclusive.
    struct Case {
        int mode, screen, origin_x;
        int first_x, last_x;  // the columns it may draw on
    };
    const Case cases[] = {
        {GAME_MODE_DEATHMATCH, 0, 0, 0, 160},       // player 1's clip takes in the divider's column
        {GAME_MODE_COOPERATIVE, 1, 160, 160, 319},  // player 2's starts at x 160
        {GAME_MODE_DEATHMATCH, 3, 0, 0, 319},       // the table-top layout turns whole views
        {GAME_MODE_USER_MAP, 0, 0, 0, 319},
    };
    for (const Case& c : cases) {
        reset();
        game_mode = c.mode;
        screen_type = c.screen;
        // Water over the whole window.
        for (int col = 0; col < 40; ++col)
            for (int row = 0; row < 20; ++row) tile_put(col, row, 'W');
        // The camera stands at column 12, row 6, inside the 40 x 20 cells of water, so there is
        // water past each edge of the view. A bare column therefore comes from the clip and not
        // from a lack of tiles.
        draw_water_layer(c.origin_x, 0, 12 * 32, 6 * 32);
        // 159, 160 and 161 straddle the divider: 161 is the first column closed to player 1 and
        // 159 the last one closed to player 2.
        for (int x : {0, 100, 159, 160, 161, 200, 319}) {
            const bool inside = x >= c.first_x && x <= c.last_x;
            EXPECT_EQ(pixel(x, 100), inside ? 37 : 0) << "mode " << c.mode << " origin " << c.origin_x << " x " << x;
        }
        // A clip left at half the screen would cut off whatever is drawn next, so the whole buffer
        // must be open again. The corners are inclusive, hence 319 and 199.
        int x1, y1, x2, y2;
        get_clip_rect(back_buffer, &x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, 0);
        EXPECT_EQ(y1, 0);
        EXPECT_EQ(x2, 319);
        EXPECT_EQ(y2, 199);
    }
}

// ---- the foreground overlays of the story ----

TEST_F(WaterOverlays, CrouchingInADuctHidesItExceptAtThePlayer) {
    struct Case {
        int stage_number, path, crouch, in_duct;
        int open, cover, eight, star;  // colours at the cells, 0 for none
    };
    // Crouching brings the open and cover pictures, while the covers for '8' and '*' need in_duct
    // as well: the second row has in_duct 0 and loses just those two. The last three rows each
    // break one condition, the crouch or the stage and path, and expect nothing at all.
    const Case cases[] = {
        {1, 1, 1, 1, 41, 40, 18, 28}, {1, 2, 1, 0, 41, 40, 0, 0},  {10, 3, 1, 1, 41, 40, 18, 28},
        {1, 1, 0, 1, 0, 0, 0, 0},     {10, 1, 1, 1, 0, 0, 0, 0},   {5, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        npc[0].crouch = c.crouch;
        npc[0].in_duct = c.in_duct;
        npc[0].x = 40 * 32 + 20;  // column 40, row 20
        npc[0].y = 20 * 32 + 5;
        for (int col = 38; col <= 42; ++col) tile_put(col, 20, '=');
        tile_put(40, 21, '=');
        tile_put(43, 22, '8');
        tile_put(44, 22, '*');
        overlays_round(40, 20);
        // Reads 3 pixels into a cell, dy rows below its top. Cell (44, 22) gives 100 + 128 + 3 =
        // 231 across and 80 + 64 + 3 = 147 down.
        const auto at = [](int col, int row, int dy) { return pixel(100 + 32 * (col - 40) + 3, 80 + 32 * (row - 20) + dy); };
        // Row -9 is above the cell: the open picture is drawn 9 pixels high and fills rows -9 to
        // 22.
        EXPECT_EQ(at(40, 20, -9), c.open) << "stage " << c.stage_number << " crouch " << c.crouch;
        EXPECT_EQ(at(41, 20, -9), c.open) << "the next column is open too";
        EXPECT_EQ(at(41, 20, 30), 0) << "the open picture ends 9 pixels above the cell's foot";
        EXPECT_EQ(at(39, 20, 3), c.cover);
        EXPECT_EQ(at(42, 20, 3), c.cover);
        EXPECT_EQ(at(40, 21, 3), c.cover) << "the row below is covered";
        EXPECT_EQ(at(43, 22, 3), c.eight);
        EXPECT_EQ(at(44, 22, 3), c.star);
    }
}

TEST_F(WaterOverlays, WaveStagesDrawTheirWaterCodesTranslucent) {
    struct Case {
        int stage_number, path;
        unsigned char code;
        int picture;  // 0 none
    };
    // The same code can change its picture with the stage and path: '#' takes 38 on stage 9 path 2
    // but 37 in the other three combinations, and '&' is water on path 2 only. The last row holds
    // stages and paths without waves.
    const Case cases[] = {
        {8, 2, '!', 37}, {8, 2, ')', 37}, {8, 2, '3', 37}, {8, 2, 'W', 37}, {8, 2, '#', 37}, {8, 2, '&', 37},
        {8, 2, '(', 37}, {8, 2, 'Z', 37}, {8, 2, '/', 38}, {8, 2, '|', 38}, {8, 2, '@', 38}, {8, 2, 'w', 38},
        {8, 2, '1', 0},  {8, 2, '-', 0},
        {8, 3, '#', 37}, {8, 3, '&', 0},  {8, 3, '*', 0},  {8, 3, '/', 38}, {8, 3, 'w', 38}, {8, 3, '!', 37},
        {9, 2, '#', 38}, {9, 2, '&', 37}, {9, 2, '8', 37}, {9, 2, '/', 0},  {9, 2, '|', 0},  {9, 2, '@', 38},
        {9, 3, '#', 37}, {9, 3, '&', 0},  {9, 3, '9', 37}, {9, 3, '5', 37}, {9, 3, '|', 38}, {9, 3, 'W', 37},
        {8, 1, 'W', 0},  {9, 1, 'W', 0},  {7, 2, 'W', 0},  {0, 2, 'W', 0},
    };
    // The story's waves take the plain table even with the gamma on.
    gamma_on = 1;
    for (const Case& c : cases) {
        reset();
        // Set again for each row because reset() turns the gamma off.
        gamma_on = 1;
        stage = c.stage_number;
        plot_path = c.path;
        tile_put(40, 30, c.code);
        overlays_round(40, 30);
        EXPECT_EQ(pixel(110, 90), c.picture) << "stage " << c.stage_number << " path " << c.path << " code " << c.code;
    }
}

TEST_F(WaterOverlays, WavesFlipThePhaseOnTheirStagesAndSlideWithIt) {
    struct Case {
        int stage_number, path, strobe_value, phase, phase_after, dx;
    };
    // The shift follows the same rule as in the water layer, but the flip differs by path: path 2
    // also flips at strobe 5, where stage 8 path 3 keeps its phase. Stage 9 path 2 at strobe 5
    // goes from phase 2 to 3 and shifts by 5 - 5 / 2 = 3.
    const Case cases[] = {
        {8, 2, 0, 2, 3, 5},  {8, 2, 5, 3, 2, 2},    {8, 2, 4, 3, 3, 3},    {8, 2, 10, 3, 3, 0},
        {8, 3, 5, 2, 2, 2},  {8, 3, 0, 2, 3, 5},    {9, 3, 0, 3, 2, 0},    {9, 2, 5, 2, 3, 3},
        {9, 2, 7, 2, 2, 3},  {8, 2, 0, 4, 4, NONE}, {8, 1, 0, 2, 2, NONE}, {0, 2, 0, 2, 2, NONE},
        {6, 2, 0, 3, 3, NONE},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        strobe = c.strobe_value;
        wave_phase = c.phase;
        tile_put(40, 30, 'W');
        overlays_round(40, 30);
        const std::string label = "stage " + std::to_string(c.stage_number) + " path " + std::to_string(c.path) +
                                  " strobe " + std::to_string(c.strobe_value) + " phase " + std::to_string(c.phase);
        EXPECT_EQ(wave_phase, c.phase_after) << label;
        if (c.dx == NONE) {
            EXPECT_EQ(pixel(110, 90), 0) << label;
        } else {
            EXPECT_EQ(pixel(100 + c.dx, 90), 37) << label;
            EXPECT_EQ(pixel(100 + c.dx - 1, 90), 0) << label;
        }
    }
    // color_map is Allegro's global and keeps its value after the drawing. The gamma is off here,
    // so it must be the plain table.
    EXPECT_EQ(color_map, &trans_map_normal);
}

TEST_F(WaterOverlays, SprayColumnsWrapTheirOffsetsAndStepOncePerSprayCell) {
    stage = 9;
    plot_path = PLOT_PATH_C;
    // Offsets run from 0 to 27. The first four columns start on or just past the ends of that
    // range, the others in the middle.
    int start[STREAK_COLUMNS];
    for (int k = 0; k < STREAK_COLUMNS; ++k) start[k] = 10;
    start[0] = -1;  // wraps to 27 before it is drawn
    start[1] = 28;  // wraps to 0
    start[2] = 27;
    start[3] = 0;
    std::memcpy(streak_offsets, start, sizeof start);
    tile_put(40, 30, 'F');
    tile_put(41, 30, 'F');
    overlays_round(40, 30);

    // One streak from top to bottom, ten pixels. From offset 27 it reaches row 36, so it runs on
    // into the cell below.
    const int colours[] = {178, 182, 181, 194, 178, 182, 181, 182, 181, 194};
    const int top[] = {27, 0, 27, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pixel(100 + k, 80 + top[k] - 1), 0) << "column " << k;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pixel(100 + k, 80 + top[k] + i), colours[i]) << "column " << k << " pixel " << i;
        EXPECT_EQ(pixel(100 + k, 80 + top[k] + 10), 0) << "column " << k;
    }
    // The second cell shows the offsets the first one left: steps -3, +2,
    // -1, -1 after the wraps.
    const int second_top[] = {24, 2, 26, 27};  // 0 - 1 wraps to 27
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel(132 + k, 80 + second_top[k]), 178) << "column " << k;
    EXPECT_EQ(pixel(132 + 4, 80 + 10 + 3), 178) << "column 4 after +3";
    // Then the second cell's steps on top.
    const int after[] = {21, 4, 25, 26};
    // Column 0 goes 27, 24, 21 over the two cells, and column 3 goes 0, 27 (wrapped), 26.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(streak_offsets[k], after[k]) << "column " << k;
    EXPECT_EQ(streak_offsets[4], 16);

    // Solid again after the spray: a plain putpixel is not blended.
    color_map = &trans_map_gamma;
    // The gamma table makes this check tell: through the plain one a blended 7 over black would
    // still read 7.
    putpixel(back_buffer, 5, 5, 7);
    EXPECT_EQ(pixel(5, 5), 7);

    // No spray without its stage.
    plot_path = PLOT_PATH_B;
    // The two cells above moved the offsets, so they are put back. The memcmp below then also
    // shows that -1 and 28 were not even wrapped.
    std::memcpy(streak_offsets, start, sizeof start);
    clear_bitmap(back_buffer);
    overlays_round(40, 30);
    EXPECT_EQ(std::memcmp(streak_offsets, start, sizeof start), 0);
    EXPECT_EQ(pixel(100, 80 + 27), 0);
}

TEST_F(WaterOverlays, SingleStagesCoverTheirCells) {
    // The cell is part of the case because stage 8 path 1 goes by the place on the map as well as
    // by the code.
    struct Case {
        int stage_number, path, overlay;
        unsigned char code;
        int col, row;
        int picture;  // 0 none
    };
    // The stage 8 rows bracket the places: '.' is covered in row 72 from column 129 to 140 but not
    // at 128 or 141, and '1' at columns 133 and 135 but not at 134 between them.
    const Case cases[] = {
        {6, 1, 0, '3', 40, 30, 10},    {6, 1, 0, '#', 40, 30, 10},    {6, 1, 0, 'F', 40, 30, 20},
        {6, 2, 0, '#', 40, 30, 10},    {6, 1, 1, '3', 40, 30, 0},     {6, 1, 0, '7', 40, 30, 0},
        {7, 1, 1, '7', 40, 30, 17},    {7, 1, 1, 'Z', 40, 30, 17},    {7, 1, 1, '8', 40, 30, 18},
        {7, 1, 1, 'F', 40, 30, 12},    {7, 1, 0, '7', 40, 30, 0},     {7, 2, 1, '7', 40, 30, 0},
        {8, 1, 0, '1', 133, 70, 11},   {8, 1, 0, '1', 135, 70, 11},   {8, 1, 0, '1', 134, 70, 0},
        {8, 1, 0, '1', 133, 71, 0},    {8, 1, 0, '.', 129, 72, 10},   {8, 1, 0, '.', 140, 72, 10},
        {8, 1, 0, '.', 128, 72, 0},    {8, 1, 0, '.', 141, 72, 0},    {8, 1, 0, '.', 135, 71, 0},
        {8, 1, 0, '0', 128, 70, 10},   {8, 1, 0, '0', 141, 74, 10},   {8, 1, 0, '0', 142, 72, 0},
        {8, 1, 0, '0', 130, 69, 0},    {8, 1, 0, 'F', 40, 30, 12},    {8, 1, 0, 'f', 40, 30, 10},
        {8, 2, 0, 'F', 40, 30, 0},     {9, 1, 0, '6', 40, 30, 26},    {9, 1, 0, '7', 40, 30, 27},
        {9, 1, 0, '8', 40, 30, 28},    {9, 3, 0, '6', 40, 30, 37},    {10, 2, 0, '!', 40, 30, 11},
        {10, 2, 0, ')', 40, 30, 10},   {10, 2, 0, 'F', 40, 30, 10},   {10, 2, 0, 'f', 40, 30, 37},
        {10, 2, 0, '#', 40, 30, 41},   {10, 2, 0, '2', 40, 30, 41},   {10, 2, 0, '@', 40, 30, 41},
        {10, 2, 0, 'W', 40, 30, 41},   {10, 1, 0, '!', 40, 30, 0},    {10, 2, 0, 'w', 40, 30, 0},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        stage_overlay = c.overlay;
        tile_put(c.col, c.row, c.code);
        overlays_round(c.col, c.row);
        EXPECT_EQ(pixel(101, 81), c.picture) << "stage " << c.stage_number << " path " << c.path << " overlay "
                                             << c.overlay << " code " << c.code << " at " << c.col << ", " << c.row;
    }
    // The water surface of stage 10 on plot path B blends by the gamma.
    reset();
    // Unlike the waves of stages 8 and 9, which keep the plain table with the gamma on.
    stage = 10;
    plot_path = PLOT_PATH_B;
    gamma_on = 1;
    tile_put(40, 30, 'W');
    overlays_round(40, 30);
    EXPECT_EQ(pixel(101, 81), GAMMA_BLEND);
}

TEST_F(WaterOverlays, ThreeStageVariantsAreTintedOverTheWholeView) {
    gfx_file().picture(GFX_DARKENING, 320, 200, 229);
    gfx_file().picture(GFX_STAGE_6B_TINT, 320, 200, 230);
    struct Case {
        int stage_number, path, gamma, colour;
    };
    const Case cases[] = {{8, 1, 0, 229}, {6, 2, 0, 230}, {7, 2, 0, 229}, {7, 2, 1, GAMMA_BLEND},
                          {6, 1, 0, 0},   {7, 1, 0, 0},   {8, 2, 0, 0},   {0, 1, 0, 0}};
    // No tile is placed, so the tint is what the corners show. Reading all four proves that it
    // reaches each edge of the 320 x 200 view.
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        gamma_on = c.gamma;
        overlays_round(40, 30);
        for (int x : {0, 319})
            for (int y : {0, 199})
                EXPECT_EQ(pixel(x, y), c.colour) << "stage " << c.stage_number << " path " << c.path << " at " << x;
    }
    // Other tests draw stages that are tinted, such as stage 8 path 1, and read their cells' own
    // colours, so the tints must not stay behind. The EXPECT checks do not return early, so this
    // line is reached after a failure too.
    gfx_file().clear();
}

}  // namespace
