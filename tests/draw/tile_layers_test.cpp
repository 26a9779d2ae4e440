/*
 * Draws the map's tile and object layers, full screen and split, into a back buffer and reads
 * single pixels to see which picture landed where. The suite builds its pictures once, and their
 * colour tells the entry number while their two halves tell whether they were mirrored. Before a
 * test the fixture makes a new back buffer and puts the map and the stage globals into a known
 * state. A test then puts codes into the map, points the camera, calls a draw function and probes
 * the buffer. Stage 4's droplets are the exception: they are looked for as records in the npc
 * table. The globals are shared, so loops over cases clear or reset what the case before left.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "game/draw/tile_layers.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

// Nothing here reads this pointer. The initialiser is there for its call, which runs while the
// program's globals are being set up, ahead of the tests.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The highest level picture a tile code maps to is 41, for 'w', so entries 0 to 41 are needed. The
// array has one more slot for the DAT_END terminator.
constexpr int LEVEL_ENTRIES = 42;
constexpr int GFX_ENTRIES = 587;

// Fixed arrays: the datafile getters remember the entry count of each address.
DATAFILE level_entries[LEVEL_ENTRIES + 1];
DATAFILE gfx_entries[GFX_ENTRIES + 1];

// The graphics entries the object layer may draw, each with its own colour.
const int OBJECT_ENTRIES[] = {
    GFX_ITEM_XGUN_CLIPS,
    GFX_ITEM_GRENADES,
    GFX_ITEM_HELI_AMMO,
    GFX_ITEM_PARACHUTES,
    GFX_ITEM_ROCKETS,
    GFX_ITEM_TANK_SHELLS,
    GFX_EXPLOSIVE,
    GFX_BOOKMARK_POINT,
    GFX_EFFECT_BASE,
    GFX_EFFECT_BASE + 1,
    GFX_EFFECT_BASE + 2,
    GFX_EFFECT_BASE + 3,
    GFX_EFFECT_BASE + 4,
    GFX_EFFECT_BASE + 5,
    GFX_EFFECT_BASE + 6,
    GFX_EFFECT_BASE + 7,
    GFX_EFFECT_BASE + 8,
    GFX_EFFECT_BASE + 9,
    GFX_EFFECT_BASE + 10,
    GFX_EFFECT_BASE + 11,
    GFX_EFFECT_BASE + 12,
    GFX_CRUMBLE_BASE,
    GFX_CRUMBLE_BASE + 1,
    GFX_CRUMBLE_BASE + 2,
    GFX_CRUMBLE_BASE + 3,
    GFX_XGUN_ON_MAP,
    GFX_PARKED_HELI,
    GFX_SWITCH_OFF,
    GFX_SWITCH_ON,
    GFX_SCANNER,
    GFX_PARKED_ROLLER,
    GFX_PARKED_TANK,
    GFX_PARKED_CAR,
    GFX_FIREWOOD,
};
// Level colours run from 10 to 41 and object colours from 1 to 34, so adding 100 stays within 8
// bits and cannot be mistaken for a left half. The two sets overlap each other, however: colour 28
// is level entry 28 and also the switch that is off.
constexpr int FLIPPED = 100;  // the right half of every picture is its colour + 100

// The colour is the entry's position in OBJECT_ENTRIES counted from 1, which keeps 0 for pixels
// where nothing was drawn. GFX_EFFECT_BASE is ninth, so it gets 9 and GFX_EFFECT_BASE + 4 gets 13.
// An entry that is not listed gives -1, and the suite then leaves its slot without a picture.
int object_colour(int entry) {
    int c = 1;
    for (int e : OBJECT_ENTRIES) {
        if (e == entry) return c;
        ++c;
    }
    return -1;
}

// rectfill includes both corners, hence the - 1 on the left half: a width of 32 gives columns 0 to
// 15 and 16 to 31, a width of 6 gives 0 to 2 and 3 to 5. The caller owns the bitmap.
BITMAP* two_tone(int w, int h, int colour) {
    BITMAP* b = create_bitmap(w, h);
    rectfill(b, 0, 0, w / 2 - 1, h - 1, colour);
    rectfill(b, w / 2, 0, w - 1, h - 1, colour + FLIPPED);
    return b;
}

// Keeps the pointer without copying the picture, so the entry's bitmap must live until
// TearDownTestSuite destroys it.
DATAFILE bitmap_entry(BITMAP* b) {
    DATAFILE d{};
    d.dat = b;
    d.type = DAT_BITMAP;
    d.size = 1;
    return d;
}

// Level pictures 10 to 41 are 32 x 32 in colour n (left) and n + 100
// (right); graphics pictures are 6 x 6 in the colour of object_colour().
class TileLayers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int n = 0; n < LEVEL_ENTRIES; ++n)
            level_entries[n] = n >= 10 ? bitmap_entry(two_tone(32, 32, n)) : DATAFILE{};
        level_entries[LEVEL_ENTRIES] = DATAFILE{};
        // A zeroed entry has type 0, which is not DAT_END, so the end has to be marked explicitly.
        // The loop in TearDownTestSuite runs until it meets this mark and skips entries whose dat
        // is null.
        level_entries[LEVEL_ENTRIES].type = DAT_END;
        for (int n = 0; n < GFX_ENTRIES; ++n)
            gfx_entries[n] = object_colour(n) > 0 ? bitmap_entry(two_tone(6, 6, object_colour(n))) : DATAFILE{};
        gfx_entries[GFX_ENTRIES] = DATAFILE{};
        gfx_entries[GFX_ENTRIES].type = DAT_END;
    }
    static void TearDownTestSuite() {
        for (DATAFILE* set : {level_entries, gfx_entries})
            for (DATAFILE* e = set; e->type != DAT_END; ++e)
                if (e->dat) destroy_bitmap(static_cast<BITMAP*>(e->dat));
    }
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        reset();
    }
    // A clear picture, an empty map, no stage case.
    static void reset() {
        clear_bitmap(back_buffer);
        set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1);
        level_data = level_entries;
        gfx_data = gfx_entries;
        reset_world();
        stage = 5;
        strobe = 1;
        fx_cycles = 1;
        screen_type = 0;
        gamma_on = 0;
    }
    void TearDown() override {
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        level_data = gfx_data = nullptr;
    }

    // A camera that puts map cell (col, row) at screen (sx, sy) with the origin at 0, 0.
    static int cam_for(int cell, int screen) { return cell * 32 - screen; }
    // getpixel gives -1 outside the bitmap, so a probe that misses the buffer fails a comparison
    // with 0 instead of passing as empty.
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }
};

// Lays the codes out ten to a row and draws them all at once. Code '[' has k = 23, so it goes to
// cell (33, 32) and shows at (96, 64); the probes at (100, 68) and (124, 92) must read 32 and 132.
// Probing both halves also proves that the picture is not mirrored. The fixture's stage 5 keeps
// the special cases of the next test out of the way.
TEST_F(TileLayers, EveryTileCodeHasItsPicture) {
    struct Code {
        unsigned char code;
        int entry;  // 0: draws nothing
    };
    const Code codes[] = {
        {'0', 10}, {'1', 11}, {'2', 12}, {'3', 13}, {'4', 14}, {'5', 15}, {'6', 16}, {'7', 17}, {'8', 18},
        {'9', 19}, {')', 20}, {'=', 20}, {'!', 21}, {'@', 22}, {'#', 23}, {'$', 24}, {'%', 25}, {'^', 26},
        {'&', 27}, {'*', 28}, {'(', 29}, {'/', 30}, {'|', 31}, {'[', 32}, {']', 33}, {'Z', 34}, {'F', 35},
        {'f', 36}, {'-', 37}, {'_', 38}, {'?', 39}, {'W', 40}, {'w', 41}, {'O', 10}, {'.', 0},  {'U', 0},
        {'P', 0},  {'j', 0},  {'T', 0},  {'<', 0},  {'D', 0},  {'b', 0},  {'e', 0},  {'E', 0},  {0xFF, 0},
        {'~', 0},  {96, 0},   {'V', 0},
    };
    const int col0 = 30, row0 = 30;
    int k = 0;
    for (const Code& c : codes) {
        tile_put(col0 + k % 10, row0 + k / 10, c.code);
        ++k;
    }
    draw_tile_layer(0, 0, col0 * 32, row0 * 32);
    k = 0;
    for (const Code& c : codes) {
        const int x = 32 * (k % 10), y = 32 * (k / 10);
        EXPECT_EQ(pixel(x + 4, y + 4), c.entry) << "code " << c.code;
        EXPECT_EQ(pixel(x + 28, y + 28), c.entry ? c.entry + FLIPPED : 0) << "code " << c.code;
        ++k;
    }
}

// Puts one cell at screen (100, 100) per case and reads its second column, which lies in the left
// half. A stored 'F' reads 35 there and a mirrored one 135, since mirroring brings the right
// half's colour to the left. Several rows differ from a neighbour in just one condition, such as
// the stage, the difficulty or the column, to pin where the special case stops.
TEST_F(TileLayers, StagesDrawSomeCellsTheirOwnWay) {
    struct Case {
        int stage_number, path, difficulty_level, gamma;
        unsigned char code;
        int col, row;
        int left;  // colour at the cell's left edge
    };
    const Case cases[] = {
        {1, 1, 1, 0, 'O', 105, 10, 28}, {1, 1, 1, 0, 'O', 106, 10, 28}, {1, 1, 1, 0, 'O', 107, 10, 10},
        {1, 1, 1, 0, 'O', 108, 10, 10}, {1, 1, 1, 0, 'O', 109, 10, 28}, {1, 1, 1, 0, 'O', 110, 10, 28},
        {1, 1, 1, 0, 'O', 105, 11, 10}, {2, 1, 1, 0, 'O', 105, 10, 10},
        {3, 1, 2, 0, 'F', 40, 40, 35 + FLIPPED}, {3, 1, 1, 0, 'F', 40, 40, 35}, {4, 1, 2, 0, 'F', 40, 40, 35},
        {2, 1, 2, 0, 'Z', 40, 40, 34 + FLIPPED}, {3, 1, 2, 0, 'Z', 40, 40, 34 + FLIPPED}, {4, 1, 2, 0, 'Z', 40, 40, 34},
        {2, 1, 1, 0, 'Z', 40, 40, 34},
        {9, 3, 1, 0, 'F', 40, 40, 201}, {9, 3, 1, 1, 'F', 40, 40, 202}, {9, 2, 1, 0, 'F', 40, 40, 35},
    };
    // With a whole table filled with one value, a blended pixel gets that value whatever the two
    // colours are. 201 and 202 occur in no level picture, so the result tells both that the cell
    // was blended and which table was used.
    std::memset(trans_map_normal.data, 201, sizeof trans_map_normal.data);
    std::memset(trans_map_gamma.data, 202, sizeof trans_map_gamma.data);
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        difficulty = c.difficulty_level;
        gamma_on = c.gamma;
        tile_put(c.col, c.row, c.code);
        draw_tile_layer(0, 0, cam_for(c.col, 100), cam_for(c.row, 100));
        EXPECT_EQ(pixel(101, 110), c.left) << "stage " << c.stage_number << " code " << c.code << " at " << c.col;
    }
    // This depends on the order of the cases. The last one that blends uses the gamma table, and
    // the plain 'F' of path 2 after it must leave color_map alone. Moving the gamma row before the
    // normal one would break this check.
    EXPECT_EQ(color_map, &trans_map_gamma) << "the waterfall leaves the table it took";
}

TEST_F(TileLayers, TheWindowIs18CellsFromThreeBeforeTheCamera) {
    // The camera at 0: columns and rows from -3, which draw nothing but do
    // get the debug marks.
    debug_mode = 1;
    tile_put(0, 0, '5');
    // Cell (-3, -3) starts three cells, or 96 pixels, before the origin, so with the origin at 100
    // its corner is at (4, 4).
    draw_tile_layer(100, 100, 0, 0);
    EXPECT_EQ(pixel(101, 101), 15);
    EXPECT_EQ(pixel(4, 4 + 31), 166) << "corner tick of cell (-3, -3)";
    EXPECT_EQ(pixel(4 + 16, 4 + 15), 166) << "centre tick of cell (-3, -3)";
    EXPECT_EQ(pixel(5, 5), 0);

    // Cells beyond the window stay undrawn even where they would be seen.
    reset();
    // The camera stands 5 and 9 pixels into its cell, so the window's start must be rounded down
    // to a whole cell. With these numbers first_x is 200 + 1504 - 1605 = 99 and first_y is 150 +
    // 1184 - 1289 = 45. That leaves visible room to the left and above, where columns and rows
    // outside the window would show if they were drawn.
    const int cam_x = 50 * 32 + 5, cam_y = 40 * 32 + 9;
    for (int c = 45; c <= 70; ++c)
        for (int r = 35; r <= 60; ++r) tile_put(c, r, '5');
    draw_tile_layer(200, 150, cam_x, cam_y);
    const int first_x = 200 + 32 * 47 - cam_x;  // column 47 = 50 - 3
    const int first_y = 150 + 32 * 37 - cam_y;
    EXPECT_EQ(pixel(first_x + 1, first_y + 1), 15);
    EXPECT_EQ(pixel(first_x - 2, first_y + 1), 0) << "column 46 is outside the window";
    EXPECT_EQ(pixel(first_x + 1, first_y - 2), 0) << "row 36 is outside the window";
}

// A camera anywhere, however far off, only ever shows cells of the map:
// beyond it nothing is drawn and the screen arithmetic stays exact.
TEST_F(TileLayers, FarCamerasShowNothing) {
    fill_map('5');
    for (int row = 0; row < MAP_ROWS; ++row) tile_map[row][0] = 'U';
    // The two extremes of int would overflow in a plain subtraction or addition of a few cells.
    // The camera 200 pixels past the last column is a near miss: the window starts 96 pixels
    // before it, which is still 104 pixels beyond the map.
    const int far[] = {INT_MIN, INT_MAX, -100000, MAP_COLS * 32 + 200, 1 << 30};
    for (int cam_x : far)
        for (int cam_y : far) {
            clear_bitmap(back_buffer);
            draw_tile_layer(0, 0, cam_x, cam_y);
            draw_object_layer(0, 0, cam_x, cam_y);
            draw_tile_layer_split(0, 0, cam_x, cam_y);
            draw_object_layer_split(160, 0, cam_x, cam_y);
            // Tiles are 32 pixels wide and object pictures 6, so a grid of every fourth pixel
            // cannot step over a whole picture.
            for (int y = 0; y < BACK_BUFFER_H; y += 4)
                for (int x = 0; x < BACK_BUFFER_W; x += 4) ASSERT_EQ(pixel(x, y), 0) << cam_x << "," << cam_y;
        }
}

// The map is set once and the cases vary the stage and the two counters. A drip starts 8 pixels
// above the lower edge of its ceiling cell, at y = 21 * 32 - 8 = 664, with health 1 and no speed.
// A splash starts 16 pixels above the top of the '1' cell, at y = 368, with health 0 and moving up
// at 4.
TEST_F(TileLayers, Stage4DripsUnderCeilingsAndSplashesOffOneCells) {
    tile_put(40, 20, '7');
    tile_put(42, 20, '8');
    tile_put(44, 20, '&');
    tile_put(45, 12, '1');
    tile_put(46, 19, '7');  // with a wall below: no drip
    tile_put(46, 20, '0');
    struct Case {
        int stage_number, strobe_value, fx;
        int under_7, under_8, under_amp, splash;
    };
    const Case cases[] = {
        {4, 0, 1, 1, 0, 1, 0},  {4, 6, 1, 1, 0, 1, 0},  {4, 6, 6, 1, 1, 1, 0}, {4, 0, 0, 1, 1, 1, 0},
        {4, 3, 3, 0, 0, 0, 0},  {4, 4, 1, 0, 0, 0, 1},  {4, 8, 1, 0, 0, 0, 0}, {4, 1, 1, 0, 0, 0, 0},
        {5, 0, 0, 0, 0, 0, 0},  {5, 4, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears the droplets of the case before but keeps the map, so the counts below belong to
        // a single draw.
        reset_records();
        stage = c.stage_number;
        strobe = c.strobe_value;
        fx_cycles = c.fx;
        draw_tile_layer(0, 0, 40 * 32, 10 * 32);
        int under_7 = 0, under_8 = 0, under_amp = 0, splash = 0, other = 0;
        for (const NPC& n : npc) {
            if (n.active == 0) continue;
            EXPECT_EQ(n.type, NPC_DROPLET);
            EXPECT_EQ(n.active, ACTIVE_PARTICLE);
            EXPECT_EQ(n.height, 1);
            EXPECT_EQ(n.vx, 0);
            if (n.x == 40 * 32 && n.y == 21 * 32 - 8 && n.health == 1 && n.vy == 0)
                ++under_7;
            else if (n.x == 42 * 32 && n.y == 21 * 32 - 8 && n.health == 1 && n.vy == 0)
                ++under_8;
            else if (n.x == 44 * 32 && n.y == 21 * 32 - 8 && n.health == 1 && n.vy == 0)
                ++under_amp;
            else if (n.x == 45 * 32 && n.y == 12 * 32 - 16 && n.health == 0 && n.vy == -4)
                ++splash;
            else
                ++other;
        }
        const ::testing::Message what = ::testing::Message() << "stage " << c.stage_number << " strobe " << c.strobe_value << " fx " << c.fx;
        EXPECT_EQ(under_7, c.under_7) << what;
        EXPECT_EQ(under_8, c.under_8) << what;
        EXPECT_EQ(under_amp, c.under_amp) << what;
        EXPECT_EQ(splash, c.splash) << what;
        EXPECT_EQ(other, 0) << what;
    }
    // The half-screen form never drips.
    reset_records();
    stage = 4;
    // In the full-screen form strobe 0 on stage 4 makes '7' and '&' drip, as in the first case, so
    // an empty table here is due to the split form and not to the timing.
    strobe = 0;
    draw_tile_layer_split(0, 0, 40 * 32, 10 * 32);
    for (const NPC& n : npc) EXPECT_EQ(n.active, 0);
}

TEST_F(TileLayers, EveryObjectHasItsPictureAndPlace) {
    struct Case {
        unsigned char code;
        int entry, dx, dy;
        bool flipped;
    };
    // The three counters differ so that a mix-up between them shows: 'E' must follow e_cell_frame,
    // 'K' k_cell_frame and 'e' strobe. 'E' thus draws entry GFX_EFFECT_BASE + 4, whose corner
    // falls at (150 - 95, 100 - 78) = (55, 22) and reads 13.
    e_cell_frame = 4;
    k_cell_frame = 2;
    strobe = 7;
    const Case cases[] = {
        {'U', GFX_ITEM_XGUN_CLIPS, 4, 20, false},
        {'g', GFX_ITEM_GRENADES, 4, 20, false},
        {'y', GFX_ITEM_HELI_AMMO, 4, 20, false},
        {'p', GFX_ITEM_PARACHUTES, 4, 20, false},
        {'I', GFX_ITEM_ROCKETS, 4, 20, false},
        {'Y', GFX_ITEM_TANK_SHELLS, 4, 20, false},
        {'X', GFX_EXPLOSIVE, 4, 22, false},
        {'b', GFX_BOOKMARK_POINT, 4, 4, false},
        {'G', GFX_XGUN_ON_MAP, -10, 20, false},
        {'L', GFX_SCANNER, 4, 20, false},
        {'o', GFX_FIREWOOD, -10, 20, false},
        {'E', GFX_EFFECT_BASE + 4, -95, -78, false},
        {'e', GFX_EFFECT_BASE + 7, -95, -78, false},
        {'K', GFX_CRUMBLE_BASE + 2, 0, 0, false},
        {'T', GFX_PARKED_TANK, -18, -29, false},
        {'s', GFX_PARKED_ROLLER, -18, -29, false},
        {'v', GFX_PARKED_CAR, -18, -30, false},
        {'h', GFX_PARKED_HELI, -18, -28, false},
        {'l', GFX_SWITCH_OFF, 4, 4, false},
        {'{', GFX_SWITCH_OFF, 4, 4, true},
        {'}', GFX_SWITCH_OFF, 4, 4, true},
    };
    for (const Case& c : cases) {
        clear_bitmap(back_buffer);
        fill_map();
        tile_put(50, 30, c.code);
        draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
        const int x = 150 + c.dx, y = 100 + c.dy;
        const int colour = object_colour(c.entry);
        // The picture's corner exactly there, its halves the right way round.
        EXPECT_EQ(pixel(x, y), c.flipped ? colour + FLIPPED : colour) << c.code;
        EXPECT_EQ(pixel(x + 5, y + 5), c.flipped ? colour : colour + FLIPPED) << c.code;
        EXPECT_EQ(pixel(x - 1, y), 0) << c.code;
        EXPECT_EQ(pixel(x, y - 1), 0) << c.code;
    }
    // The switches show their state.
    switch_state_l = switch_state_lbrace = switch_state_rbrace = 1;
    for (const char* c = "l{}"; *c; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        clear_bitmap(back_buffer);
        tile_put(50, 30, code);
        draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
        EXPECT_EQ(pixel(155, 105), code == 'l' ? object_colour(GFX_SWITCH_ON) : object_colour(GFX_SWITCH_ON) + FLIPPED) << code;
    }
    // Codes of the tile layer have no object.
    clear_bitmap(back_buffer);
    // The buffer is not cleared between these codes, so anything one of them drew would still be
    // there for the single scan after the loop.
    for (const char* c = "0.WZPj[D"; *c; ++c) {
        tile_put(50, 30, static_cast<unsigned char>(*c));
        draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
    }
    for (int y = 0; y < BACK_BUFFER_H; y += 3)
        for (int x = 0; x < BACK_BUFFER_W; x += 3) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
}

// The slope's picture goes into the vehicle's own cell. The probe at offset (30, 30) is in its
// right half and clear of the small vehicle picture, which lies above and to the left of the cell,
// so '/' must read 130 and '|' 131.
TEST_F(TileLayers, ParkedVehiclesStandOnPlayerOnesParkedSlope) {
    struct Case {
        char parked;
        int slope;  // level entry under the vehicle, 0: none
    };
    for (const Case& c : {Case{'/', 30}, Case{'|', 31}, Case{'.', 0}, Case{'T', 0}}) {
        for (const char* v = "Tsvh"; *v; ++v) {
            const auto vehicle = static_cast<unsigned char>(*v);
            clear_bitmap(back_buffer);
            npc[0].parked_tile = c.parked;
            npc[1].parked_tile = '/';  // whoever else parked, player 1's word counts
            tile_put(50, 30, vehicle);
            draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
            EXPECT_EQ(pixel(150 + 30, 100 + 30), c.slope ? c.slope + FLIPPED : 0) << c.parked << " " << vehicle;
        }
    }
}

TEST_F(TileLayers, TheCampFireGrowsWithTheFirewoodOfStage8PathC) {
    struct Case {
        int stage_number, path, count;
        int entry;  // 0: nothing
    };
    // The first four rows show that the pictures follow no numeric order: counts 0 to 3 give
    // entries 36, 28, 19 and 29. The others step just outside, with a count of 4 or -1, another
    // path or another stage, and must draw nothing.
    const Case cases[] = {{8, 3, 0, 36}, {8, 3, 1, 28}, {8, 3, 2, 19}, {8, 3, 3, 29},
                          {8, 3, 4, 0},  {8, 3, -1, 0}, {8, 1, 1, 0},  {7, 3, 1, 0}};
    // Debug marks are on so that a missing box means something: an ordinary object such as 'U'
    // would get colour 255 at (150, 116).
    debug_mode = 1;
    for (const Case& c : cases) {
        clear_bitmap(back_buffer);
        stage = c.stage_number;
        plot_path = c.path;
        firewood_count = c.count;
        tile_put(50, 30, TILE_EVENT_DOOR);
        draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
        EXPECT_EQ(pixel(152, 102), c.entry) << c.stage_number << "/" << c.path << " count " << c.count;
        EXPECT_NE(pixel(150, 116), 255) << "no debug box round the camp";
    }
}

TEST_F(TileLayers, DebugBoxesMarkDrawnObjects) {
    debug_mode = 1;
    tile_put(50, 30, 'U');
    tile_put(51, 30, '5');
    draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
    EXPECT_EQ(pixel(150, 116), 255);
    EXPECT_EQ(pixel(182, 116), 255) << "the box spans 33 pixels";
    EXPECT_EQ(pixel(200, 116), 0) << "a wall has no object and no box";
    debug_mode = 0;
    clear_bitmap(back_buffer);
    draw_object_layer(0, 0, cam_for(50, 150), cam_for(30, 100));
    EXPECT_EQ(pixel(150, 116), 0);
}

TEST_F(TileLayers, HalfScreensShowFewerCodesClippedToTheirHalf) {
    // Tile layer: ducts, 'O' walls and doors vanish; no stage case applies.
    stage = 3;
    difficulty = DIFFICULTY_INSANE;
    const unsigned char hidden[] = {'=', 'O', '[', ']'};
    const unsigned char shown[] = {'5', '/', 'W', 'F', 'Z', '?'};
    const int shown_entry[] = {15, 30, 40, 35, 34, 39};
    for (int k = 0; k < 4; ++k) tile_put(60 + k, 10, hidden[k]);
    for (int k = 0; k < 6; ++k) tile_put(60 + k, 11, shown[k]);
    draw_tile_layer_split(0, 0, 60 * 32, 10 * 32);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel(32 * k + 2, 2), 0) << hidden[k];
    // Stops before the sixth code: the '?' cell starts at x 160, where the left view keeps just
    // one column, so this probe at x 162 would find nothing. The table of halves below checks that
    // cell instead.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(pixel(32 * k + 2, 34), shown_entry[k]) << shown[k];

    // Each view draws into its own half: the left one ends at x 160 (the
    // first column of the '?' cell there, which the divider covers), the
    // right one starts at x 160. The table-top view is the whole buffer.
    struct HalfCase {
        int origin_x, screen, x, colour;
        const char* what;
    };
    const HalfCase halves[] = {
        {0, 0, 159, 34 + FLIPPED, "the left half's last column"},
        {0, 0, 160, 39, "the left view's clip takes in the divider's column"},
        {0, 0, 161, 0, "the left view never reaches further"},
        {160, 0, 159, 0, "the right view never reaches the left half"},
        {160, 0, 160, 15, "the right view's first column"},
        {160, 0, 319, 34 + FLIPPED, "the right half's last column"},
        {0, 3, 160, 39, "table-top"},
        {0, 3, 161, 39, "table-top"},
    };
    for (const HalfCase& c : halves) {
        clear_bitmap(back_buffer);
        screen_type = c.screen;
        draw_tile_layer_split(c.origin_x, 0, 60 * 32, 10 * 32);
        EXPECT_EQ(pixel(c.x, 34), c.colour) << c.what << ": origin " << c.origin_x << " x " << c.x;
        // Allegro stores the right and bottom clip edges as one past the last pixel, so these
        // equal the full size. The view's own clip must be undone after drawing, or it would cut
        // off whatever is drawn next.
        EXPECT_EQ(back_buffer->cl, 0);
        EXPECT_EQ(back_buffer->cr, BACK_BUFFER_W);
        EXPECT_EQ(back_buffer->cb, BACK_BUFFER_H);
    }

    // Debug boxes round every window cell, in or out of the map.
    screen_type = 3;
    debug_mode = 1;
    clear_bitmap(back_buffer);
    draw_tile_layer_split(100, 100, 0, 0);
    EXPECT_EQ(pixel(4, 20), 35) << "cell (-3, -3)";

    // Object layer: only clips, grenades, rockets, shells, the X-gun, fire, the tank and the car.
    debug_mode = 0;
    screen_type = 0;
    fill_map();
    npc[0].parked_tile = '/';
    // The order matters: the first eight codes must draw something and the rest nothing, which the
    // loop checks with k < 8. A code added to the visible group has to go in front and that number
    // has to grow with it.
    const char* codes = "EGITUYgvyphLXbo{}lseK";
    for (int k = 0; codes[k]; ++k) {
        clear_bitmap(back_buffer);
        tile_put(50, 30, static_cast<unsigned char>(codes[k]));
        // The cell is at x 100 here, not 150 as in the full-screen tests, so that the slope's
        // probe at (130, 130) falls inside the left view.
        draw_object_layer_split(0, 0, cam_for(50, 100), cam_for(30, 100));
        bool drawn = false;
        for (int y = 0; y < BACK_BUFFER_H && !drawn; ++y)
            for (int x = 0; x < BACK_BUFFER_W && !drawn; ++x) drawn = pixel(x, y) != 0;
        // 'h' and 's' are among the codes that must leave the buffer empty although player 1's
        // parked tile is a slope, so the split form must not draw the slope for them either.
        EXPECT_EQ(drawn, k < 8) << codes[k];
        if (codes[k] == 'T' || codes[k] == 'v') {
            EXPECT_EQ(pixel(130, 130), 30 + FLIPPED) << codes[k] << " stands on player 1's slope";
        }
    }
}

}  // namespace
