/*
 * Runs the menu's blocking questions: each is drawn over a fresh menu frame, then the pad is
 * polled until a confirming or cancelling press arrives. A confirmed question does its work at
 * once, shows the result for a moment and, like a cancelled one, waits for the answer to be
 * released before going on. The bookmark questions find their file through `menu_row`; the options
 * question also switches the screen mode at the end.
 */
#include "game/flow/menu_questions.h"

#include <allegro.h>

#include <initializer_list>

#include "game/flow/main_menu.h"
#include "game/flow/menu_pages.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/palette_colours.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"

namespace {

constexpr int QUESTION_X = 165;
constexpr int QUESTION_Y = 161;
constexpr int QUESTION_COLOUR = colour::WARNING;
constexpr int REPLY_Y = 120;
constexpr int REPLY_COLOUR = colour::WHITE;
constexpr int ANSWER_SPEED = 1000;
constexpr int DELETE_SPEED = 1200;
constexpr int CANCEL_SPEED = 1500;

// Redrawing the menu wipes earlier text from the back buffer. The chime plays out before the
// caller starts polling, so a short press during it is not taken as an answer.
void ask(const char* question) {
    draw_menu_screen();
    show_menu_text(question, QUESTION_X, QUESTION_Y, QUESTION_COLOUR);
    play_sfx(SFX_PROMPT_CHIME, MENU_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
}

void cancel() { play_sfx(SFX_CONFIRMATION, CANCEL_SPEED); }

// A and X are left out because each confirms one of the bookmark questions: X does nothing while
// deleting, A nothing while copying.
bool slot_cancel_held() {
    return pad_button(PAD_BUTTON_B) || pad_button(PAD_BUTTON_Y) || pad_button(PAD_BUTTON_R) ||
           pad_button(PAD_BUTTON_L);
}

const char* selected_bookmark() { return bookmark_file_name(menu_row + 1); }

bool answer_held() {
    // Covers every button and key that the questions below accept; a new answer has to be added
    // here too, or its press would reach the page.
    for (int b : {PAD_BUTTON_B, PAD_BUTTON_X, PAD_BUTTON_Y, PAD_BUTTON_A, PAD_BUTTON_R, PAD_BUTTON_L})
        if (pad_button(b)) return true;
    return key[KEY_Y] || key[KEY_N] || key[KEY_ESC];
}

// The press that answered a question is over before the page goes on, or the
// same press would act on the page as well: a B that cancels would start a
// game, a Y would leave the page, an X that copies would ask to delete.
void wait_until_answer_released() {
    for (;;) {
        poll_joystick();
        if (!answer_held()) return;
        rest(2);
    }
}

enum class CopyResult { Copied, NoFreeSlot, Failed };

// Into every slot whose file is not there, byte for byte: the game's own
// state is not touched.
CopyResult copy_into_free_slots(const char* from) {
    int copied = 0;
    bool failed = false;
    for (int slot = 1; slot <= BOOKMARK_SLOT_COUNT; ++slot) {
        const char* to = bookmark_file_name(slot);
        // Skips used slots, so no bookmark is overwritten and an existing source is not copied
        // onto itself.
        if (exists(to)) continue;
        if (copy_bookmark(from, to))
            ++copied;
        else
            failed = true;
    }
    // One failure outweighs any success: if slot 2 is written and slot 3 fails, the result is
    // `Failed` although slot 2 now holds a copy.
    if (failed) return CopyResult::Failed;
    return copied > 0 ? CopyResult::Copied : CopyResult::NoFreeSlot;
}

}  // namespace

void ask_save_options() {
    ask("Save This As Default? (A) to confirm");
    for (;;) {
        poll_joystick();
        // The Y key confirms, but the pad's Y button counts as neither answer; on the options page
        // that button means go back.
        if (key[KEY_Y] || pad_button(PAD_BUTTON_A)) {
            play_sfx(SFX_PROMPT_CHIME, ANSWER_SPEED);
            const bool saved = save_options() != 0;
            show_menu_text(saved ? "Default Settings Saved." : "Default Settings NOT Saved.", 160, REPLY_Y,
                           REPLY_COLOUR);
            rest(1000);
            break;
        }
        if (key[KEY_N] || pad_button(PAD_BUTTON_L) || pad_button(PAD_BUTTON_R) || pad_button(PAD_BUTTON_X) ||
            pad_button(PAD_BUTTON_B)) {
            cancel();
            break;
        }
    }
    wait_until_answer_released();
    // Reached after either answer, so declining to save still applies the chosen mode. An
    // unchanged mode is not set again.
    if (menu_screen_mode != screen_mode) {
        screen_mode = menu_screen_mode;
        set_screen_mode();
    }
}

void ask_delete_bookmark() {
    ask("Delete This Bookmark? (A) to confirm");
    for (;;) {
        poll_joystick();
        if (pad_button(PAD_BUTTON_A)) {
            play_sfx(SFX_PUNCH_SWING, DELETE_SPEED);
            const char* name = selected_bookmark();
            if (name) delete_file(name);
            // Success is judged by the file being gone, not by what the delete call reports.
            const bool gone = name && !exists(name);
            show_menu_text(gone ? "Bookmark Deleted." : "Delete failed.", QUESTION_X, REPLY_Y, REPLY_COLOUR);
            rest(1000);
            break;
        }
        if (slot_cancel_held()) {
            cancel();
            break;
        }
    }
    wait_until_answer_released();
}

void ask_copy_bookmark() {
    ask("Copy This Bookmark? (X) to confirm");
    for (;;) {
        poll_joystick();
        if (pad_button(PAD_BUTTON_X)) {
            play_sfx(SFX_PUNCH_SWING, DELETE_SPEED);
            const char* from = selected_bookmark();
            // A row without a file name has nothing to copy and is reported as a failure.
            const CopyResult r = from ? copy_into_free_slots(from) : CopyResult::Failed;
            const char* reply = r == CopyResult::Copied       ? "Bookmark Copied To Nearest Free Slot(s)."
                                : r == CopyResult::NoFreeSlot ? "No free slot: nothing copied."
                                                              : "Copy failed.";
            show_menu_text(reply, QUESTION_X, REPLY_Y, REPLY_COLOUR);
            rest(1600);
            break;
        }
        if (slot_cancel_held()) {
            cancel();
            break;
        }
    }
    wait_until_answer_released();
}
