#include "platform/desktop/keyboard_pad.h"

#include "platform/common/pad.h"

// The face buttons sit on the keys that keyboard mode uses for the same
// actions by default (fire A, jump Z, weapon switch S, run X), so both modes
// play alike; Enter confirms as B does everywhere.
const PadKeys KEYBOARD_PAD_BUTTON_KEYS[PAD_BUTTON_COUNT] = {
    {{KEY_X, KEY_ENTER}},       // B
    {{KEY_Z, 0}},               // X
    {{KEY_S, 0}},               // Y
    {{KEY_A, 0}},               // A
    {{KEY_W, 0}},               // R
    {{KEY_Q, 0}},               // L
    {{KEY_TAB, 0}},             // Select
    {{KEY_BACKSPACE, 0}},       // Start
    {{KEY_PGDN, 0}},            // volume down
    {{KEY_PGUP, 0}},            // volume up
    {{KEY_INSERT, 0}},          // click
};

const PadKeys KEYBOARD_PAD_DIRECTION_KEYS[PAD_DIRECTION_COUNT] = {
    {{KEY_UP, 0}}, {{KEY_DOWN, 0}}, {{KEY_LEFT, 0}}, {{KEY_RIGHT, 0}}};

namespace {

bool held(const PadKeys& k) {
    for (int code : k.keys)
        if (code > 0 && key[code]) return true;
    return false;
}

int pad_init() {
    if (!keyboard_driver) return -1;  // it reads the keyboard, so that must be there
    describe_pad();
    return 0;
}

void pad_exit() {}

int pad_poll() {
    PadState s{};
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) s.buttons[b] = held(KEYBOARD_PAD_BUTTON_KEYS[b]);
    // Pressing the handheld's stick in also pushes it all four ways; the
    // two-player options menu is opened that way.
    const bool click = s.buttons[PAD_BUTTON_CLICK];
    for (int d = 0; d < PAD_DIRECTION_COUNT; ++d) s.directions[d] = click || held(KEYBOARD_PAD_DIRECTION_KEYS[d]);
    publish_pad_state(s);
    return 0;
}

}  // namespace

JOYSTICK_DRIVER keyboard_pad_driver = {
    JOY_TYPE_KEYBOARD_PAD, "", "", "Keyboard pad", pad_init, pad_exit, pad_poll,
    nullptr, nullptr, nullptr, nullptr,
};
