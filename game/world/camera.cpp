/*
 * Moves the view origins of one-view play. The player's record, npc[0], holds the main view in
 * cam_x and cam_y; with scanner_view at 1 the direction buttons steer those two fields, otherwise
 * they follow the player. The toggle is handled before that choice, so a switch takes effect in
 * the same call. The record named by camera_focus comes last, because on stage 1 its view copies
 * the height just given to the player's.
 */
#include "game/world/camera.h"

#include <allegro.h>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "platform/common/pad.h"

namespace {

constexpr int INFRA_RED_PALETTE = 2;

// The view origin sits this far up and left of the record it follows.
constexpr int VIEW_ABOVE = 40;
constexpr int VIEW_LEFT = 50;
// From 40 above the player, crouching at rest lowers the view to 32, 24, 16, then 8 above, where
// it stops, being past 10.
constexpr int CROUCH_LOOK_DOWN = 10;
constexpr int EASE_STEP = 8;

// The scanner's view stays within the map.
constexpr int SCANNER_STEP = 20;
constexpr int SCANNER_TOP = 104;
constexpr int SCANNER_BOTTOM = 2258;
constexpr int SCANNER_LEFT = 104;
constexpr int SCANNER_RIGHT = 4558;

constexpr int STAGE_1_PAN_SPAN = 100;

// Allegro's fade_from returns when the fade is over, so the game stands still meanwhile.
void fade_palette(const RGB* from, const RGB* to) {
    if (from && to && screen) fade_from(from, to, 1);
}

// Without a scanner the request ends in a message, but a view already on can still be turned off.
void toggle_scanner() {
    NPC& p = npc[0];
    if (p.has_scanner == 0) post_message("IMAGE SCANNER needed for Infra-Tracking.");
    if (scanner_view == 1) {
        play_sfx(SFX_PROMPT_CHIME, 800);
        fade_palette(pal_palette(INFRA_RED_PALETTE), game_palette);
        // The height is put right at once, since follow_player would ease it back by steps; cam_x
        // it sets outright itself.
        p.cam_y = clamp_position(int64_t{p.y} - VIEW_ABOVE);
        scanner_view = 0;
        post_message("IMAGE SCANNER tracking OFF.");
    } else if (p.has_scanner != 0) {
        p.vx = 0;
        play_sfx(SFX_PROMPT_CHIME, 700);
        fade_palette(game_palette, pal_palette(INFRA_RED_PALETTE));
        scanner_view = 1;
    }
}

// The infra-red view moves on its own, one direction a frame.
void steer_scanner_view() {
    NPC& p = npc[0];
    post_message("IMAGE SCANNER ON. Use arrow buttons...");
    cycles = 0;
    if (is_up_held() && p.cam_y > SCANNER_TOP)
        p.cam_y -= SCANNER_STEP;
    else if (is_down_held() && p.cam_y < SCANNER_BOTTOM)
        p.cam_y += SCANNER_STEP;
    else if (is_left_held() && p.cam_x > SCANNER_LEFT)
        p.cam_x -= SCANNER_STEP;
    else if (is_right_held() && p.cam_x < SCANNER_RIGHT)
        p.cam_x += SCANNER_STEP;
}

// Falling fast, the view catches up faster; it only ever settles from below.
void follow_player() {
    NPC& p = npc[0];
    const int64_t target = int64_t{p.y} - VIEW_ABOVE;
    if (p.crouch == 0) {
        if (p.cam_y < target) p.cam_y += p.vy < 17 ? 8 : p.vy < 33 ? 16 : 24;
        // No else here: a view 5 short gains 8 above and loses it again, so it rests 5 short
        // instead of swinging.
        if (p.cam_y > target) p.cam_y -= EASE_STEP;
    } else if (p.vx == 0 && p.vy == 0 && p.cam_y < int64_t{p.y} - CROUCH_LOOK_DOWN) {
        p.cam_y += EASE_STEP;  // a player who crouches still looks down
    }
    p.cam_x = clamp_position(int64_t{p.x} - VIEW_LEFT);
}

void ease_toward(int32_t& value, int64_t target) {
    if (value < target)
        value += EASE_STEP;
    else if (value > target)
        value -= EASE_STEP;
}

void follow_focus() {
    if (camera_focus <= 0 || camera_focus >= NPC_COUNT) return;
    NPC& f = npc[camera_focus];
    const NPC& p = npc[0];
    if (debug_mode != 0 || (stage == 8 && plot_path == PLOT_PATH_A)) {
        ease_toward(f.cam_y, int64_t{f.y} - VIEW_ABOVE);
        f.cam_x = clamp_position(int64_t{f.x} - VIEW_LEFT);
    } else if (stage == 1) {
        // The view keeps the player's height and pans sideways toward the record.
        f.cam_y = p.cam_y;
        // With the record at 1000, left of the player, cam_x climbs until it reaches 1000; on the
        // right it falls to 900 or less.
        if (f.x < p.x && f.cam_x < f.x) f.cam_x += EASE_STEP;
        if (f.x > p.x && f.cam_x > int64_t{f.x} - STAGE_1_PAN_SPAN) f.cam_x -= EASE_STEP;
        if (p.dead != 0) f.cam_x = clamp_position(int64_t{f.x} - VIEW_LEFT);
    }
    if (ammo_tracking != 0) {
        f.cam_y = clamp_position(int64_t{f.y} - VIEW_ABOVE);
        f.cam_x = clamp_position(int64_t{f.x} - VIEW_LEFT);
    }
}

}  // namespace

void update_camera() {
    sfx_attenuation = 0;
    if (joy[0].button[PAD_BUTTON_R].b != 0 && is_down_held()) toggle_scanner();
    if (scanner_view == 1)
        steer_scanner_view();
    else
        follow_player();
    follow_focus();
}
