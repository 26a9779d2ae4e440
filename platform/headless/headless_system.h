#pragma once
// The headless platform: an Allegro system driver for machines without a
// display (tests, CI, benchmarks). The screen lives in memory, the keyboard
// and pad follow a script, Allegro's pthread timer keeps time and the silent
// mixer plays the sound. It runs the real program's code.
//
// It is chosen at start-up when QX_HEADLESS is set. QX_HEADLESS_SCRIPT names
// an input script (see headless_script.h); with QX_HEADLESS_OUT set it writes
// there a log of what the screen showed and which samples started
// (headless.log) and one picture per screen content (frame_NNNN.bmp, unless
// QX_HEADLESS_IMAGES is 0). With QX_HEADLESS_RECORD set to 0 the screen is
// not watched for changes at all (no frame lines, no pictures, "frames"
// steps never end): runs that only dump what they check go faster.

#include <allegro.h>

inline constexpr int SYSTEM_HEADLESS = AL_ID('H', 'D', 'L', 'S');

extern SYSTEM_DRIVER headless_system_driver;

// SDL starts before Allegro chooses a platform; on the headless one SDL must
// take its dummy drivers too, or it looks for a terminal to draw on. Call it
// before SDL_Init.
void prepare_sdl_for_platform();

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

// For tools that follow a run inside their process: called after every
// whole picture copied to the screen, and at every mark of the script (and
// with "end CODE WHY" when a step ends the run).
struct HeadlessHooks {
    void (*present)(long presents) = nullptr;
    void (*mark)(const char* text) = nullptr;
};
void headless_set_hooks(const HeadlessHooks& hooks);
