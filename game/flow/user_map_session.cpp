/*
 * Plays a user map with one or two players, from loading to the release of its level data. A map
 * that failed to load or has no usable player gets a refusal screen, which returns only once
 * `stage_state` is quit, so the play loop is then skipped and both cases share the same ending.
 * Each frame advances the shared counters before it hands over to the one-player or two-player
 * frame.
 */
#include "game/flow/user_map_session.h"

#include <allegro.h>

#include "game/draw/hud.h"
#include "game/draw/water_overlays.h"
#include "game/flow/pad_input.h"
#include "game/flow/play_frame.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/flow/two_player_frame.h"
#include "game/flow/user_map_start.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int REFUSAL_X = 166;
constexpr int REFUSAL_COLOUR = colour::WHITE;
constexpr int REFUSAL_BACKGROUND = 0;

// A one-player map needs a hero in record 0; two players take whatever
// record 0 holds, as long as it is live.
bool has_usable_player() {
    if (npc[0].active == 0) return false;
    return game_mode != GAME_MODE_USER_MAP || npc[0].type == NPC_HERO;
}

void draw_one_player_view() {
    const NPC& focus = camera_record();
    const int cx = focus.cam_x;
    const int cy = focus.cam_y;
    // Copied before the layers are drawn, so the overlays and the water work from the same
    // origins.
    const int tx = view_origins[VO_TILE_X];
    const int ty = view_origins[VO_TILE_Y];
    draw_view_layers(cx, cy);
    draw_foreground_overlays(tx, ty, cx, cy);
    draw_water_layer(tx, ty, cx, cy);
}

void run_session_frame() {
    advance_session_counters();
    if (game_mode == GAME_MODE_USER_MAP)
        run_one_player_frame();
    else
        run_two_player_frame();
}

}  // namespace

void advance_session_counters() {
    cycles = advance_counter(cycles, CYCLES_LAST);
    // Goes through the whole table, live or not.
    for (NPC& n : npc) n.frame_count = advance_counter(n.frame_count, FRAME_COUNT_LAST);
    fx_cycles = advance_counter(fx_cycles, FX_CYCLES_LAST);
    if (fx_cycles == FX_CYCLES_LEVEL_SAMPLE)
        start_sample(level_sample(LVL_SOUND), ambience_volume, PAN_CENTRE, LEVEL_FIRST_SAMPLE_SPEED, 0);
    strobe = advance_counter(strobe, STROBE_LAST);
}

void refuse_session(const char* first_line, const char* second_line) {
    // Black hides the change until the normal palette is set. That palette is then read back into
    // `game_palette`, so the two agree.
    set_palette(black_palette);
    clear_bitmap(back_buffer);
    if (RGB* normal = pal_palette(PAL_NORMAL)) set_palette(normal);
    get_palette(game_palette);
    // The text goes straight to the screen, since no frame is drawn while the refusal waits.
    textout_centre_ex(screen, font, first_line, REFUSAL_X, 10, REFUSAL_COLOUR, REFUSAL_BACKGROUND);
    if (second_line) textout_centre_ex(screen, font, second_line, REFUSAL_X, 20, REFUSAL_COLOUR, REFUSAL_BACKGROUND);
    textout_centre_ex(screen, font, "Aborting Level...", REFUSAL_X, 40, REFUSAL_COLOUR, REFUSAL_BACKGROUND);
    textout_ex(screen, font, "Press (HOME) to return to Main Menu", 10, 220, REFUSAL_COLOUR, REFUSAL_BACKGROUND);
    // Polls the pad itself, as no frame runs here to do it. Leaving with the state at quit is what
    // keeps the caller's play loop from starting.
    while (stage_state != STAGE_QUIT) {
        poll_joystick();
        if (pad_button(PAD_BUTTON_START)) stage_state = STAGE_QUIT;
    }
}

// Runs after a refusal as well as after play, and puts the joystick and status bar settings back
// to fixed values, not to those the session began with.
void end_user_map_session() {
    joystick_input = 1;
    status_bar_mode = STATUS_BAR_RIGHT;
    stop_looping_sounds();
    release_datafile(level_data);
}

void run_one_player_frame() {
    handle_system_controls();
    if (joystick_input == 1 && demo_state == 0) poll_joystick();
    run_one_view_passes(true);
    pause_for_game_speed();
    draw_one_player_view();
    apply_zoom();
    draw_status_bar();
    // Waits for the vertical retrace so that the copy to the screen starts between two refreshes.
    vsync();
    show_frame();
    finish_door_fade();
}

void run_user_map_session() {
    start_user_map_session();
    clear_bitmap(screen);
    clear_bitmap(back_buffer);
    set_palette(game_palette);
    // The load fault is tested first, so the records are searched for a player only when the map
    // has loaded.
    if (const char* fault = user_map_load_fault())
        refuse_session(fault, nullptr);
    else if (!has_usable_player())
        refuse_session("For now, you MUST include at", "least one Player NPC in your map.");
    while (stage_state == STAGE_RUNNING) run_session_frame();
    end_user_map_session();
}
