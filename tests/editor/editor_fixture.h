#pragma once
// The editor's state at program start, a tile set and graphics datafile in
// memory (each picture a flat square of its own colour; the graphics, more
// than the colours, also mark their top left pixel with their block of 250),
// and a pad that the test holds by setting joy[0] directly, as a poll would.

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_controls.h"
#include "editor/editor_data.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"
#include "platform/common/pad.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

// Datafile arrays keep their address for the run: the editor counts entries once.
inline DATAFILE editor_test_tiles[57];
inline DATAFILE editor_test_graphics[587];

// The colour of picture n of the test datafiles.
constexpr int tile_colour(int n) { return 100 + n; }
constexpr int graphics_colour(int n) { return 1 + n % 250; }
constexpr int graphics_corner(int n) { return 251 + n / 250; }

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!back_buffer) {
            back_buffer = create_bitmap(320, 240);
            for (int n = 0; n < 56; ++n) editor_test_tiles[n] = picture(n == 2 || n == 3 ? 320 : 32,
                                                                         n == 2 || n == 3 ? 200 : 32, tile_colour(n));
            editor_test_tiles[56].type = DAT_END;
            for (int n = 0; n < 586; ++n) {
                editor_test_graphics[n] = picture(8, 8, graphics_colour(n));
                putpixel(static_cast<BITMAP*>(editor_test_graphics[n].dat), 0, 0, graphics_corner(n));
            }
            editor_test_graphics[586].type = DAT_END;
            tile_set_data = editor_test_tiles;
            gfx_data = editor_test_graphics;
            count_editor_datafiles();
        }
        fill_map(0);
        tile_set = 1;
        cursor_col = cursor_row = 1;
        cursor_speed = 1;
        camera_x = camera_y = 0;
        tile_setting = TILE_SETTING_FIRST;
        current_tile_code = '0';
        npc_setting = 0;
        cursor_rate = 50;
        code_under_cursor = 0;
        message_line[0] = last_message[0] = '\0';
        message_timer = 0;
        release_all_input();
    }
    void TearDown() override { release_all_input(); }

    static DATAFILE picture(int w, int h, int colour) {
        BITMAP* b = create_bitmap_ex(8, w, h);
        clear_to_color(b, colour);
        DATAFILE d{};
        d.dat = b;
        d.type = DAT_BITMAP;
        d.size = 1;
        return d;
    }
    static void hold(int button, bool down = true) { joy[0].button[button].b = down ? 1 : 0; }
    static void hold_direction(int direction, bool down = true) {
        JOYSTICK_AXIS_INFO& a = joy[0].stick[0].axis[direction == PAD_UP || direction == PAD_DOWN ? 1 : 0];
        (direction == PAD_UP || direction == PAD_LEFT ? a.d1 : a.d2) = down ? 1 : 0;
    }
    // Runs the controls for n frames with what is held.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) handle_editor_controls();
    }
    static unsigned char cell(int col, int row) { return tile_map[row][col]; }

    // Graphics picture n, the right way round, with its top left at (x, y).
    static ::testing::AssertionResult shows_graphics(BITMAP* b, int x, int y, int n) {
        const int corner = getpixel(b, x, y), right = getpixel(b, x + 7, y), inside = getpixel(b, x + 2, y + 2);
        if (corner == graphics_corner(n) && right == graphics_colour(n) && inside == graphics_colour(n))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "picture " << n << " at " << x << "," << y << ": corner " << corner
                                             << ", top right " << right << ", inside " << inside;
    }
};
