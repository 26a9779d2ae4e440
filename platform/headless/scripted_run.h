#pragma once
// A program run without a display: the input script and the record of what
// the screen showed and which samples started. The headless platform and the
// simulated handheld share it; each says where its screen is and how the
// script's buttons reach the program.
//
// From the environment: QX_HEADLESS_SCRIPT names the input script (see
// headless_script.h); with QX_HEADLESS_OUT set the run writes there its log
// (headless.log) and one picture per screen content (frame_NNNN.bmp, unless
// QX_HEADLESS_IMAGES is 0).
//
// The log, one line per event, each after the milliseconds since start-up:
//   start / exit
//   mode WxH virtual VWxVH                the screen was set up
//   frame N segment S screen H palette P light L
//                                         the screen or its palette changed
//   segment S from MS screen H light L file F
//                                         a screen content ended; F its picture
//   voice N length FRAMES freq HZ         a sample started
//   input KIND CODE down|up               the script pressed or released
//   dump FILE / mark TEXT                 the script's own steps
// and lines of the system's own (the simulated handheld's display and blitter).

#include <allegro.h>

#include <string>

#include "platform/common/pad.h"

// What the display shows now: 8 bits per pixel, 6-bit palette components.
struct RunScreen {
    const unsigned char* pixels = nullptr;  // row 0
    int w = 0, h = 0, pitch = 0;
    const RGB* palette = nullptr;           // 256 entries
};
// Fills `screen` and answers true while something is shown.
using RunScreenSource = bool (*)(RunScreen& screen);

// Starts the run from the environment; false (with a message on stderr)
// when the script cannot be read or has a bad line.
bool start_scripted_run(RunScreenSource source);
void stop_scripted_run();

// Every look of the program at its input or its clock, and every drawing
// call about to cover the screen, comes here: what was shown until then is
// recorded and the script moves on as far as it can.
void observe_scripted_run();
// The screen mode ends: what it showed is closed and no longer watched.
void end_scripted_screen();

// The pad's buttons and stick as the script holds them.
const PadState& scripted_pad();

void log_scripted_run(const std::string& text);

// The timer of a scripted run: Allegro's pthread timer, with its rests cut
// into short observed slices.
TIMER_DRIVER* scripted_run_timer();

// For tests that drive a run inside their own process (see headless_system.h).
bool replace_run_script(const char* script_text);
bool set_run_input(const char* input_name, bool down);
long run_screen_changes();
long run_voices_started();
