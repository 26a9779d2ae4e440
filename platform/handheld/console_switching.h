#pragma once
// The Linux console the handheld's programs draw over. While the screen is
// acquired a switch to another virtual terminal waits until it is released,
// so nothing else takes the display in the middle of a drawing. On the
// handheld this is the kernel's virtual-terminal interface; elsewhere a
// simulated console stands in and records what was held and released.

#include <allegro.h>

// Takes over the console's switching; false when there is no virtual
// terminal to take (switching is then never held).
bool open_console();
// Gives switching back to the kernel, releasing any hold first.
void close_console();

// Holds may nest; switching waits until the last one is released, and a
// switch asked for meanwhile happens then.
void hold_console_switch();
void release_console_switch();

// The screen's acquire and release routines: they hold console switching.
void acquire_gp2x_screen(BITMAP* bitmap);
void release_gp2x_screen(BITMAP* bitmap);

// What the simulated console has seen.
struct SimulatedConsole {
    bool open;
    int depth;              // holds not yet released
    int holds, releases;    // since the console was opened
    int switches_deferred;  // switches asked for while held
    int switches_done;      // switches let through
};
SimulatedConsole simulated_console();
// A user asks for another terminal (the simulated console's key press).
void request_simulated_console_switch();
