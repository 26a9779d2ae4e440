/*
 * Fills the hook table with callable defaults from the start, and shows a message by posting,
 * drawing and stretching, in that order.
 */
#include "game/world/ui_hooks.h"

#include <allegro.h>

#include "game/world/game_state.h"
#include "game/world/resources.h"

namespace {

void no_message_line() {}
int skip_pressed() { return 1; }
int nothing_saved(const char*) { return 0; }
int no_demo_input() { return 0; }

}  // namespace

UiHooks ui_hooks = {no_message_line, skip_pressed, nothing_saved, no_demo_input};

void show_message_at_once(const char* text) {
    post_message(text);
    ui_hooks.draw_message_line();
    // Without both bitmaps the text is still posted, only not shown.
    if (back_buffer && screen)
        stretch_blit(back_buffer, screen, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, 0, 0, SCREEN_W, SCREEN_H);
}
