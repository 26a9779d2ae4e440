#include "frame_limits.h"

#include <allegro.h>

#include "game/world/game_state.h"
#include "platform/headless/headless_system.h"

namespace {

int frame_limit = 0;
int frames = 0;
long pauses = 0;

// A wait that has paused this often is waiting for an answer.
constexpr long PAUSES_BEFORE_ANSWERING = 4000;
constexpr long PAUSES_PER_ANSWER = 40;
constexpr const char* ANSWERS[] = {"B", "Y", "A", "X", "START", "KEY_N", "KEY_ENTER", "KEY_ESC"};
constexpr const char* EVERY_INPUT[] = {"B",     "X",      "Y",     "A",     "R",      "L",     "SELECT",
                                       "START", "UP",     "DOWN",  "LEFT",  "RIGHT",  "KEY_Y", "KEY_N",
                                       "KEY_ENTER", "KEY_ESC", "KEY_SPACE"};

void press_answers() {
    const long step = (pauses - PAUSES_BEFORE_ANSWERING) / PAUSES_PER_ANSWER;
    const auto count = static_cast<long>(sizeof ANSWERS / sizeof ANSWERS[0]);
    const long answer = step / 2 % count;
    // Each answer is held for a while, then everything is let go.
    release_every_input();
    if (step % 2 == 0) headless_set_input(ANSWERS[answer], true);
}

}  // namespace

void start_frame_limits(int limit) {
    frame_limit = limit;
    frames = 0;
    pauses = 0;
}

int frames_played() { return frames; }

void release_every_input() {
    for (const char* in : EVERY_INPUT) headless_set_input(in, false);
}

extern "C" {

void __real__Z28poll_volume_buttons_and_showv();

void __wrap__Z28poll_volume_buttons_and_showv() {
    __real__Z28poll_volume_buttons_and_showv();
    if (++frames >= frame_limit && stage_state == STAGE_RUNNING) stage_state = STAGE_QUIT;
}

void __wrap_rest(unsigned int) {
    if (++pauses > PAUSES_BEFORE_ANSWERING && (pauses - PAUSES_BEFORE_ANSWERING) % PAUSES_PER_ANSWER == 0)
        press_answers();
}

void __wrap_fade_in(const RGB* palette, int) { set_palette(palette); }
void __wrap_fade_out(int) { set_palette(black_palette); }

}  // extern "C"
