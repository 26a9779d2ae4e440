#include "game/flow/modal_pages.h"

#include <allegro.h>

#include "game/flow/handheld_glue.h"
#include "game/flow/startup.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"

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

void wait_while_sfx_playing(int n) {
    while (is_sfx_playing(n)) rest(1);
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
    play_sfx(SFX_CONFIRM, CONFIRM_SPEED);
}

void wait_for_page_button() {
    show_button_prompt();
    wait_for_button_b();
    show_button_pressed();
}

void centre_text(const char* text, int x, int y, int colour, int bg) {
    textprintf_centre_ex(back_buffer, font, x, y, colour, bg, "%s", text);
}
