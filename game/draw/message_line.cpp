/*
 * Runs the message ticker and posts the timed notices. Each frame draws the strip, then any speed
 * notice, then moves the timer and prints `message_line` at the place the timer gives. A new text
 * is recognised by comparing it with `last_message`, so posting needs no signal of its own. The
 * notices come after the ticker and are therefore first printed a frame later.
 */
#include "game/draw/message_line.h"

#include <allegro.h>

#include <cstring>

#include "game/draw/pixel_copies.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"

char last_message[MESSAGE_LENGTH + 1] = "";
int message_timer = 0;

namespace {

constexpr int STAND_FRAMES = 100;   // timer 0 to 99: the text stands at x 5
constexpr int RUN_STEP = 5;
constexpr int RUN_END = 420;        // the text has left the strip
constexpr int SPEED_LIMIT_MAX = 254;

void print_text(int x, const char* text) {
    // Through "%s": a message is never read as a format.
    textprintf_ex(back_buffer, font, x, MESSAGE_TEXT_Y, MESSAGE_COLOUR, -1, "%s", text);
}

// Speed 254 is printed as a number and 255 as MAX.
void show_speed_change() {
    const int r = game_speed_restriction;
    if (r > SPEED_LIMIT_MAX) {
        post_message("GAME SPEED restriction at MAX");
    } else if (r <= 0) {
        post_message("GAME SPEED restriction OFF");
    } else {
        textprintf_ex(back_buffer, font, MESSAGE_TEXT_X, MESSAGE_TEXT_Y, MESSAGE_COLOUR, -1,
                      "GAME SPEED restriction: %d", r);
        // The number was printed directly, so the line is emptied to keep the ticker from printing
        // an older text over it.
        message_line[0] = '\0';
    }
    // Holds a repeated notice at its standing place for as long as the change is flagged;
    // otherwise the unchanged text would start to run.
    message_timer = 0;
}

void advance_and_print() {
    if (message_timer < STAND_FRAMES) ++message_timer;
    // Not an else: the step from 99 to 100 also takes the first run step, so 100 is never seen
    // below and the first moving frame has timer 105.
    if (message_timer >= STAND_FRAMES && message_timer < RUN_END) message_timer += RUN_STEP;

    if (std::strcmp(message_line, last_message) != 0) {
        message_timer = 0;
        // Copies the whole buffer, so `message_line` must be at least as large as `last_message`.
        std::memcpy(last_message, message_line, sizeof last_message);
        print_text(MESSAGE_TEXT_X, message_line);
    } else if (message_timer < STAND_FRAMES) {
        print_text(MESSAGE_TEXT_X, message_line);
    } else if (message_timer < RUN_END) {
        // Timer 105 gives x 10, one step on from the standing x 5, and 415 gives x 320, the last
        // place printed.
        print_text(message_timer - (STAND_FRAMES - RUN_STEP), message_line);
    } else {
        // The empty line differs from `last_message` on the next frame, which records it, so the
        // same text posted after that counts as new.
        message_line[0] = '\0';
    }
}

void draw_strip_and_ticker() {
    if (BITMAP* strip = gfx_bitmap(GFX_STATUS_STRIP)) draw_masked(back_buffer, strip, 0, MESSAGE_STRIP_Y, false);
    if (speed_changed == 1) show_speed_change();
    advance_and_print();
}

}  // namespace

void draw_message_line() {
    if (!back_buffer) return;
    draw_strip_and_ticker();
    // Posted for the frames that follow.
    if (battery_level >= 2) {
        // This test sits inside the branch, so a low battery holds back the stage and healing
        // notices on all frames, not just on frame 35.
        if (fx_cycles == 35) post_message("BATTERY LOW!  Save progress if needed!");
    } else if (stage == 1 && fx_cycles == 200) {
        post_message("Hold (L)+(R) for help at any time!");
    } else if (score > 25 && npc[0].type == NPC_HERO && cycles == 150) {
        post_message("OK, you're healed! Now get moving!");
    }
    // Stands outside the chain and after it, so in demo mode this is the last text posted in the
    // frame.
    if (demo_state == 1) post_message("Demo Mode. Press (B) for Main Menu...");
}

void draw_message_line_split() {
    if (!back_buffer) return;
    draw_strip_and_ticker();
    if (fx_cycles == 121 && screen_type == LAYOUT_STANDARD && control_type == 0)
        post_message("Options Menu: Hold ARROWS+SEL+HOME+L+R");
}
