/*
 * Shows the manual as a blocking loop over full-screen pages and returns to the caller with a
 * cleared screen and the game palette. Each page is faded in, waits for an answer and is faded out
 * before the answer is acted on, so both paths go on from black. prompt_flag is 1 for as long as
 * the loop runs.
 */
#include "game/flow/help_manual.h"

#include <allegro.h>

#include "game/flow/handheld_glue.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"

namespace {

constexpr int PAGE_FADE_IN_SPEED = 4;
constexpr int PAGE_FADE_OUT_SPEED = 6;

enum class PageAnswer { Next, Leave };

PageAnswer wait_for_page_answer() {
    for (;;) {
        rest(2);
        // In either input mode, as the menu that opens it: an unpolled pad
        // would keep answering with the button held when the manual opened.
        poll_joystick();
        poll_volume_buttons_and_show();
        if (key[KEY_ESC] || pad_button(PAD_BUTTON_Y)) return PageAnswer::Leave;
        if (key[KEY_ENTER] || key[KEY_SPACE] || pad_button(PAD_BUTTON_B)) return PageAnswer::Next;
    }
}

}  // namespace

void show_help_manual() {
    prompt_flag = 1;
    fade_out(3);
    set_palette(black_palette);
    clear_screen_and_back_buffer();
    for (int i = 0;; i = (i + 1) % HELP_PAGE_COUNT) {
        show_full_page(GFX_HELP_FIRST_PAGE + i);
        fade_in(game_palette, PAGE_FADE_IN_SPEED);
        show_button_prompt();
        const PageAnswer answer = wait_for_page_answer();
        show_button_pressed();
        fade_out(PAGE_FADE_OUT_SPEED);
        if (answer == PageAnswer::Leave) break;
    }
    set_palette(black_palette);
    clear_screen_and_back_buffer();
    // Keys that turned pages are still in Allegro's buffer, where a later readkey would take them
    // as its answer.
    clear_keybuf();
    prompt_flag = 0;
    set_palette(game_palette);
}
