#pragma once
// What the programs ask of the system they run on, whichever it is: the
// hardware to prepare before the library starts, the way out at the end,
// the battery and the volume buttons. Each system's folder provides its
// services; the list of systems (platform/systems.cpp) hands each call to
// the system the program starts on.

// Before the library starts (both programs): nullptr once the system's
// hardware is ready, else a line that says why it is not.
const char* prepare_system_hardware();
// The programs' last step: the handheld replaces the program with its menu;
// elsewhere this returns and the program ends.
void leave_to_system_menu();

// The battery value, or -1 when the system has no battery it can read.
int read_battery_level();

// False where the pictures go nowhere but memory (the headless platform, the
// simulated handheld).
bool system_has_display();

// The volume buttons reach the game as joystick presses of SDL (the game's
// alone: the editor links none of this). A system whose volume buttons come
// through our own pad drivers has their presses handed to SDL as well.
inline constexpr int NO_VOLUME_PRESS = -1;
// Starts SDL (on its dummy drivers without a display) with the handheld's
// joystick; SDL is shut down at exit.
void start_volume_buttons();
// Takes at most one pending event: PAD_BUTTON_VOLUME_UP or
// PAD_BUTTON_VOLUME_DOWN (pad.h) for a volume press, NO_VOLUME_PRESS for
// anything else or nothing pending.
int take_volume_press();
// Drops every pending volume press unread: two-player play gives the volume
// buttons to the players, and their presses must not change the volume once
// the session is over.
void discard_volume_presses();

// What each system provides; a missing routine (all but has_display may be
// missing) means there is nothing of that kind on the system.
struct SystemServices {
    const char* (*prepare_hardware)();  // as prepare_system_hardware
    void (*leave_to_menu)();
    int (*read_battery_level)();
    bool (*has_display)();
};
