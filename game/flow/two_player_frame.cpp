#include "game/flow/two_player_frame.h"

#include <allegro.h>

#include <cstddef>

#include "game/draw/backgrounds.h"
#include "game/draw/hud_split.h"
#include "game/draw/map_overview.h"
#include "game/draw/message_line.h"
#include "game/draw/npc_sprites_split.h"
#include "game/draw/pixel_copies.h"
#include "game/draw/tile_layers.h"
#include "game/draw/view_copies.h"
#include "game/draw/water_overlays.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/multiplayer_options.h"
#include "game/flow/play_frame.h"
#include "game/flow/startup.h"
#include "game/flow/zoom_present.h"
#include "game/world/enemy_npcs_multiplayer.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/world/player_controls_multiplayer.h"
#include "game/world/players_multiplayer.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "game/world/world_update_multiplayer.h"
#include "platform/common/system_services.h"

namespace {

constexpr int HALF_W = BACK_BUFFER_W / 2;
constexpr int FRAME_W = 320;
constexpr int TALL_FRAME_H = 240;

// Where the map overview lies over each layout's frame.
constexpr int OVERVIEW_X = 86;
constexpr int OVERVIEW_Y = 32;
constexpr int OVERVIEW_TWISTER_Y = 72;
constexpr int OVERVIEW_TABLE_TOP_Y = 160;

// The table-top views: each camera moved so that the player stands near the
// centre line once the view is turned, and the turn's pivot.
constexpr int TABLE_TOP_CAM_DX = -35;
constexpr int TABLE_TOP_CAM_DY = 4;
// A view's pixel (x, y) lands on (TURNED_X - y, x) of its turned view: the
// turn about the view's point (0, 120) that puts that point on (80, 0) for
// player 1 and on (240, 0) for player 2.
constexpr int TURNED_X_P1 = 200;
constexpr int TURNED_X_P2 = 360;

// The view turned a quarter clockwise into `dest`, colour 0 left out as a
// masked sprite leaves it. The library's own turn lands one column short of
// this mapping, so the turn is made here.
void turn_quarter_clockwise(BITMAP* dest, BITMAP* view, int turned_x) {
    if (turn_quarter_clockwise_fast(dest, view, turned_x)) return;
    const int cols = view->w < dest->h ? view->w : dest->h;
    for (int y = 0; y < view->h; ++y) {
        const int x = turned_x - y;
        if (x < 0 || x >= dest->w) continue;
        for (int vx = 0; vx < cols; ++vx)
            if (const int c = getpixel(view, vx, y); c != 0) putpixel(dest, x, vx, c);
    }
}

// The scene layers, each for every view in turn before the next layer:
// (origin x, camera x, camera y) per view.
struct ViewAt {
    int origin_x, cam_x, cam_y;
};

template <size_t N>
void draw_views(const ViewAt (&views)[N]) {
    for (const ViewAt& v : views) draw_tile_layer_split(v.origin_x, 0, v.cam_x, v.cam_y);
    for (const ViewAt& v : views) draw_object_layer_split(v.origin_x, 0, v.cam_x, v.cam_y);
    for (const ViewAt& v : views) draw_npcs_split(v.origin_x, 0, v.cam_x, v.cam_y);
    for (const ViewAt& v : views) draw_water_layer(v.origin_x, 0, v.cam_x, v.cam_y);
}

// draw_sprite_vh_flip, by the fast form where it has one.
void draw_turned(BITMAP* dest, BITMAP* sprite, int x, int y) {
    if (!draw_sprite_vh_flip_fast(dest, sprite, x, y)) draw_sprite_vh_flip(dest, sprite, x, y);
}

void read_two_player_zoom_keys() {
    if (debug_mode == 1) read_zoom_keys();
}

void present_side_by_side(BITMAP* frame) { present_frame(frame, BACK_BUFFER_W, BACK_BUFFER_H, ScreenOffset{0, 0}); }

void draw_overview(int y, BITMAP* target) {
    if (map_view == 1) draw_map_overview_split(OVERVIEW_X, y, target);
}

// Both halves turned by 180 degrees in place, through two work bitmaps; the
// message line and the overview then go on, and the whole frame turns.
void compose_upside_down() {
    draw_masked(split_scratch, back_buffer, 0, 0, false);
    draw_turned(backdrop_buffer, back_buffer, 0, 0);
    draw_masked(back_buffer, split_scratch, HALF_W, 0, false);
    draw_turned(split_scratch, back_buffer, 0, 0);
    draw_masked(split_scratch, backdrop_buffer, HALF_W, 0, false);
    draw_turned(back_buffer, split_scratch, 0, 0);
    draw_overview(OVERVIEW_Y, back_buffer);
    draw_message_line_split();
    draw_turned(split_frame, back_buffer, 0, 0);
    present_side_by_side(split_frame);
}

// Player 2's half turned by 180 degrees in place; player 1's stays upright.
void compose_twister() {
    draw_turned(backdrop_buffer, back_buffer, 0, 0);
    draw_masked(back_buffer, backdrop_buffer, HALF_W, 0, false);
    draw_overview(OVERVIEW_TWISTER_Y, back_buffer);
    present_side_by_side(back_buffer);
}

bool work_bitmaps_ready() {
    return back_buffer && backdrop_buffer && split_scratch && split_frame && split_view_p1 && split_view_p2;
}

void run_player_controls() {
    if (is_player_free(npc[0], false)) update_player_controls_multiplayer(0);
    // Player 2 plays on a joystick only: on a desktop the keyboard pad is one.
    if (num_joysticks != 0 && is_player_free(npc[1], false)) update_player_controls_multiplayer(1);
    for (int p = 0; p < 2; ++p)
        if (npc[p].type != NPC_HERO) npc[p].has_xgun = 1;
}

void run_two_player_passes() {
    run_player_controls();
    if (game_mode == GAME_MODE_DEATHMATCH) {
        check_punch_hit_multiplayer(1, 0);
        check_punch_hit_multiplayer(0, 1);
    }
    update_enemy_npcs_multiplayer();
    apply_player_gravity_multiplayer();
    update_npcs_in_water_multiplayer();
    apply_cheats_multiplayer();
    update_world_multiplayer();
    update_tile_effects();
}

}  // namespace

