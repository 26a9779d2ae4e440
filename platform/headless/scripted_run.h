#pragma once
// A program run without a display: the input script and the record of what
// the screen showed and which samples started. The headless platform and the
// simulated handheld share it; each says where its screen is and how the
// script's buttons reach the program.
//
// From the environment: QX_HEADLESS_SCRIPT names the input script (see
// headless_script.h); with QX_HEADLESS_OUT set the run writes there its log
// (headless.log) and one picture per screen content (frame_NNNN.bmp, unless
// QX_HEADLESS_IMAGES is 0). With QX_HEADLESS_RECORD set to 0 the screen is
// not watched for changes at all (no frame lines, no pictures, "frames"
// steps never end): runs that only dump what they check go faster.
//
// The run keeps the time of its own clock (run_clock.h), never the wall
// clock's. The log, one line per event, each after the run's milliseconds
// since start-up:
//   start / exit
//   mode WxH virtual VWxVH                the screen was set up
//   frame N segment S screen H palette P light L looks K
//                                         the screen or its palette changed;
//                                         K counts the program's looks at its
//                                         input, rests and retraces so far
//   segment S from MS screen H light L file F
//                                         a screen content ended; F its picture
//   voice N length FRAMES freq HZ         a sample started
//   input KIND CODE down|up               the script pressed or released
//   dump FILE / mark TEXT                 the script's own steps
//   end CODE WHY                          a step ended the run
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
// A new screen: its lines are watched for whole pictures from now on.
void watch_scripted_screen(BITMAP* screen_bitmap);
// The screen mode ends: what it showed is closed and no longer watched.
void end_scripted_screen();

// The pad's buttons and stick as the script holds them.
const PadState& scripted_pad();

void log_scripted_run(const std::string& text);

// For tests that drive a run inside their own process (see headless_system.h).
bool replace_run_script(const char* script_text);
bool set_run_input(const char* input_name, bool down);
long run_screen_changes();
long run_voices_started();
// Whole pictures copied to the screen so far (one per frame of play).
long run_presents();

// For tools that follow a run inside their process: called after every
// whole picture copied to the screen, and at every mark of the script (and
// with "end CODE WHY" when a step ends the run).
struct HeadlessHooks {
    void (*present)(long presents) = nullptr;
    void (*mark)(const char* text) = nullptr;
};
void set_run_hooks(const HeadlessHooks& hooks);
