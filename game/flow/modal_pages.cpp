/*
 * Puts pictures, prompts and messages on the screen for pages that stop the game until the player
 * reacts. Drawing goes to the back buffer first, and the functions that complete a step then show
 * it. The yes-or-no question runs on the shared `prompt_flag`, which keeps its loop going until an
 * answer replaces the waiting value.
 */
#include "game/flow/modal_pages.h"

#include <allegro.h>

#include <string>

#include "game/draw/message_line.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/pad_input.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"

namespace {

// `prompt_flag` while a yes-or-no question waits, and its two answers.
constexpr int PROMPT_WAITING = 2;
// The answer stays in `prompt_flag` after the call: 0 for a yes, 1 for a no.
constexpr int PROMPT_NO = 1;
constexpr int PROMPT_YES = 0;

}  // namespace

void clear_screen_and_back_buffer() {
    clear_bitmap(screen);
    clear_bitmap(back_buffer);
}

void draw_gfx(int n, int x, int y) {
    if (BITMAP* b = gfx_bitmap(n)) draw_sprite(back_buffer, b, x, y);
}

void show_full_page(int n) {
    draw_gfx(n, 0, 0);
    show_back_buffer();
}

void wait_for_button_b() {
    while (!poll_skip_button()) {
    }
}

void show_button_prompt() {
    draw_gfx(GFX_BUTTON_PROMPT, PROMPT_X, PROMPT_Y);
    show_back_buffer();
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
}

void show_button_pressed() {
    draw_gfx(GFX_BUTTON_PRESSED, PROMPT_X, PROMPT_Y);
    show_back_buffer();
    play_sfx(SFX_CONFIRMATION, CONFIRM_SPEED);
}

void wait_for_page_button() {
    show_button_prompt();
    wait_for_button_b();
    show_button_pressed();
}

void centre_text(const char* text, int x, int y, int colour, int bg) {
    textprintf_centre_ex(back_buffer, font, x, y, colour, bg, "%s", text);
}

void show_message(const char* text) {
    post_message(text);
    draw_message_line();
    show_back_buffer();
}

bool ask_yes_or_no(const char* question, const char* subject) {
    post_message(question);
    draw_message_line();
    set_palette(game_palette);
    show_back_buffer();
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    prompt_flag = PROMPT_WAITING;
    const std::string asked = subject;
    while (prompt_flag == PROMPT_WAITING) {
        rest(QUESTION_POLL_MS);
        // A connected joystick is polled even when it is not the chosen input, so its buttons can
        // answer too.
        if (joystick_input != 0 || num_joysticks != 0) poll_joystick();
        if (key[KEY_N] || pad_button(PAD_BUTTON_Y)) {
            show_message((asked + ":  No").c_str());
            prompt_flag = PROMPT_NO;
        }
        // A separate test after the no, not an else, so a yes in the same poll overwrites it.
        if (key[KEY_Y] || pad_button(PAD_BUTTON_B)) {
            show_message((asked + ":  Yes").c_str());
            prompt_flag = PROMPT_YES;
        }
    }
    return prompt_flag == PROMPT_YES;
}
