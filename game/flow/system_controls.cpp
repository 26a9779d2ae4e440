/*
 * Handles the controls around play, once per frame, by testing held buttons and keys in a fixed
 * order. The results go into shared globals such as `stage_state`, `camera_focus` and
 * `cheat_mode`, which the rest of the frame and the stage loop read. The quit question and the
 * pause hold the frame up and poll the pad themselves until they are answered. Many toggles rest
 * for a moment after acting, which slows their repeats while a button stays down.
 */
#include "game/flow/system_controls.h"

#include <allegro.h>

#include <initializer_list>

#include "game/draw/message_line.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/help_manual.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

int screen_jitter = 1;

namespace {

constexpr int QUIT_CHIME_SPEED = 500;
constexpr int QUIT_QUESTION_POLL_MS = 8;
constexpr int PAUSE_SETTLE_MS = 1200;
constexpr int CAMERA_LOOKAHEAD = 5;  // the slot beside the focus and the four after it

bool held(int b) { return pad_button(b); }
bool shift_held() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }

// Only marks the end: the stage loops test `stage_state` between frames, so the rest of the
// current frame still runs, under the black palette.
void end_stage_as_quit() {
    set_palette(black_palette);
    stop_looping_sounds();
    stage_state = STAGE_QUIT;
}

