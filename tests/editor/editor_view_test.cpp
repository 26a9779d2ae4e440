/*
 * Checks what the editor draws: the name and mini-map colour of each kind of cell, the map view
 * round the camera, the mini-map and the message line. The tests set the map, cursor and camera
 * globals, call one drawing function and read pixels from back_buffer. That buffer is shared
 * between tests, so it is cleared before drawing wherever colour 0 must mean that nothing was
 * drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "game/world/shared_files.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

using EditorView = EditorTest;

TEST_F(EditorView, CellNamesAndMiniMapColoursByCode) {
    struct Case {
        unsigned char code;
        const char* name;
        int colour;
    };
    const Case cases[] = {
        {'0', "TIL: Wall Tile 0", 45},        {'3', "TIL: Wall Tile 3", 230},  {'9', "TIL: Wall Tile 9", 13},
        {')', "TIL: Wall Tile A0", 1},        {'$', "TIL: Wall Tile A4", 200}, {'*', "TIL: Wall Tile A8", 63},
        {'-', "TIL: Fill Tile 3", 63},        {'_', "TIL: Fill Tile 4", 63},   {'P', "NPC: Player Start", 255},
        {'M', "NPC: Martian", 237},           {'W', "TIL: Water Swim Tile", 241}, {'Q', "NPC: Cop", 200},
        {'v', "OBJ: Viper Vehicle", 200},     {'j', "TIL: Springboard Tile", 1}, {'.', "TIL: Empty Space", 1},
        {0, "TIL: Empty Space", 1},           {0xFF, "TIL: Empty Space", 1},   {'O', "TIL: Empty Space", 1},
    };
    // Codes without an entry of their own, such as 0, 0xFF and 'O', fall back to empty space and
    // colour 1. The casts print a failing code as a number, since several are not printable.
    for (const Case& c : cases) {
        EXPECT_STREQ(cell_name_of(c.code), c.name) << static_cast<int>(c.code);
        EXPECT_EQ(overview_colour_of(c.code), c.colour) << static_cast<int>(c.code);
    }
}

TEST_F(EditorView, CellsAreDrawnAroundTheCameraWithTheCursorBox) {
    cursor_col = cursor_row = 0;
    camera_x = -320;
    camera_y = -224;
    tile_map[0][0] = '5';
    tile_map[0][1] = '-';  // drawn only in the export
    tile_map[1][0] = 'A';
    clear_bitmap(back_buffer);
    // The last two arguments are the map position shown at the screen's top left, here (-160,
    // -124). Cell (0, 0) therefore lands at (160, 124), its right neighbour at x 192 and the one
    // below at y 156.
    draw_editor_map_view(0, 0, camera_x + 160, camera_y + 100);
    EXPECT_EQ(getpixel(back_buffer, 170, 134), tile_colour(15)) << "cell (0, 0) at (160, 124)";
    EXPECT_EQ(getpixel(back_buffer, 160, 124), 125) << "the cursor box";
    EXPECT_EQ(getpixel(back_buffer, 192 + 10, 124 + 10), 0);
    EXPECT_EQ(getpixel(back_buffer, 160 + 2, 156 + 2), graphics_colour(GFX_SOLDIER_WALK));
    EXPECT_TRUE(shows_graphics(back_buffer, 160, 156, GFX_SOLDIER_WALK));
    EXPECT_EQ(getpixel(back_buffer, 150, 130), 0) << "nothing left of the grid";
}

TEST_F(EditorView, TheMiniMapShowsEveryCellAndTheCursor) {
    tile_map[10][20] = 'P';
    cursor_col = 5;
    cursor_row = 6;
    clear_bitmap(back_buffer);
    draw_editor_map_overview(168, 14);
    EXPECT_EQ(getpixel(back_buffer, 168 + 20, 14 + 10), 255);
    // The cursor's colour replaces that of the cell it stands on.
    EXPECT_EQ(getpixel(back_buffer, 168 + 5, 14 + 6), 207);
    EXPECT_EQ(getpixel(back_buffer, 168 + 149, 14 + 74), 1);
}

TEST_F(EditorView, ANewMessageStandsThenScrollsAndIsCleared) {
    // Where the text is printed, frame by frame: x 5 for 100 frames, then
    // from 10 rightwards 5 a frame, then gone.
    post_editor_message("Tile Placement.");
    // Both start at -1, so an event that never happens fails its check. The limit of 200 frames
    // lies beyond the expected end at 163.
    int first_moving_frame = -1, cleared_frame = -1;
    for (int frame = 0; frame < 200 && cleared_frame < 0; ++frame) {
        draw_editor_message_line();
        if (first_moving_frame < 0 && message_timer >= 100) first_moving_frame = frame;
        if (message_line[0] == '\0') cleared_frame = frame;
        if (frame == 50) {
            post_editor_message("Tile Placement.");  // the same text again does not restart it
        }
    }
    EXPECT_EQ(first_moving_frame, 100);
    // Moving from x 10 by 5 a frame, frame 162 reaches 10 + 62 * 5 = 320, the screen's width, and
    // the next one clears the text. A restart at frame 50 would have delayed both results.
    EXPECT_EQ(cleared_frame, 100 + 63);
}

}  // namespace
