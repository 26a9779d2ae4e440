/*
 * Holds a run to a number of frames and gets it out of waits, through link-time wrappers round the
 * pause, polling and fade functions. start_frame_limits sets the limit and clears both counters;
 * after that the pause wrapper counts frames, while rest and poll_joystick count looks, which lead
 * to pressed answers.
 */
#include "frame_limits.h"

#include <allegro.h>

#include "game/world/game_state.h"
#include "platform/headless/headless_system.h"

namespace {

int frame_limit = 0;
int frames = 0;
long looks = 0;  // pauses and polls since start_frame_limits

// A wait that has paused or polled this often is waiting for an answer.
constexpr long LOOKS_BEFORE_ANSWERING = 4000;
constexpr long LOOKS_PER_ANSWER = 40;
constexpr const char* ANSWERS[] = {"B", "Y", "A", "X", "START", "KEY_N", "KEY_ENTER", "KEY_ESC"};
constexpr const char* EVERY_INPUT[] = {"B",     "X",      "Y",     "A",     "R",      "L",     "SELECT",
                                       "START", "UP",     "DOWN",  "LEFT",  "RIGHT",  "KEY_Y", "KEY_N",
                                       "KEY_ENTER", "KEY_ESC", "KEY_SPACE"};

void press_answers() {
    const long step = (looks - LOOKS_BEFORE_ANSWERING) / LOOKS_PER_ANSWER;
    const auto count = static_cast<long>(sizeof ANSWERS / sizeof ANSWERS[0]);
    // Two steps share one answer. Look 4040 is step 1, which only releases; look 4080 is step 2,
    // which presses ANSWERS[1], Y; step 16 wraps round to B.
    const long answer = step / 2 % count;
    // Each answer is held for a while, then everything is let go.
    release_every_input();
    if (step % 2 == 0) headless_set_input(ANSWERS[answer], true);
}

void look() {
    if (++looks > LOOKS_BEFORE_ANSWERING && (looks - LOOKS_BEFORE_ANSWERING) % LOOKS_PER_ANSWER == 0) press_answers();
}

}  // namespace

void start_frame_limits(int limit) {
    frame_limit = limit;
    frames = 0;
    looks = 0;
}

int frames_played() { return frames; }

void release_every_input() {
    for (const char* in : EVERY_INPUT) headless_set_input(in, false);
}

extern "C" {

void __real__Z20pause_for_game_speedv();

void __wrap__Z20pause_for_game_speedv() {
    __real__Z20pause_for_game_speedv();
    // Only a running stage becomes a quit, so an ending already set is kept. With a limit of 6,
    // the sixth call quits.
    if (++frames >= frame_limit && stage_state == STAGE_RUNNING) stage_state = STAGE_QUIT;
}

void __wrap_rest(unsigned int) { look(); }

int __real_poll_joystick();

int __wrap_poll_joystick() {
    const int result = __real_poll_joystick();
    look();
    return result;
}

void __wrap__Z22wait_while_sfx_playingi(int) {}

void __wrap_fade_in(const RGB* palette, int) { set_palette(palette); }
void __wrap_fade_out(int) { set_palette(black_palette); }

}  // extern "C"