void ask_quit() {
    const bool custom_map = game_mode == GAME_MODE_USER_MAP;
    prompt_flag = 1;
    show_message_now(custom_map ? "Quit custom map?" : "Quit current game?");
    play_sfx(SFX_PROMPT_CHIME, QUIT_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
    show_message_now(custom_map ? "Quit custom map?  (B)Yes or (Y)No?" : "Quit current game?  (B) Yes or (Y) No?");
    play_sfx(SFX_THUMP, QUESTION_SPEED);
    wait_while_sfx_playing(SFX_THUMP);
    // No is tested before Yes without an else, so if both are down in the same poll the stage
    // still ends.
    for (bool answered = false; !answered;) {
        rest(QUIT_QUESTION_POLL_MS);
        // In keyboard mode too: nothing else refreshes the buttons while this waits.
        poll_joystick();
        if (held(PAD_BUTTON_Y) || key[KEY_N]) {
            post_message("PHEW! I thought you might be serious!");
            answered = true;
        }
        if (held(PAD_BUTTON_B) || key[KEY_Y]) {
            end_stage_as_quit();
            answered = true;
        }
    }
}

// The Start that ends a pause is still down when play goes on: it must be
// let go before Start can pause again, or the same press would pause anew
// as soon as the strobe comes round.
bool start_let_go = true;

void pause_game() {
    start_let_go = false;
    set_volume(0, 0);
    select_trans_map();
    // Each pass blends over the result of the last, so two passes darken the picture further than
    // one. Without the bitmap the pause goes on undarkened.
    if (BITMAP* dark = gfx_bitmap(GFX_DARKENING)) {
        draw_trans_sprite(back_buffer, dark, 0, 0);
        draw_trans_sprite(back_buffer, dark, 0, 0);
    }
    show_back_buffer();
    // Gives the player time to release the Start that opened the pause; if it were still down at
    // the first poll below, the pause would end at once.
    rest(PAUSE_SETTLE_MS);
    do {
        poll_joystick();
    } while (!held(PAD_BUTTON_START));
    set_volume(master_volume, 0);
}

void toggle_map_display() {
    if (npc[0].has_scanner == 0) {
        post_message("IMAGE SCANNER needed for Map Display.");
        return;
    }
    map_view = map_view ? 0 : 1;
    post_message(map_view ? "IMAGE SCANNER Map Display ON." : "IMAGE SCANNER Map Display OFF.");
    rest(200);
}

void handle_status_bar_keys() {
    if (key[KEY_OPENBRACE]) status_bar_mode = STATUS_BAR_LEFT;
    if (key[KEY_BACKSLASH]) status_bar_mode = STATUS_BAR_NONE;
    if (key[KEY_CLOSEBRACE]) status_bar_mode = STATUS_BAR_RIGHT;
    // Steps none, left, right and back to none. The else-if chain keeps it to one step per call;
    // separate tests would run through several modes at once.
    if (held(PAD_BUTTON_R) && pad_up()) {
        if (status_bar_mode == STATUS_BAR_NONE)
            status_bar_mode = STATUS_BAR_LEFT;
        else if (status_bar_mode == STATUS_BAR_LEFT)
            status_bar_mode = STATUS_BAR_RIGHT;
        else if (status_bar_mode == STATUS_BAR_RIGHT)
            status_bar_mode = STATUS_BAR_NONE;
        if (npc[0].type == NPC_HERO) rest(200);
    }
}

// Only reports: the text is chosen from `master_volume` as it stands, and nothing here changes it.
// At 0 the down button says OFF, at 255 the up button says MAX.
void post_volume_button_messages() {
    if (held(PAD_BUTTON_VOLUME_DOWN)) post_message(master_volume < 1 ? "SOUND Volume OFF" : "SOUND Volume DOWN");
    if (held(PAD_BUTTON_VOLUME_UP)) post_message(master_volume > 254 ? "SOUND Volume at MAX" : "SOUND Volume UP");
}

void handle_l_toggles() {
    if (!held(PAD_BUTTON_L)) return;
    if (pad_down()) {
        screen_jitter = screen_jitter ? 0 : 1;
        post_message(screen_jitter ? "Explosion Effect - Screen Jitter ON" : "Explosion Effect - Screen Jitter OFF");
        rest(600);
        if (!held(PAD_BUTTON_L)) return;
    }
    if (pad_up()) {
        gamma_on = gamma_on ? 0 : 1;
        if (RGB* pal = pal_palette(gamma_on ? PAL_GAMMA : PAL_NORMAL)) set_palette(pal);
        post_message(gamma_on ? "GAMMA CORRECTION Enabled." : "GAMMA CORRECTION Disabled.");
        // Copies the palette now in force, so that a later set_palette(game_palette) keeps the
        // gamma choice.
        get_palette(game_palette);
        rest(600);
    }
}

void toggle_ammo_tracking() {
    if (npc[0].has_scanner != 0) {
        if (ammo_tracking == 1) {
            ammo_tracking = 0;
            post_message("AMMO Tracking Mode OFF.");
            rest(200);
        } else if (ammo_tracking == 0) {
            ammo_tracking = 1;
            post_message("AMMO Tracking Mode ON.");
            rest(100);
        }
    } else {
        post_message(game_mode == GAME_MODE_USER_MAP ? "Camera Focus Reset." : "IMAGE SCANNER needed for AMMO Tracking.");
    }
    // Reached on every path, so the press returns the view to record 0 even without a scanner.
    camera_focus = 0;
}

// The view follows the flying projectile in the highest slot, and stays on
// it while its explosion sounds.
void follow_projectiles() {
    // The reset comes before the scan, so a projectile in flight still takes the focus. With
    // bullets in slots 40 and 57 the loop sets 40, then 57, and 57 stays.
    if (!is_sfx_playing(SFX_EXPLOSION) && !is_sfx_playing(SFX_BULLET_IMPACT)) camera_focus = 0;
    for (int i = 0; i < NPC_COUNT; ++i) {
        const int t = npc[i].type;
        if ((t == NPC_BULLET || t == NPC_ROCKET || t == NPC_GRENADE) && npc[i].active != 0) camera_focus = i;
    }
}

void change_game_speed(int step) {
    game_speed_restriction += step;
    // Holds for one frame, as handle_system_controls() clears it at its start.
    speed_changed = 1;
    play_sfx(SFX_CLICK, SPEED_CLICK_SPEED);
}

void handle_game_speed() {
    if (held(PAD_BUTTON_L) && pad_left()) {
        change_game_speed(GAME_SPEED_STEP);
        // Left and right together add a step and take it off again. The limits are applied after
        // both, so the pair cancels out even at the ends of the range.
        if (pad_right()) change_game_speed(-GAME_SPEED_STEP);
    } else if (held(PAD_BUTTON_L) && pad_right()) {
        change_game_speed(-GAME_SPEED_STEP);
    }
    if (game_speed_restriction < 0) game_speed_restriction = 0;
    if (game_speed_restriction > GAME_SPEED_MAX) game_speed_restriction = GAME_SPEED_MAX;
}

void handle_debug_mode() {
    if (key[KEY_ALT] && key[KEY_ALTGR] && key[KEY_P] && debug_mode == 0) {
        debug_mode = 1;
        status_bar_mode = STATUS_BAR_NONE;
        post_message("Debug Mode ON. Press SPACEBAR to cancel.");
        rest(52);
    } else if (key[KEY_SPACE] && debug_mode == 1) {
        // The bar goes to the right whatever mode it had before debugging, as the old mode is not
        // kept.
        status_bar_mode = STATUS_BAR_RIGHT;
        camera_focus = 0;
        debug_mode = 0;
        post_message("Debug Mode OFF.");
        rest(52);
    }
}

// Both ends are included. Slots outside the table are skipped, so callers may pass a range that
// runs past either end.
bool any_in_use(int from, int to) {
    for (int i = from; i <= to; ++i)
        if (i >= 0 && i < NPC_COUNT && npc[i].active != 0) return true;
    return false;
}

void post_camera_message(const char* changed) {
    post_message(camera_focus != 0 ? changed : "NPC Camera Focus OFF (Player CAM)...");
}

void handle_camera_focus_keys() {
    const int f = camera_focus;
    if (key[KEY_LSHIFT] && key[KEY_RIGHT]) {
        // From focus 10, any live record in slots 11 to 15 moves the focus to 11, even when 11
        // itself is not live, so short gaps can be stepped through. With none live it falls back
        // to 0, the player.
        const bool next = f + 1 < NPC_COUNT && any_in_use(f + 1, f + CAMERA_LOOKAHEAD);
        camera_focus = next ? f + 1 : 0;
        rest(200);
        post_camera_message("NPC Camera Focus changed (Next NPC)...");
    }
    if (key[KEY_LSHIFT] && key[KEY_LEFT]) {
        // From focus 10 this looks at slots 5 to 9 and moves to 9; with none live the focus stays
        // as the test above left it.
        if (f > 0 && any_in_use(f - CAMERA_LOOKAHEAD, f - 1)) camera_focus = f - 1;
        rest(200);
        post_camera_message("NPC Camera Focus changed (Previous NPC)...");
    }
}

void step_plot_path() {
    // Counts on the three path constants being consecutive. C, or a value outside them, goes to A.
    plot_path = plot_path >= PLOT_PATH_A && plot_path < PLOT_PATH_C ? plot_path + 1 : PLOT_PATH_A;
    post_message(plot_path == PLOT_PATH_A ? "Plot Path ==> A" : plot_path == PLOT_PATH_B ? "Plot Path ==> B"
                                                                                          : "Plot Path ==> C");
    rest(50);
}

// Cheating costs the score: 10 when it was above 0, else 0.
void apply_cheat_score_rule() { score = score > 0 ? 10 : 0; }

// Callers first check that the mode is not already on; otherwise held keys would post the text and
// rest again on every frame.
void enter_cheat(int mode, const char* text) {
    apply_cheat_score_rule();
    post_message(text);
    cheat_mode = mode;
    rest(80);
}

}  // namespace

