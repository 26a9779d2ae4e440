#pragma once
// Small worlds for the tests of motion, camera and controls: an empty user
// map with a few cells drawn in, a fresh world, the keyboard as the input,
// and no input held.

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_triggers.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"
#include "support/fresh_world.h"

// Where the test maps are drawn: well inside the border.
inline constexpr int ORIGIN_COL = 20;
inline constexpr int ORIGIN_ROW = 20;

inline void set_stick(int direction, bool held) {
    JOYSTICK_AXIS_INFO& a = joy[0].stick[0].axis[direction == PAD_UP || direction == PAD_DOWN ? 1 : 0];
    const int v = held ? 1 : 0;
    if (direction == PAD_UP || direction == PAD_LEFT)
        a.d1 = v;
    else
        a.d2 = v;
}

inline void set_button(int b, bool held) { joy[0].button[b].b = held ? 1 : 0; }

class SmallWorld : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        reset_settings();
        release_all_input();
        stage = 0;
        game_mode = GAME_MODE_USER_MAP;
        cycles = 1;
        fx_cycles = 1;
        strobe = 1;
        joystick_input = 0;
    }
    void TearDown() override { release_all_input(); }

    // Draws rows of tile codes with their top left at map cell (col, row);
    // a 'P' marks the cell where player 1 starts, standing on the cell below.
    void draw_map(std::initializer_list<const char*> rows, int col = ORIGIN_COL, int row = ORIGIN_ROW) {
        int r = row;
        for (const char* text : rows) {
            for (int c = 0; text[c]; ++c) {
                const unsigned char code = static_cast<unsigned char>(text[c]);
                if (code == 'P') {
                    spawn_player_at_cell(col + c, r);
                    tile_put(col + c, r, TILE_EMPTY);
                } else {
                    tile_put(col + c, r, code);
                }
            }
            ++r;
        }
    }

    // Player 1 as the map loader leaves it: 20 x 20, its box centred on the
    // cell and its feet on the cell's floor.
    static void spawn_player_at_cell(int col, int row) {
        npc[0] = NPC{};
        spawn_npc(NPC_HERO, ACTIVE_MAP, 47, col * TILE_SIZE + 6, row * TILE_SIZE + TILE_SIZE - 20, 0, 0, 20, 20, 0, 0, 0);
    }

    static std::string message() { return message_line; }
};
