#pragma once
// The world a test starts from, shared by every fixture so that no test
// inherits what the one before it left, and records placed by hand.

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/projectiles.h"
#include "game/world/settings.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_codes.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"

// Every record as the game resets them before a map is read, the crouch
// and aim flags (which the game's reset keeps) cleared too.
inline void reset_records() {
    std::fill(std::begin(npc), std::end(npc), NPC{});
    reset_npcs();
}

// Every cell of the map holding `code`.
inline void fill_map(unsigned char code = TILE_EMPTY) { std::memset(tile_map, code, sizeof tile_map); }

// The world as a session starts it: the records reset, the map empty, the
// session's counters, views and cheats as the game clears them, and the
// story's words as the program starts: stage 1 on path A, NORMAL, a story
// stage running, nothing scored (no score pack either), carried or lost, no
// demo or bookmark pending, slot 1, no message; no stage event, lever,
// switch, firewood, parachute, the map's 'K' and 'E' cells at their first
// frame, no stage overlay.
inline void reset_world() {
    reset_records();
    fill_map();
    reset_session_state();
    stage = 1;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    stage_state = STAGE_RUNNING;
    restart_reason = REASON_PLAIN;
    score = 0;
    bonus_level = 0;
    cadets_saved = 0;
    civilians_lost = 0;
    mars_distance = 0;
    std::fill(std::begin(carried_items), std::end(carried_items), 0);
    demo_state = 0;
    std::fill(std::begin(demo_input), std::end(demo_input), 0);
    bookmark_slot = 1;
    bookmark_pending = 0;
    battery_level = -1;
    speed_changed = 0;
    message_line[0] = '\0';
    stage_event = 0;
    switch_state_l = switch_state_lbrace = switch_state_rbrace = 0;
    firewood_count = 0;
    stage_overlay = 0;
    has_parachute = 0;
    k_cell_frame = e_cell_frame = 0;
}

// The options as the program starts without an options file, and the
// choices of the pad, the screen and the status bar at theirs.
inline void reset_settings() {
    std::copy(std::begin(DEFAULT_BUTTON_BINDINGS), std::end(DEFAULT_BUTTON_BINDINGS), button_bindings);
    std::copy(std::begin(DEFAULT_KEY_BINDINGS), std::end(DEFAULT_KEY_BINDINGS), key_bindings);
    effects_volume = ambience_volume = music_volume = DEFAULT_VOLUME;
    screen_reset_armed = 1;
    screen_mode = DEFAULT_SCREEN_MODE;
    game_speed_restriction = DEFAULT_GAME_SPEED;
    joystick_input = 1;
    flipped_controls = 0;
    gamma_on = 0;
    status_bar_mode = STATUS_BAR_RIGHT;
    screen_type = 0;
    control_type = 0;
}

// No key, button or stick direction held.
inline void release_all_input() {
    for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
    JOYSTICK_INFO& j = joy[0];
    for (JOYSTICK_BUTTON_INFO& b : j.button) b.b = 0;
    for (JOYSTICK_AXIS_INFO& a : j.stick[0].axis) a.d1 = a.d2 = 0;
}

// A record of any type placed by hand: on the map, 36 health, 20 x 20,
// facing right, moving by (vx, vy).
inline NPC& place(int i, int type, int x, int y, int vx = 0, int vy = 0) {
    NPC& n = npc[i];
    n = NPC{};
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

// The records in use of one type, from record `from` on (past the players).
inline int count_active(int type, int from = 0) {
    return static_cast<int>(std::count_if(std::begin(npc) + from, std::end(npc),
                                          [type](const NPC& r) { return r.active != 0 && r.type == type; }));
}
