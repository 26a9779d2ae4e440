#pragma once
// The headless platform: an Allegro system driver for machines without a
// display (tests, CI, benchmarks). The screen lives in memory, the keyboard
// and pad follow a script, the run's own clock keeps time (run_clock.h) and
// the silent mixer plays the sound by it. It runs the real program's code.
//
// It is chosen at start-up when QX_HEADLESS is set; the script, the log and
// the pictures are those of a scripted run (see scripted_run.h). With
// QX_HEADLESS_HOLD_SAVES=1 every saved file, once written and before it
// replaces the old one, waits there for a stop signal (at most 20 seconds,
// on the wall clock: a test's own stop in the middle of a save), logging
// "save NAME held" and then "save NAME goes on".

#include <allegro.h>

#include "platform/common/system_choice.h"
#include "platform/headless/scripted_run.h"

inline constexpr int SYSTEM_HEADLESS = AL_ID('H', 'D', 'L', 'S');

extern SYSTEM_DRIVER headless_system_driver;

// For tests that run the headless platform inside their own process: replace
// the script (false with a message on a bad line), or hold and release an
// input ("B", "UP", "KEY_ENTER" ...; false for an unknown name). Keys change
// at once; the pad shows its buttons and stick at the next poll_joystick.
bool headless_run_script(const char* script_text);
bool headless_set_input(const char* input_name, bool down);
// Screen changes recorded and samples started so far.
long headless_screen_changes();
long headless_voices_started();
// Whole pictures copied to the screen so far (one per frame of play).
long headless_presents();
// See HeadlessHooks in scripted_run.h.
void headless_set_hooks(const HeadlessHooks& hooks);
