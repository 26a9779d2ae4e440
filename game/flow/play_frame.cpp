/*
 * Holds the steps that loops of play put together into a frame. run_one_view_passes moves the
 * world in a fixed order, controls before the npc passes and the tile effects last, and
 * draw_view_layers then paints from back to front. The drawing reads camera_focus and view_origins
 * as they stand, so both must be current before it is called.
 */
#include "game/flow/play_frame.h"

#include <allegro.h>

#include "game/draw/backgrounds.h"
#include "game/draw/npc_sprites.h"
#include "game/draw/tile_layers.h"
#include "game/world/boss_npcs.h"
#include "game/world/enemy_npcs.h"
#include "game/world/friendly_npcs.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/world/player_controls.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_update.h"

namespace {

constexpr int DOOR_FADE_IN_SPEED = 2;

}  // namespace

// Firewood is the exception among the carry states: carrying or dropping it leaves the controls
// running.
bool is_player_free(const NPC& p, bool panic_holds) {
    return p.transform_step == 0 && p.plant_action == 0 && p.use_action == 0 && (!panic_holds || p.panic == 0) &&
           p.dead == 0 && p.dying == 0 && (p.carry_state == 0 || p.carry_state == DROPPING_FIREWOOD || p.carry_state == CARRYING_FIREWOOD);
}

const NPC& camera_record() { return npc[camera_focus >= 0 && camera_focus < NPC_COUNT ? camera_focus : 0]; }

void run_one_view_passes(bool cheats_apply) {
    if (scanner_view == 0 && is_player_free(npc[0], true)) update_player_controls(0);
    update_enemy_npcs();
    update_boss_npcs();
    update_friendly_npcs();
    apply_player_gravity();
    update_npcs_in_water();
    if (cheats_apply) apply_cheats();
    update_world();
    update_tile_effects();
}

void pause_for_game_speed() {
    // A negative value cast straight to unsigned would become a huge pause, so it counts as 0.
    rest(game_speed_restriction > 0 ? static_cast<unsigned int>(game_speed_restriction) : 0u);
}

void draw_view_layers(int cx, int cy) {
    draw_backgrounds(camera_focus);
    draw_tile_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_object_layer(view_origins[VO_TILE_X], view_origins[VO_TILE_Y], cx, cy);
    draw_npcs(view_origins[VO_NPC_X], view_origins[VO_NPC_Y], cx, cy);
}

void finish_door_fade() {
    // The flag is cleared after the fade, so one door brings one fade.
    if (door_pair[DOOR_FADE_PENDING] != 1) return;
    fade_in(game_palette, DOOR_FADE_IN_SPEED);
    door_pair[DOOR_FADE_PENDING] = 0;
}
