#include "game/flow/control_remap.h"

#include <allegro.h>

#include <initializer_list>

#include "game/flow/main_menu.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"

// The table follows Allegro's key codes.
static_assert(KEY_A == 1 && KEY_0 == 27 && KEY_0_PAD == 37 && KEY_F1 == 47 && KEY_ESC == 59 && KEY_LEFT == 82 &&
              KEY_PRTSCR == 92 && KEY_COMMAND == 106 && KEY_LSHIFT == 115 && KEY_CAPSLOCK == 126 && KEY_MAX == 127);

namespace {

constexpr int BINDING_ROWS_GAMEPAD = 4;
constexpr int BINDING_ROWS_KEYS = 8;
constexpr int QUESTION_CHIME_SPEED = 600;

struct KeyRange {
    int first, last;
};

// Letters but J, K and P (the menu's mode keys and the debug key), digits,
// the keypad 5, F5 to F10, a few marks, the arrows and the modifiers.
constexpr KeyRange REMAPPABLE_KEYS[] = {
    {KEY_A, KEY_I},         {KEY_L, KEY_O},        {KEY_Q, KEY_9},       {KEY_5_PAD, KEY_5_PAD},
    {KEY_F5, KEY_F10},      {KEY_MINUS, KEY_BACKSPACE}, {KEY_COLON, KEY_QUOTE}, {KEY_COMMA, KEY_SLASH},
    {KEY_LEFT, KEY_DOWN},   {KEY_ASTERISK, KEY_PLUS_PAD}, {KEY_PRTSCR, KEY_PRTSCR}, {KEY_LSHIFT, KEY_ALTGR},
};

}  // namespace

const char* button_name(int button) {
    return button >= 0 && button < BUTTON_NAME_COUNT ? button_names[button] : "?";
}

const char* key_name(int code) { return code >= 0 && code < KEY_NAME_COUNT ? key_names[code] : "?"; }

bool is_remappable_key(int code) {
    for (const KeyRange& r : REMAPPABLE_KEYS)
        if (code >= r.first && code <= r.last) return true;
    return false;
}

void prompt_control_remap() {
    prompt_flag = 0;
    centre_text("Press new button or (L) to cancel...", 160, 161, 255, 0);
    show_back_buffer();
    rest(100);
    play_sfx(SFX_PROMPT_CHIME, QUESTION_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
    while (prompt_flag == 0) {
        if (joystick_input == 1)
            remap_joystick_button();
        else
            remap_keyboard_key();
    }
    prompt_flag = 0;
}

void remap_joystick_button() {
    poll_joystick();
    if (pad_button(PAD_BUTTON_L)) prompt_flag = 1;
    // The face buttons in this order; the last one held wins.
    for (int b : {PAD_BUTTON_B, PAD_BUTTON_X, PAD_BUTTON_Y, PAD_BUTTON_A}) {
        if (!pad_button(b)) continue;
        if (menu_row >= 0 && menu_row < BINDING_ROWS_GAMEPAD) button_bindings[menu_row] = b;
        prompt_flag = 1;
    }
}

void remap_keyboard_key() {
    clear_keybuf();
    // readkey() would wait too, but without a pause the wait would never sleep.
    while (!keypressed()) rest(1);
    const int code = readkey() >> 8;
    if (code == KEY_ESC) {
        prompt_flag = 1;
        return;
    }
    if (!is_remappable_key(code)) return;
    if (menu_row >= 0 && menu_row < BINDING_ROWS_KEYS) key_bindings[menu_row] = code;
    prompt_flag = 1;
}
