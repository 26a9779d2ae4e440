/*
 * Holds pad buttons and keys down and checks what the editor's controls make of them in the shared
 * globals: cursor, camera, map cells, settings and message line. The fixture resets that state
 * before each test; the test then sets what it needs and calls frames(n), which runs
 * handle_editor_controls() n times. Inputs stay held between frames, so one combination has to be
 * let go before the next, or both would act together.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/editor_controls.h"
#include "editor_fixture.h"
#include "support/temp_folder.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

using EditorControls = EditorTest;

// A step that would leave the grid is dropped whole, not cut short at the edge. Down at speed 4
// from row 1 reaches 73 after 18 frames; 77 lies past the last row, 74, so the other 12 frames
// change nothing. Left at speed 4 from column 2 would give -2, so the cursor stays.
TEST_F(EditorControls, TheCursorTakesOneStepAFrameAndStaysInTheGrid) {
    struct Case {
        int direction, speed, start_col, start_row, frames, col, row;
    };
    const Case cases[] = {
        {PAD_DOWN, 4, 1, 1, 30, 1, 73},   {PAD_DOWN, 1, 1, 1, 100, 1, 74}, {PAD_UP, 4, 1, 9, 5, 1, 1},
        {PAD_UP, 1, 1, 1, 3, 1, 0},       {PAD_RIGHT, 4, 140, 1, 5, 148, 1}, {PAD_RIGHT, 1, 148, 1, 5, 149, 1},
        {PAD_LEFT, 4, 2, 1, 5, 2, 1},     {PAD_LEFT, 1, 2, 1, 5, 0, 1},
    };
    for (const Case& c : cases) {
        cursor_col = c.start_col;
        cursor_row = c.start_row;
        cursor_speed = c.speed;
        hold_direction(c.direction);
        frames(c.frames);
        hold_direction(c.direction, false);
        EXPECT_EQ(cursor_col, c.col) << c.direction << " speed " << c.speed;
        EXPECT_EQ(cursor_row, c.row) << c.direction << " speed " << c.speed;
    }
}

TEST_F(EditorControls, OneDirectionWinsWhenSeveralAreHeld) {
    cursor_col = cursor_row = 10;
    hold_direction(PAD_UP);
    hold_direction(PAD_RIGHT);
    // One axis moves in a frame, with no diagonal step: up beats right here, and left beats right
    // below.
    frames(1);
    EXPECT_EQ(cursor_col, 10);
    EXPECT_EQ(cursor_row, 9);
    release_all_input();
    hold_direction(PAD_LEFT);
    hold_direction(PAD_RIGHT);
    frames(1);
    EXPECT_EQ(cursor_col, 9);
}

TEST_F(EditorControls, TheCameraSettlesOnTheCursor) {
    cursor_col = cursor_row = 0;
    frames(20);
    EXPECT_EQ(camera_x, -320);
    EXPECT_EQ(camera_y, -224);
    cursor_col = 149;
    cursor_row = 74;
    frames(200);
    // The camera has to stop within one tile of its goal, not on an exact pixel: camera_x may be
    // 4418 to 4449 and camera_y 2138 to 2169.
    EXPECT_LE(camera_x, 32 * 149 - 319);
    EXPECT_GT(camera_x + 32, 32 * 149 - 319);
    EXPECT_LE(camera_y, 32 * 74 - 199);
    EXPECT_GT(camera_y + 32, 32 * 74 - 199);
}

TEST_F(EditorControls, PlacingAndClearingOneCellOrABlockInsideTheGrid) {
    cursor_col = cursor_row = 0;
    current_tile_code = '7';
    hold(PAD_BUTTON_R);
    hold(PAD_BUTTON_B);
    frames(1);
    int placed = 0;
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) placed += tile_map[r][c] == '7';
    EXPECT_EQ(placed, 4) << "only (0,0), (1,0), (0,1), (1,1) lie in the grid";
    EXPECT_STREQ(message_line, "3x3 Tile(s) Placement.");
    release_all_input();
    hold(PAD_BUTTON_X);
    frames(1);
    EXPECT_EQ(cell(0, 0), '.');
    EXPECT_EQ(cell(1, 1), '7');
    EXPECT_STREQ(message_line, "Tile Cleared.");
    EXPECT_EQ(code_under_cursor, '.');
}

TEST_F(EditorControls, NpcPlacementUsesTheSettingsCode) {
    struct Case {
        int setting;
        unsigned char code;
    };
    // Settings 6 and 16 leave the 0 that fill_map(0) put there, yet still show the message. The
    // refill keeps an earlier case's code from passing as the result.
    const Case cases[] = {{0, 'P'}, {1, 'V'}, {5, 'M'}, {6, 0}, {10, 'S'}, {13, 'r'}, {16, 0}};
    for (const Case& c : cases) {
        fill_map(0);
        npc_setting = c.setting;
        hold(PAD_BUTTON_A);
        frames(1);
        release_all_input();
        EXPECT_EQ(cell(1, 1), c.code) << c.setting;
        EXPECT_STREQ(message_line, "NPC Placement.");
    }
}

TEST_F(EditorControls, SettingsStepAndSaturateWithTheirMessages) {
    hold(PAD_BUTTON_R);
    hold(PAD_BUTTON_VOLUME_DOWN);
    frames(1);
    EXPECT_EQ(tile_setting, 10);
    EXPECT_STREQ(message_line, "Tile 0");
    release_all_input();
    tile_setting = 29;
    hold(PAD_BUTTON_R);
    hold(PAD_BUTTON_VOLUME_UP);
    frames(1);
    EXPECT_EQ(tile_setting, 30);
    EXPECT_EQ(current_tile_code, '|') << "the angled ground tile places the reverse code";
    EXPECT_STREQ(message_line, "Angled Ground Tile");
    // R and volume up are still held, so the next frame tries to step on from 54. The setting must
    // stay there, as it stayed at 10 going down.
    tile_setting = 54;
    frames(1);
    EXPECT_EQ(tile_setting, 54);
    EXPECT_EQ(current_tile_code, '`');
    EXPECT_STREQ(message_line, "Unknown Tile");
    release_all_input();
    npc_setting = 16;
    hold(PAD_BUTTON_L);
    hold(PAD_BUTTON_VOLUME_UP);
    frames(1);
    EXPECT_EQ(npc_setting, 16);
    EXPECT_STREQ(message_line, "Unknown NPC");
}

TEST_F(EditorControls, MirroringTwiceRestoresTheMapAndSwapsPairsBySet) {
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) tile_map[r][c] = static_cast<unsigned char>("2#45$%6^/|.Z"[(r + c * 3) % 12]);
    unsigned char before[MAP_ROWS][MAP_COLS];
    std::memcpy(before, tile_map, sizeof before);
    // Each held frame mirrors the map once. The second frame must therefore restore it, which also
    // gives set 2 the same starting map as set 1.
    for (int set : {1, 2}) {
        tile_set = set;
        hold(PAD_BUTTON_SELECT);
        hold_direction(PAD_DOWN);
        frames(1);
        for (int r = 0; r < MAP_ROWS; ++r)
            for (int c = 0; c < MAP_COLS; ++c) {
                // Column c now shows what stood in column 149 - c. For row 0, column 1 that is
                // column 148, pattern index 444 % 12 = 0, code '2': it must become '#' in set 1
                // and stay '2' in set 2. Codes other than '4', '/' and '2' pass at this point and
                // are covered by the second flip.
                const unsigned char was = before[r][149 - c];
                const unsigned char now = tile_map[r][c];
                const unsigned char expected = was == '4'   ? '$'
                                               : was == '/' ? '|'
                                               : was == '2' ? (set == 1 ? '#' : '2')
                                                            : now;
                ASSERT_EQ(now, expected) << "set " << set << " at " << c << "," << r;
            }
        frames(1);
        EXPECT_EQ(std::memcmp(before, tile_map, sizeof before), 0) << "set " << set;
        release_all_input();
    }
    EXPECT_STREQ(message_line, "Entire Map Horizontally Flipped.");
}

TEST_F(EditorControls, HomeAndEndJumpAndSelectHoldsTheCursor) {
    key[KEY_HOME] = key[KEY_END] = 1;
    frames(1);
    EXPECT_EQ(cursor_col, 149);
    EXPECT_EQ(cursor_row, 74);
    release_all_input();
    cursor_col = cursor_row = 10;
    hold(PAD_BUTTON_SELECT);
    hold_direction(PAD_UP);  // with SELECT this is the gamma toggle, not a step
    hold(PAD_BUTTON_B);
    frames(1);
    EXPECT_EQ(cursor_row, 10);
    EXPECT_EQ(cell(10, 10), 0) << "nothing is placed while SELECT is held";
    EXPECT_STREQ(message_line, "GAMMA CORRECTION Enabled.");
    frames(1);
    EXPECT_EQ(gamma_on, 0);
}

TEST_F(EditorControls, CursorRateSaturatesAndTheWholeMapClearsOrFills) {
    cursor_rate = 0;
    hold(PAD_BUTTON_SELECT);
    hold(PAD_BUTTON_VOLUME_UP);
    frames(1);
    EXPECT_EQ(cursor_rate, 0);
    release_all_input();
    // Volume down raises the rate. Three steps from 254 would give 257, so it has to stop at 255.
    cursor_rate = 254;
    hold(PAD_BUTTON_SELECT);
    hold(PAD_BUTTON_VOLUME_DOWN);
    frames(3);
    EXPECT_EQ(cursor_rate, 255);
    release_all_input();
    cursor_rate = 0;
    hold(PAD_BUTTON_L);
    hold(PAD_BUTTON_B);
    frames(1);
    EXPECT_EQ(cell(70, 70), '0');
    EXPECT_STREQ(message_line, "Entire Map Filled.");
    release_all_input();
    hold(PAD_BUTTON_L);
    hold(PAD_BUTTON_X);
    frames(1);
    EXPECT_EQ(cell(70, 70), '.');
    EXPECT_STREQ(message_line, "Entire Map Cleared.");
}

TEST_F(EditorControls, SaveAndLoadSayWhetherTheyWorked) {
    TempFolder folder;
    cursor_rate = 0;
    fill_editor_map();
    hold(PAD_BUTTON_SELECT);
    hold_direction(PAD_RIGHT);
    frames(1);
    EXPECT_STREQ(message_line, "USER MAP Saved.");
    // 4 bytes for the tile set and 150 * 75 = 11250 cells.
    EXPECT_EQ(read_bytes("user.map").size(), 11254u);
    clear_editor_map();
    release_all_input();
    hold(PAD_BUTTON_SELECT);
    hold_direction(PAD_LEFT);
    frames(1);
    EXPECT_STREQ(message_line, "USER MAP Loaded.");
    EXPECT_EQ(cell(3, 3), '0');
    release_all_input();

    // This makes the load fail, and it also frees the name for the folder that makes the save fail
    // further down.
    std::remove("user.map");
    hold(PAD_BUTTON_SELECT);
    hold_direction(PAD_LEFT);
    frames(1);
    EXPECT_STREQ(message_line, "USER MAP Load FAILED.");
    release_all_input();
    mkdir("user.map", 0755);  // a folder where the file should go
    hold(PAD_BUTTON_SELECT);
    hold_direction(PAD_RIGHT);
    frames(1);
    EXPECT_STREQ(message_line, "USER MAP Save FAILED.");
}

}  // namespace
