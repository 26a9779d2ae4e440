#pragma once
// On a desktop without a gamepad the keyboard stands in for the handheld's
// pad: joy[0] with the handheld's button numbering, the stick on the arrows.

#include <allegro.h>

inline constexpr int JOY_TYPE_KEYBOARD_PAD = AL_ID('K', 'P', 'A', 'D');

extern JOYSTICK_DRIVER keyboard_pad_driver;

// The keys of each pad button (two at most, 0 for none), in button order.
struct PadKeys {
    int keys[2];
};
extern const PadKeys KEYBOARD_PAD_BUTTON_KEYS[];
extern const PadKeys KEYBOARD_PAD_DIRECTION_KEYS[];
