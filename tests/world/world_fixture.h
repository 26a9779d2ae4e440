#pragma once
// Small worlds for the tests of motion, camera and controls: an empty map
// with a few cells drawn in, a clean npc table, neutral stage settings and
// no input held.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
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

// Where the test maps are drawn: well inside the border.
inline constexpr int ORIGIN_COL = 20;
inline constexpr int ORIGIN_ROW = 20;

inline void release_all_input() {
    for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
    JOYSTICK_INFO& j = joy[0];
    for (JOYSTICK_BUTTON_INFO& b : j.button) b.b = 0;
    for (JOYSTICK_AXIS_INFO& a : j.stick[0].axis) a.d1 = a.d2 = 0;
}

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
        std::memset(npc, 0, sizeof npc);
        std::memset(tile_map, TILE_EMPTY, sizeof tile_map);
        stage = 0;
        plot_path = PLOT_PATH_A;
        difficulty = DIFFICULTY_NORMAL;
        game_mode = GAME_MODE_USER_MAP;
        stage_state = STAGE_RUNNING;
        cheat_mode = CHEAT_NONE;
        score = 0;
        cycles = 1;
        fx_cycles = 1;
        strobe = 1;
        camera_focus = 0;
        scanner_view = 0;
        debug_mode = 0;
        ammo_tracking = 0;
        demo_state = 0;
        has_parachute = 0;
        message_line[0] = '\0';
        joystick_input = 0;
        flipped_controls = 0;
        for (int k = 0; k < BUTTON_BINDING_COUNT; ++k) button_bindings[k] = DEFAULT_BUTTON_BINDINGS[k];
        for (int k = 0; k < KEY_BINDING_COUNT; ++k) key_bindings[k] = DEFAULT_KEY_BINDINGS[k];
        release_all_input();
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

    // A record of any type, placed by hand.
    static NPC& place(int i, int type, int x, int y, int vx = 0, int vy = 0) {
        npc[i] = NPC{};
        NPC& n = npc[i];
        n.type = type;
        n.active = ACTIVE_MAP;
        n.health = 36;
        n.x = x;
        n.y = y;
        n.vx = vx;
        n.vy = vy;
        n.height = 20;
        n.width = 20;
        n.facing = FACING_RIGHT;
        return n;
    }

    static std::string message() { return message_line; }
};
