#pragma once
// The desktop platform: Allegro's own X11 system, with our driver choices.
// The game runs in a window (a full-screen request fails, and the program
// falls back to a window); a real joystick comes first, then the keyboard
// pad; sound goes to the sound card or, without one, to the silent mixer.

#include <allegro.h>

#include "platform/common/system_services.h"

inline constexpr int SYSTEM_DESKTOP = AL_ID('D', 'E', 'S', 'K');

extern SYSTEM_DRIVER desktop_system_driver;
extern const SystemServices desktop_services;
