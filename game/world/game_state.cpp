/*
 * Defines the game-wide variables with the values they hold at program start, plus two functions
 * that work on them. Other code reads and writes the variables directly. `reset_session_state`
 * leaves the stage, plot path, score, tallies and message line as they are, so those carry over
 * unless a caller sets them.
 */
#include "game/world/game_state.h"

#include <cstring>

#include "game/world/sound_fx.h"

int stage = 1;
int plot_path = PLOT_PATH_A;
int difficulty = DIFFICULTY_NORMAL;
int game_mode = GAME_MODE_STORY;
int stage_state = STAGE_RUNNING;
int restart_reason = 0;
int score = 0;
int cadets_saved = 0;
int civilians_lost = 0;
int mars_distance = 0;
int carried_items[8] = {};

int cycles = 0;
int fx_cycles = 0;
int strobe = 0;

int prompt_flag = 0;
int camera_focus = 0;
int scanner_view = 0;
int view_origins[4] = {VIEW_ORIGINS_START[0], VIEW_ORIGINS_START[1], VIEW_ORIGINS_START[2], VIEW_ORIGINS_START[3]};
int wave_phase = WAVE_PHASE_RIGHT;
int zoom_state = 0;
int zoom_rect[4] = {};
int cheat_mode = 0;
int debug_mode = 0;
int ammo_tracking = 0;
int map_view = 0;
int pixel_locate = 0;

char message_line[MESSAGE_LENGTH + 1] = "";

int demo_state = 0;
int demo_input[8] = {};
int bookmark_slot = 1;
int bookmark_pending = 0;
int battery_level = -1;
int speed_changed = 0;

void post_message(const char* text) {
    // With 59 characters or more `strncpy` writes no terminator, so the next line puts one in the
    // extra last byte.
    std::strncpy(message_line, text, MESSAGE_LENGTH);
    message_line[MESSAGE_LENGTH] = '\0';
}

void reset_session_state() {
    fx_cycles = 0;
    cycles = 0;
    strobe = 0;
    sfx_attenuation = 0;
    wave_phase = WAVE_PHASE_RIGHT;
    std::memcpy(view_origins, VIEW_ORIGINS_START, sizeof view_origins);
    for (int& z : zoom_rect) z = 0;
    // Not the 0 (`ZOOM_NORMAL`) held before the first session.
    zoom_state = ZOOM_OUT;
    prompt_flag = 0;
    debug_mode = 0;
    ammo_tracking = 0;
    cheat_mode = CHEAT_NONE;
    pixel_locate = 0;
    camera_focus = 0;
    map_view = 0;
    scanner_view = 0;
}
