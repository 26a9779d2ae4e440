#pragma once
// The handheld's pad as the game sees it in `joy[0]`: the button numbering
// of the handheld's joystick driver, shared by every joystick driver of ours
// (the handheld's own, the keyboard pad of the desktop, the scripted pad of
// the headless platform).

#include <allegro.h>

inline constexpr int PAD_BUTTON_B = 0;
inline constexpr int PAD_BUTTON_X = 1;
inline constexpr int PAD_BUTTON_Y = 2;
inline constexpr int PAD_BUTTON_A = 3;
inline constexpr int PAD_BUTTON_R = 4;
inline constexpr int PAD_BUTTON_L = 5;
inline constexpr int PAD_BUTTON_SELECT = 6;
inline constexpr int PAD_BUTTON_START = 7;
inline constexpr int PAD_BUTTON_VOLUME_DOWN = 8;
inline constexpr int PAD_BUTTON_VOLUME_UP = 9;
inline constexpr int PAD_BUTTON_CLICK = 10;
inline constexpr int PAD_BUTTON_COUNT = 11;

// Stick directions, each a digital flag.
inline constexpr int PAD_UP = 0;
inline constexpr int PAD_DOWN = 1;
inline constexpr int PAD_LEFT = 2;
inline constexpr int PAD_RIGHT = 3;
inline constexpr int PAD_DIRECTION_COUNT = 4;

struct PadState {
    bool buttons[PAD_BUTTON_COUNT];
    bool directions[PAD_DIRECTION_COUNT];
};

// Describes the pad in joy[0] (one joystick, one digital stick, 11 buttons).
void describe_pad();

// Copies a pad state into joy[0]. A change of a volume button is passed on to
// the volume hook, as the handheld reports those buttons twice.
void publish_pad_state(const PadState& state);

// The game receives the volume buttons as SDL joystick events; on machines
// where they come from elsewhere this hook hands them over. Pressed is 1 on
// press and 0 on release.
using VolumeButtonHook = void (*)(int button, int pressed);
void set_volume_button_hook(VolumeButtonHook hook);
