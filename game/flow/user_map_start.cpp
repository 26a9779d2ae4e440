/*
 * Opens a play session on the user's own map: a title card, one or two questions, then the loading
 * and the reset of what play will use. The answers go into `game_mode` first, since the reset, the
 * greeting and the starting health all depend on it. `prompt_flag` is shared by the pauses, which
 * count it up from 0, and by the questions, which run until it is 0 again. A failed load does not
 * stop the opening; it leaves a reason that the caller can ask for afterwards.
 */
#include "game/flow/user_map_start.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "game/draw/backgrounds.h"
#include "game/draw/message_line.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/startup.h"
#include "game/flow/zoom_present.h"
#include "game/world/datafile_reader.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {


// In steps of 5 ms: 350 hold the title card for about 1.75 s, 100 hold an answer for about half a
// second.
constexpr int CARD_PAUSE_STEPS = 350;
constexpr int ANSWER_PAUSE_STEPS = 100;
constexpr int PAUSE_STEP_MS = 5;

constexpr int TWO_PLAYER_HEALTH = 80;

// The words of `carried_items` a deathmatch starts empty: the item pool and word 3.
constexpr int DEATHMATCH_CLEARED_ITEMS[] = {0, 1, 2, 3, 5};

char load_fault[64] = "";

// The wipe happens under a black palette, so it is not seen; the game palette is back on return,
// so that whatever is drawn next shows.
void card_to_black() {
    set_palette(black_palette);
    clear_bitmap(back_buffer);
    clear_bitmap(screen);
    set_palette(game_palette);
}

// `prompt_flag` counts pauses of 5 ms up to `steps`.
void pause_steps(int steps) {
    // The count goes on from whatever `prompt_flag` holds, so callers set it to 0 first; a value
    // already at `steps` gives no pause.
    while (prompt_flag < steps) {
        rest(PAUSE_STEP_MS);
        ++prompt_flag;
    }
}

void chime_answered() {
    play_sfx(SFX_PROMPT_CHIME, ANSWER_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
}

// One player or two; only the pad answers. Both at once is two players.
void ask_multi_player() {
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    show_message("Multi-Player Session: (B)Yes or (Y)No?");
    // Keeps the question open until an answer sets it to 0. The rest of that pass still runs, so
    // with both buttons down the (B) branch comes last and its settings stand.
    prompt_flag = 1;
    while (prompt_flag != 0) {
        rest(QUESTION_POLL_MS);
        poll_joystick();
        if (pad_button(PAD_BUTTON_Y)) {
            show_message("Multi-Player Session:  No");
            game_mode = GAME_MODE_USER_MAP;
            status_bar_mode = STATUS_BAR_RIGHT;
            prompt_flag = 0;
        }
        if (pad_button(PAD_BUTTON_B)) {
            show_message("Multi-Player Session:  Yes");
            // Provisional: `ask_game_mode` replaces it, and until then it only marks that two
            // play.
            game_mode = GAME_MODE_COOPERATIVE;
            prompt_flag = 0;
            status_bar_mode = SPLIT_BARS_ON;
        }
    }
}

// Co-operative or deathmatch; both at once is a deathmatch.
void ask_game_mode() {
    // (B) answers this question too, so the chime and the pause give the player time to let go of
    // the button that said yes. If it is still held when the loop starts, it is read as
    // co-operative.
    chime_answered();
    prompt_flag = 0;
    pause_steps(ANSWER_PAUSE_STEPS);
    card_to_black();
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    centre_text("Entering Split-Screen User Level", CARD_X, CARD_Y, colour::WHITE, -1);
    show_message("Game Mode: (B) Co-op or (Y) Deathmatch?");
    prompt_flag = 1;
    while (prompt_flag != 0) {
        rest(QUESTION_POLL_MS);
        poll_joystick();
        if (key[KEY_C] || pad_button(PAD_BUTTON_B)) {
            show_message("Game Mode:  Co-operative");
            game_mode = GAME_MODE_COOPERATIVE;
            prompt_flag = 0;
        }
        if (key[KEY_D] || pad_button(PAD_BUTTON_Y)) {
            show_message("Game Mode:  Deathmatch");
            prompt_flag = 0;
            game_mode = GAME_MODE_DEATHMATCH;
        }
    }
}

// The map and its tile set, or the reason why they cannot be played. The
// name of a tile set is never taken from an earlier map or stage.
void load_map_and_tile_set() {
    // Cleared first, so that a fault from an earlier session cannot refuse this one.
    load_fault[0] = '\0';
    release_datafile(level_data);
    const UserMapLoad read = load_user_map();
    if (read == USER_MAP_UNKNOWN_TILE_SET) {
        std::snprintf(load_fault, sizeof load_fault, "Unknown tile set in 'USER.MAP'.");
        return;
    }
    if (read != USER_MAP_READ) {
        std::snprintf(load_fault, sizeof load_fault, "Cannot read 'USER.MAP'.");
        return;
    }
    // A damaged tile set is refused whole: the library would trust its size words.
    level_data = read_datafile(level_file_name, datafile_passwords::COMMON);
    // The fixed words take 21 of the 63 characters that fit, so a name longer than 42 costs the
    // end of the sentence.
    if (!level_data) std::snprintf(load_fault, sizeof load_fault, "Tile set %s is missing.", level_file_name);
}

const char* greeting() {
    if (game_mode == GAME_MODE_DEATHMATCH) return "Let's get rreaddy to rumble!";
    if (game_mode == GAME_MODE_COOPERATIVE) return "Remember, you're a team!";
    return "Enjoy your custom level!";
}

}  // namespace

const char* user_map_load_fault() { return load_fault[0] ? load_fault : nullptr; }

// Needs `game_mode` settled, for the items as for the greeting. The deathmatch items are cleared
// after the general reset, so the zeros are what remains.
void reset_user_map_session() {
    reset_session_state();
    if (game_mode == GAME_MODE_DEATHMATCH)
        for (int w : DEATHMATCH_CLEARED_ITEMS) carried_items[w] = 0;
    post_message(greeting());
}

void start_user_map_session() {
    card_to_black();
    centre_text("Entering User Level", CARD_X, CARD_Y, colour::WHITE, -1);
    show_back_buffer();
    prompt_flag = 0;
    pause_steps(CARD_PAUSE_STEPS);

    ask_multi_player();
    if (game_mode != GAME_MODE_USER_MAP) ask_game_mode();
    chime_answered();
    prompt_flag = 0;
    pause_steps(ANSWER_PAUSE_STEPS);

    // The records are reset before the map fills them; the other way round, the reset would wipe
    // what was loaded.
    reset_npcs();
    load_map_and_tile_set();
    prepare_backgrounds();
    reset_user_map_session();
    if (game_mode != GAME_MODE_USER_MAP) {
        // Set after the load, so that 80 replaces whatever health the map gave the two players.
        npc[0].health = TWO_PLAYER_HEALTH;
        npc[1].health = TWO_PLAYER_HEALTH;
    }
    restart_stage = 0;
    bookmark_pending = 0;
    fade_out(1);
    if (ambience_volume > 0)
        start_sample(level_sample(LVL_AMBIENCE), ambience_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}