void draw_side_by_side_views() {
    draw_backgrounds_split(0);
    draw_backgrounds_split(1);
    const ViewAt views[] = {{0, npc[0].cam_x, npc[0].cam_y}, {HALF_W, npc[1].cam_x, npc[1].cam_y}};
    draw_views(views);
    vline(back_buffer, HALF_W, 0, BACK_BUFFER_H, DIVIDER_COLOUR);
    read_two_player_zoom_keys();
    step_zoom();
    draw_status_bar_split();
}

void compose_side_by_side_layout(int layout) {
    switch (layout) {
        case LAYOUT_UPSIDE_DOWN: compose_upside_down(); break;
        case LAYOUT_TWISTER: compose_twister(); break;
        default:
            draw_overview(OVERVIEW_Y, back_buffer);
            draw_message_line_split();
            present_side_by_side(back_buffer);
            break;
    }
}

void place_table_top_view(int p) {
    if (p == 0) {
        turn_quarter_clockwise(split_view_p1, back_buffer, TURNED_X_P1);
        draw_masked(split_frame, split_view_p1, 0, 0, false);
    } else {
        // (360 - y, x) in the turned view, then (119 + y, 239 - x) in the frame.
        turn_quarter_clockwise(split_view_p2, back_buffer, TURNED_X_P2);
        draw_turned(split_frame, split_view_p2, HALF_W, 0);
    }
}

void draw_table_top_frame() {
    for (int p = 0; p < 2; ++p) {
        draw_backgrounds_split(p);
        const ViewAt view[] = {{0, npc[p].cam_x + TABLE_TOP_CAM_DX, npc[p].cam_y + TABLE_TOP_CAM_DY}};
        draw_views(view);
        if (p == 0)
            draw_player1_status_bar();
        else
            draw_player2_status_bar();
        place_table_top_view(p);
    }
    vline(split_frame, HALF_W, 0, TALL_FRAME_H, DIVIDER_COLOUR);
    read_two_player_zoom_keys();
    draw_overview(OVERVIEW_TABLE_TOP_Y, split_frame);
    present_frame(split_frame, FRAME_W, TALL_FRAME_H, ScreenOffset{0, 0});
    if (split_frame->w != BACK_BUFFER_W || !stretch_sprite_rows_fast(back_buffer, split_frame, BACK_BUFFER_H))
        stretch_sprite(back_buffer, split_frame, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
}

void run_two_player_frame() {
    handle_system_controls_multiplayer();
    if (joystick_input != 0 || num_joysticks != 0) poll_joystick();
    // The volume buttons are the players' here.
    discard_volume_presses();
    run_two_player_passes();
    pause_for_game_speed();
    if (!work_bitmaps_ready()) return;
    if (screen_type == LAYOUT_TABLE_TOP) {
        draw_table_top_frame();
    } else {
        draw_side_by_side_views();
        compose_side_by_side_layout(screen_type);
    }
}
