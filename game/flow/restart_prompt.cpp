/*
 * Asks whether a lost stage is played again and blocks until a key or pad button answers. The
 * answer leaves through globals: restart_stage holds the stage or 0, and a no also empties the
 * starting score and inventory. The picture is faded out again before the return, so the next
 * screen has to bring the palette back itself.
 */
#include "game/flow/restart_prompt.h"

#include <allegro.h>

#include "game/draw/message_line.h"
#include "game/flow/main_menu.h"
#include "game/flow/modal_pages.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"

int restart_stage = 0;

namespace {

struct RestartQuestion {
    const char* question;
    const char* no_text;
    const char* yes_text;
};

// By restart_reason: 0 plain, 1 too few cadets, 2 mission failed, 3 the king lost.
constexpr RestartQuestion QUESTIONS[4] = {
    {"Restart Level?  (B) Yes or (Y) No?", "Restart Level?  No", "Restart Level?  Yes"},
    {"Rescue more cadets!Restart?(B)Yes,(Y)No?", "Rescue more cadets!Restart?  No",
     "Rescue more cadets! Restart?  Yes"},
    {"Mission failed. Restart? (B)Yes, (Y)No?", "Mission failed. Restart?  No", "Mission failed. Restart?  Yes"},
    {"Protect the king! Restart?(B)Yes,(Y)No?", "Protect the king! Restart?  No",
     "Protect the king! Restart?  Yes"},
};

constexpr int SETTLE_STEPS = 100;  // rests of 5 ms after the answer
constexpr int SETTLE_REST_MS = 5;

void show_with_message(BITMAP* picture, const char* text) {
    if (picture) draw_sprite(back_buffer, picture, 0, 0);
    post_message(text);
    draw_message_line();
    show_back_buffer();
}

void show_answer(const char* text) {
    post_message(text);
    draw_message_line();
    show_back_buffer();
}

// Record 0, the player, is left out; a cadet counts while rescued and not dead.
int count_following_cadets() {
    int n = 0;
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_CADET && npc[i].rescued == 1 && npc[i].dead == 0) ++n;
    return n;
}

bool button_down(int b) { return joy[0].button[b].b != 0; }

}  // namespace

void prompt_restart_stage() {
    // Counted before the answer is known: a yes keeps this number, a no sets it back to 0.
    cadets_saved = count_following_cadets();

    stop_looping_sounds();
    fade_out(1);
    set_palette(black_palette);
    clear_bitmap(screen);
    clear_bitmap(back_buffer);

    // Only the four reasons have a question; any other value asks the plain one.
    const bool known = restart_reason >= REASON_PLAIN && restart_reason <= REASON_KING_LOST;
    // One index picks both the texts and the picture, so the pictures from GFX_RESTART_PICTURE on
    // must stand in the order of QUESTIONS.
    const int reason = known ? restart_reason : REASON_PLAIN;
    const RestartQuestion& q = QUESTIONS[reason];
    BITMAP* picture = gfx_bitmap(GFX_RESTART_PICTURE + reason);
    // The blank message keeps the question off the picture until the fade in has ended.
    show_with_message(picture, " ");
    fade_in(game_palette, 1);
    show_with_message(picture, q.question);

    bool yes = false;
    for (bool answered = false; !answered;) {
        if (joystick_input == 1) poll_joystick();
        if (key[KEY_SPACE] || key[KEY_N] || button_down(PAD_BUTTON_Y)) {
            show_answer(q.no_text);
            restart_stage = 0;
            answered = true;
        }
        // A yes in the same poll wins over a no.
        if (key[KEY_Y] || button_down(PAD_BUTTON_B)) {
            show_answer(q.yes_text);
            restart_stage = stage;
            yes = answered = true;
        }
    }

    play_sfx(SFX_PROMPT_CHIME, ANSWER_CHIME_SPEED);
    while (is_sfx_playing(SFX_PROMPT_CHIME)) rest(1);
    // Counts on from the value prompt_flag has on entry: from 0 it makes 100 rests of 5 ms, half a
    // second in all.
    while (prompt_flag < SETTLE_STEPS) {
        rest(SETTLE_REST_MS);
        ++prompt_flag;
    }

    if (!yes) {
        cadets_saved = 0;
        start_score = 0;
        for (int& w : start_inventory) w = 0;
    }
    cycles = 0;
    // Reset here so that this loss does not word a later prompt.
    restart_reason = REASON_PLAIN;
    bookmark_pending = 0;
    menu_page = 0;
    menu_row = 0;
    fade_out(1);
}
