/*
 * Runs the title menu as a loop of frames, each of which draws the page, reads the input and may
 * start a play or a question. The handlers share menu_page, menu_row and menu_delay and run in a
 * fixed order, so a later one acts on the page that an earlier one has just set. Most choices set
 * menu_delay to 0, which holds back the choices that follow, in the same frame too. The attract
 * timer comes last and may change the page or start the demo or the intro.
 */
#include "game/flow/main_menu.h"

#include <allegro.h>

#include <cstdio>

#include "game/flow/control_remap.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/help_manual.h"
#include "game/flow/menu_launch.h"
#include "game/flow/menu_pages.h"
#include "game/flow/menu_questions.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_codes.h"

int menu_page = PAGE_MAIN;
int menu_row = 0;
int menu_delay = 0;
int quit_requested = 0;
int demo_stage = 0;
int menu_screen_mode = DEFAULT_SCREEN_MODE;

namespace {

constexpr int BACK_SPEED = 1500;
constexpr int ROW_MOVE_SPEED = 1400;
constexpr int VALUE_SPEED = 3200;
constexpr int TOGGLE_SPEED = 1000;
constexpr int GAMMA_SPEED = 900;
constexpr int KEYBOARD_MODE_SPEED = 900;

constexpr int VOLUME_STEP = 5;
constexpr int VOLUME_RAISE_LIMIT = 250;  // the last value that still rises: 255 is the top
constexpr int NOTICE_DELAY = 100;        // frames of 25 ms that the missing-map notice stays
constexpr int NOTICE_STEP_MS = 25;

constexpr int TEXT_X = 167;
constexpr int TEXT_Y = 161;
constexpr int MODE_TEXT_X = 165;
constexpr int MODE_TEXT_Y = 158;
constexpr int MODE_TEXT_COLOUR = colour::MENU_NOTICE;
constexpr int MISSING_MAP_COLOUR = colour::ORANGE_TEXT;

bool on_main_or_options() { return menu_page == PAGE_MAIN || menu_page == PAGE_OPTIONS; }
bool held(int b) { return pad_button(b); }
// run_menu_frame raises menu_delay before it reads the input, so a choice is taken again from the
// 13th frame after a reset to 0.
bool choice_ready() { return menu_delay > MENU_DELAY_CHOICE; }

void draw_side_help() {
    if (held(PAD_BUTTON_L)) {
        textout_ex(back_buffer, font, "(L Menu)", 10, 10, colour::WHITE, 0);
        textout_ex(back_buffer, font, "(UP), (DN) Gamma Brightness Correction", 10, 30, colour::WHITE, 0);
        textout_ex(back_buffer, font, "(<), (>) Game Speed Adjustment", 10, 40, colour::WHITE, 0);
        textout_ex(back_buffer, font, "(R) View Help Manual", 10, 50, colour::WHITE, 0);
    }
    if (held(PAD_BUTTON_R)) {
        textout_right_ex(back_buffer, font, "(R Menu)", 310, 10, colour::WHITE, 0);
        textout_right_ex(back_buffer, font, "(UP) Replay Introduction", 310, 30, colour::WHITE, 0);
        textout_right_ex(back_buffer, font, "(DN) Replay Demonstration", 310, 40, colour::WHITE, 0);
        textout_right_ex(back_buffer, font, "(L) View Help Manual", 310, 50, colour::WHITE, 0);
    }
}

void show_speed(int speed) {
    char text[40];
    if (speed > 254)
        std::snprintf(text, sizeof text, "GAME SPEED restriction at MAX");
    else if (speed < 1)
        std::snprintf(text, sizeof text, "GAME SPEED restriction OFF");
    else
        std::snprintf(text, sizeof text, "GAME SPEED restriction: %d", speed);
    show_menu_text(text, TEXT_X, TEXT_Y, colour::WHITE);
}

// The new value is shown before adjust_game_speed clamps it. show_speed copes with that, as
// anything above 254 reads as MAX and anything below 1 as OFF.
void step_game_speed(int step) {
    game_speed_restriction += step;
    play_sfx(SFX_CLICK, SPEED_CLICK_SPEED);
    show_speed(game_speed_restriction);
    wait_while_sfx_playing(SFX_CLICK);
}

// Left adds and right subtracts because the value is a delay: a larger one makes each frame rest
// longer.
void adjust_game_speed() {
    if (pad_left()) step_game_speed(GAME_SPEED_STEP);
    if (pad_right()) step_game_speed(-GAME_SPEED_STEP);
    if (game_speed_restriction < 0) game_speed_restriction = 0;
    if (game_speed_restriction > GAME_SPEED_MAX) game_speed_restriction = GAME_SPEED_MAX;
}

void toggle_gamma() {
    gamma_on = gamma_on ? 0 : 1;
    if (RGB* pal = pal_palette(gamma_on ? PAL_GAMMA : PAL_NORMAL)) set_palette(pal);
    // Copies the palette now in force into game_palette, so that later fades and restores, such as
    // those of the help manual, keep the gamma choice.
    get_palette(game_palette);
    if (menu_page == PAGE_MAIN) show_menu_text(gamma_on ? "GAMMA CORRECTION ON" : "GAMMA CORRECTION OFF", TEXT_X, TEXT_Y, colour::WHITE);
    play_sfx(SFX_CONFIRMATION, GAMMA_SPEED);
    wait_while_sfx_playing(SFX_CONFIRMATION);
}

// K is tested after J, so the keyboard wins when both are held.
void choose_input_mode() {
    if (key[KEY_J] && num_joysticks != 0) {
        joystick_input = 1;
        if (menu_page == PAGE_MAIN) show_menu_text("JOYSTICK MODE ON", MODE_TEXT_X, MODE_TEXT_Y, MODE_TEXT_COLOUR);
        play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
        wait_while_sfx_playing(SFX_CONFIRMATION);
    }
    if (key[KEY_K]) {
        joystick_input = 0;
        if (menu_page == PAGE_MAIN) show_menu_text("KEYBOARD MODE ON", MODE_TEXT_X, MODE_TEXT_Y, MODE_TEXT_COLOUR);
        play_sfx(SFX_CONFIRMATION, KEYBOARD_MODE_SPEED);
        wait_while_sfx_playing(SFX_CONFIRMATION);
    }
}

void answer_quit_page() {
    if (key[KEY_Y] || held(PAD_BUTTON_B)) {
        play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
        quit_requested = 1;
    }
    if (key[KEY_N] || held(PAD_BUTTON_Y)) {
        play_sfx(SFX_CONFIRMATION, BACK_SPEED);
        menu_page = PAGE_MAIN;
    }
}

// When Y answers the quit page, answer_quit_page has already set the main page and this runs in
// the same frame. It then plays no second sound and just resets the delay and the attract timer.
void go_back() {
    // The main page ends at row 4, so a higher row from a longer page would point past its last
    // entry.
    if (menu_row > 4) menu_row = 0;
    if (menu_page != PAGE_MAIN) play_sfx(SFX_CONFIRMATION, BACK_SPEED);
    switch (menu_page) {
        case PAGE_OPTIONS:
            ask_save_options();
            menu_page = PAGE_MAIN;
            menu_row = MAIN_OPTIONS;
            break;
        case PAGE_CONTROLS:
            menu_page = PAGE_OPTIONS;
            menu_row = OPTION_INPUT_DEVICE;
            break;
        case PAGE_BOOKMARKS:
            menu_row = MAIN_BOOKMARKS;
            bookmark_slot = 1;
            menu_page = PAGE_MAIN;
            break;
        default: menu_page = PAGE_MAIN; break;
    }
    menu_delay = 0;
    cycles = 0;
}

void move_row(int step) {
    const int last = last_menu_row(menu_page);
    // A negative last row marks a page without rows to move through.
    if (last < 0) return;
    menu_row += step;
    if (menu_row < 0) menu_row = last;
    if (menu_row > last) menu_row = 0;
    play_sfx(SFX_CLICK, ROW_MOVE_SPEED);
    menu_delay = 0;
}

void move_rows() {
    // With L or R held, up and down belong to the gamma switch and to the replays.
    if (held(PAD_BUTTON_R) || held(PAD_BUTTON_L)) return;
    if (pad_up() && choice_ready()) move_row(-1);
    if (pad_down() && choice_ready()) move_row(1);
}

int* option_volume(int row) {
    switch (row) {
        case OPTION_EFFECTS_VOLUME: return &effects_volume;
        case OPTION_AMBIENCE_VOLUME: return &ambience_volume;
        case OPTION_MUSIC_VOLUME: return &music_volume;
        default: return nullptr;
    }
}

void change_volume(int* volume, int step) {
    play_sfx(SFX_CLICK, VALUE_SPEED);
    if (step < 0 && *volume >= 0) *volume += step;
    if (step > 0 && *volume <= VOLUME_RAISE_LIMIT) *volume += step;
    // The menu music follows its volume at once.
    if (volume == &music_volume)
        change_sample(sfx_sample(SFX_MENU_MUSIC), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}

// A switch of the page; right holds back a little after it, so it does not
// flip to and fro while held.
void flip(int& value, int a, int b, bool right) {
    play_sfx(SFX_THUMP, TOGGLE_SPEED);
    wait_while_sfx_playing(SFX_THUMP);
    if (right) rest(50);
    menu_delay = 0;
    // A value that is neither a nor b becomes a.
    value = value == a ? b : a;
}

// The volume rows leave menu_delay alone, so a held direction goes on changing them by 5 every
// frame once the first wait is over. The switches reset it and so flip once per wait.
void change_value(bool right) {
    const int step = right ? VOLUME_STEP : -VOLUME_STEP;
    if (menu_page == PAGE_OPTIONS) {
        if (int* volume = option_volume(menu_row))
            change_volume(volume, step);
        else if (menu_row == OPTION_INPUT_DEVICE)
            flip(joystick_input, 0, 1, right);
        else if (menu_row == OPTION_DIFFICULTY)
            flip(difficulty, DIFFICULTY_NORMAL, DIFFICULTY_INSANE, right);
    }
    // Row 4 is a switch in gamepad mode only; in keyboard mode it is one of the eight key
    // bindings, which select_row sends to the remap question.
    if (menu_page == PAGE_CONTROLS && joystick_input == 1 && menu_row == CONTROLS_FLIPPED) {
        play_sfx(SFX_THUMP, TOGGLE_SPEED);
        wait_while_sfx_playing(SFX_THUMP);
        rest(50);
        menu_delay = 0;
        flipped_controls = flipped_controls ? 0 : 1;
    }
}

// Counts on select_row having set menu_delay to 0, which makes the notice last 100 steps of 25 ms,
// or 2.5 seconds. No menu frame runs meanwhile, and menu_delay is left at 100, so the next choice
// needs no wait.
void show_missing_user_map() {
    show_menu_text("'USER.MAP' file not found!", 165, 161, MISSING_MAP_COLOUR);
    while (menu_delay < NOTICE_DELAY) {
        rest(NOTICE_STEP_MS);
        ++menu_delay;
    }
}

void open_page(int page) {
    play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
    menu_page = page;
    menu_row = 0;
    menu_delay = 0;
}

// While restart_stage is not 0 this is called without a button press, so the page and row still in
// force decide which play starts. Code that changes them before a restart changes what is
// restarted.
void select_row() {
    menu_delay = 0;
    if (menu_page == PAGE_MAIN && menu_row == MAIN_NEW_GAME) {
        start_new_game();
    } else if (menu_page == PAGE_BOOKMARKS) {
        start_bookmark_game();
    } else if (menu_page == PAGE_MAIN && menu_row == MAIN_BOOKMARKS) {
        open_page(PAGE_BOOKMARKS);
    } else if (menu_page == PAGE_MAIN && menu_row == MAIN_USER_MAP) {
        if (exists(USER_MAP_FILE))
            launch_user_map_session();
        else
            show_missing_user_map();
    } else if (menu_page == PAGE_MAIN && menu_row == MAIN_OPTIONS) {
        open_page(PAGE_OPTIONS);
    } else if (menu_page == PAGE_CONTROLS && (joystick_input != 1 || menu_row < CONTROLS_FLIPPED)) {
        play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
        menu_delay = 0;
        prompt_control_remap();
    } else if (menu_page == PAGE_OPTIONS && menu_row == OPTION_INPUT_DEVICE) {
        open_page(PAGE_CONTROLS);
    } else if (menu_page == PAGE_OPTIONS && (menu_row == OPTION_APPLY || menu_row == OPTION_RESOLUTION)) {
        play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
        menu_delay = 0;
        screen_mode = menu_screen_mode;
        set_screen_mode();
    } else if (menu_page == PAGE_MAIN && menu_row == MAIN_QUIT) {
        play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
        menu_delay = 0;
        menu_page = PAGE_QUIT;
    }
}

bool in_attract_mode() {
    return menu_page == PAGE_MAIN || menu_page == PAGE_ATTRACT_PICTURE || menu_page == PAGE_ATTRACT_TITLE;
}

// The timer goes from 0 to 2000 and starts again at 0, which brings the main page back. It also
// counts on the other pages but does nothing there, and since the steps are tested for equality,
// one that falls due meanwhile is skipped until the next round.
void run_attract_timer() {
    cycles = cycles < ATTRACT_INTRO_AT ? cycles + 1 : 0;
    if (!in_attract_mode()) return;
    if (cycles == 0) menu_page = PAGE_MAIN;
    if (cycles == ATTRACT_PICTURE_AT) menu_page = PAGE_ATTRACT_PICTURE;
    if (cycles == ATTRACT_TITLE_AT) menu_page = PAGE_ATTRACT_TITLE;
    if (cycles == ATTRACT_DEMO_AT || (held(PAD_BUTTON_R) && pad_down()))
        play_attract_demo();
    else if (cycles == ATTRACT_INTRO_AT || (held(PAD_BUTTON_R) && pad_up()))
        replay_intro();
}

}  // namespace

void run_menu_frame() {
    draw_menu_screen();
    poll_volume_buttons_and_show();
    draw_side_help();
    // While a restart is pending the menu is not shown.
    if (restart_stage == 0) show_back_buffer();
    // The result is in milliseconds and rounded down: a restriction of 0 gives 8 / 3 = 2, and one
    // of 100 gives 108 / 3 = 36. A negative value counts as 0, as it would turn into a huge
    // unsigned wait.
    rest(static_cast<unsigned int>((game_speed_restriction > 0 ? game_speed_restriction : 0) + 8) / 3);
    ++menu_delay;

    // This and the gamma test come before this frame's poll, so they see the pad as the last poll
    // left it.
    if (held(PAD_BUTTON_L) && (pad_left() || pad_right()) && on_main_or_options()) adjust_game_speed();
    if (held(PAD_BUTTON_L) && (pad_up() || pad_down()) && on_main_or_options()) toggle_gamma();
    // In either input mode: a pad left unpolled keeps showing what was held at
    // its last poll, and that would act again and again (a switch flipped
    // back, a selection made after a demo ended with B).
    poll_joystick();
    if (on_main_or_options()) choose_input_mode();
    if (menu_page == PAGE_QUIT && choice_ready()) answer_quit_page();
    if ((key[KEY_ESC] || held(PAD_BUTTON_Y)) && choice_ready()) go_back();
    if (held(PAD_BUTTON_R) && held(PAD_BUTTON_L)) show_help_manual();
    if (menu_page == PAGE_BOOKMARKS) {
        if (held(PAD_BUTTON_X)) {
            ask_delete_bookmark();
        } else if (held(PAD_BUTTON_A)) {
            // Rows count from 0 and bookmark files from 1, so row 0 is file 1. The copy question
            // is asked only when that file exists.
            const char* name = bookmark_file_name(menu_row + 1);
            if (name && exists(name)) ask_copy_bookmark();
        }
    }
    if (menu_page == PAGE_MAIN || menu_page == PAGE_OPTIONS || menu_page == PAGE_CONTROLS ||
        menu_page == PAGE_BOOKMARKS)
        move_rows();
    if ((key[KEY_LEFT] || pad_left()) && choice_ready()) change_value(false);
    const bool right = (key[KEY_RIGHT] || pad_right()) && menu_delay > MENU_DELAY_RIGHT;
    if (right) change_value(true);
    // Right takes precedence over B, so a frame that changes a value does not select the row as
    // well.
    if (!right && ((held(PAD_BUTTON_B) && choice_ready()) || restart_stage != 0)) select_row();
    run_attract_timer();
}

// quit_requested is tested between frames, so the frame that takes the yes still runs to its end.
void run_main_menu() {
    menu_screen_mode = screen_mode;
    while (!quit_requested) run_menu_frame();
}
