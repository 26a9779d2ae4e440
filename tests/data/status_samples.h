#pragma once
// Frames of the status column drawn by the game's own status bar over the
// generated graphics: a player's state, the scene under the column and the
// one call of a frame of play. The art tests check these frames; the contact
// sheets show them.

#include <allegro.h>


#include "game/draw/hud.h"
#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"

namespace status_samples {

constexpr int IN_TANK = 3;  // a sample's weapon beside the `weapon` kinds: the tank

// What the column shows: its side, the hero's health, weapon, breath and the
// numbers it prints.
struct Sample {
    int mode;  // STATUS_BAR_LEFT or STATUS_BAR_RIGHT
    int health;
    int weapon;  // WEAPON_... or IN_TANK
    bool in_water;
    int breath;
    int score, stage, charges, grenades, count;  // count: the weapon's or the tank's ammunition
};

// Sample values, as a frame of play shows them, left and right.
inline constexpr Sample MIXED[] = {
    {STATUS_BAR_LEFT, 47, WEAPON_XGUN, false, 1000, 48215, 7, 3, 12, 40},
    {STATUS_BAR_RIGHT, 30, WEAPON_ROCKETS, false, 1000, 48215, 7, 3, 12, 15},
    {STATUS_BAR_LEFT, 12, WEAPON_HAND, true, 400, 48215, 7, 3, 12, 0},
    {STATUS_BAR_RIGHT, 40, IN_TANK, true, 1000, 48215, 7, 3, 12, 5},
};

// A busy scene under the column: a gradient of the sky and a floor.
inline void paint_scene(BITMAP* view) {
    for (int y = 0; y < 200; ++y) hline(view, 0, y, 319, 80 + y * 16 / 200);
    rectfill(view, 0, 150, 319, 199, 250);
}

// Draws one frame's status bar over the scene in `view` as a frame of play
// draws it, with `gfx` as the graphics datafile. The game's handles are
// left as they were.
inline void draw_sample(BITMAP* view, DATAFILE* gfx, const Sample& s) {
    BITMAP* const kept_back_buffer = back_buffer;
    DATAFILE* const kept_gfx = gfx_data;
    back_buffer = view;
    gfx_data = gfx;
    reset_records();
    NPC& p = npc[0];
    p.type = NPC_HERO;
    p.active = 1;
    p.health = s.health;
    p.breath = s.breath;
    p.in_water = s.in_water ? 1 : 0;
    p.has_xgun = 1;
    p.has_scanner = 1;
    p.weapon = s.weapon == IN_TANK ? WEAPON_HAND : s.weapon;
    p.tank = s.weapon == IN_TANK ? 1 : 0;
    p.tank_shells = s.count;
    p.ammo[0] = s.charges;
    p.ammo[1] = s.weapon == WEAPON_XGUN ? s.count : 0;
    p.ammo[2] = s.weapon == WEAPON_ROCKETS ? s.count : 0;
    p.grenades = s.grenades;
    score = s.score;
    stage = s.stage;
    plot_path = PLOT_PATH_B;  // no countdown to Mars
    game_mode = GAME_MODE_STORY;
    stage_state = STAGE_RUNNING;
    stage_event = 0;
    status_bar_mode = s.mode;
    debug_mode = 0;
    map_view = 0;
    battery_level = -1;
    demo_state = 0;
    strobe = 1;  // no low-health flash
    fx_cycles = 1;
    cycles = 1;
    speed_changed = 0;
    message_line[0] = last_message[0] = '\0';
    message_timer = 0;
    draw_status_bar();
    back_buffer = kept_back_buffer;
    gfx_data = kept_gfx;
}

}  // namespace status_samples