// Needed where the frame is held up, as in the quit question: a text that was only posted would
// not be drawn until play went on.
void show_message_now(const char* text) {
    post_message(text);
    draw_message_line();
    show_back_buffer();
}

// A volume the menu left at 0 or below plays as OFF.
void clamp_option_volumes() {
    for (int* v : {&ambience_volume, &music_volume, &effects_volume}) {
        if (*v > VOLUME_MAX) *v = VOLUME_MAX;
        if (*v < 1) *v = VOLUME_OFF;
    }
}

void handle_cheat_keys(int players) {
    if (shift_held()) {
        if (key[KEY_H] && key[KEY_Q] && cheat_mode != CHEAT_GOD_MODE)
            enter_cheat(CHEAT_GOD_MODE, "GOD MODE Cheat Enabled... Boy you're weak!");
        if (key[KEY_B] && key[KEY_R] && key[KEY_T] && cheat_mode != CHEAT_INFINITE_AMMO) {
            // Only a zero is changed, so a record that already has the gun keeps its value.
            for (int p = 0; p < players && p < NPC_COUNT; ++p)
                if (npc[p].has_xgun == 0) npc[p].has_xgun = 1;
            enter_cheat(CHEAT_INFINITE_AMMO, "INFINITE AMMO Cheat Enabled... Boy you're pathetic!");
        }
        if (key[KEY_F] && key[KEY_M] && key[KEY_W] && cheat_mode != CHEAT_CLIPPING)
            enter_cheat(CHEAT_CLIPPING, "CLIPPING MODE Cheat Enabled... Don't fly off the map now!");
        // Skipping a level means nothing in a two-player session.
        if (players == 1 && key[KEY_P] && key[KEY_W] && key[KEY_B] && cheat_mode != CHEAT_LEVEL_SKIP && stage != 0)
            enter_cheat(CHEAT_LEVEL_SKIP, "LEVEL SKIP Cheat Enabled...Tsk, Tsk!");
    }
    // Needs no shift. Ending a cheat applies the score rule a second time, so points gathered
    // while cheating are cut to 10 as well.
    if (key[KEY_SPACE] && cheat_mode != CHEAT_NONE) {
        apply_cheat_score_rule();
        cheat_mode = CHEAT_NONE;
        post_message("Cheat Disabled... Now play like a man!");
    }
}

void handle_system_controls() {
    speed_changed = 0;
    if (joystick_input == 1) poll_joystick();

    // The poll stands first in the test so that it runs on every frame, not just in a demo.
    if (poll_skip_button() && demo_state == 1) end_stage_as_quit();
    if (held(PAD_BUTTON_SELECT) && demo_state == 0) ask_quit();
    // Must come before the pause test: after a pause, Start has to be seen up in some frame before
    // it can pause again.
    if (!held(PAD_BUTTON_START)) start_let_go = true;
    if (held(PAD_BUTTON_START) && strobe == 0 && start_let_go) pause_game();
    if (held(PAD_BUTTON_R) && held(PAD_BUTTON_L)) show_help_manual();
    if (key[KEY_F2] && screen_reset_armed == 1) {
        // Disarmed before the mode is set, so holding F2 resets the screen once; nothing in this
        // function arms it again.
        screen_reset_armed = 0;
        set_screen_mode();
    }
    if (held(PAD_BUTTON_R) && pad_right()) toggle_map_display();
    handle_status_bar_keys();
    post_volume_button_messages();
    clamp_option_volumes();
    handle_l_toggles();
    if (held(PAD_BUTTON_R) && pad_left()) toggle_ammo_tracking();
    if (ammo_tracking == 1) follow_projectiles();
    handle_game_speed();
    handle_debug_mode();
    // Comes after follow_projectiles(), so with both modes on the keys have the last word on the
    // focus in this frame.
    if (debug_mode == 1) handle_camera_focus_keys();
    if (debug_mode == 1 && key[KEY_COMMA]) step_plot_path();
    handle_cheat_keys(1);
}
