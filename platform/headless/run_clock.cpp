#include "platform/headless/run_clock.h"

#include <allegro/internal/aintern.h>

#include <algorithm>

#include "platform/common/silent_sound.h"
#include "platform/common/stop_signals.h"
#include "platform/headless/scripted_run.h"

namespace {

constexpr int TIMERDRV_RUN_CLOCK = AL_ID('R', 'C', 'L', 'K');
constexpr long long US_PER_SECOND = 1000000;
constexpr long long US_PER_MS = 1000;
// The longest step between two calls of the timer's handler: its callbacks
// come at most this late.
constexpr long long STEP_US = 1000;
// The steps of a wait for the retrace: it ends at most this long after the
// retrace counter moved.
constexpr long long RETRACE_STEP_US = 100;
// A rest is cut into slices, each begun with a look of the scripted run.
constexpr long long REST_SLICE_US = 4000;
// Polls without a wait that make a busy wait, and what it then waits.
constexpr int BUSY_POLLS = 256;
constexpr long long BUSY_WAIT_US = 1000;
// The retrace counter's own rate, for a wait before the timer is installed.
constexpr long long RETRACE_US = US_PER_SECOND / 70;

struct Clock {
    bool running = false;
    long long now_us = 0;
    int polls = 0;       // since the clock last moved
    bool moving = false;  // inside a step: what it calls may poll again
};
Clock clock_state;
TIMER_DRIVER run_timer;

// The library's timer units at `us` microseconds: each step hands the
// handler the units between its ends, so that none is lost to rounding.
long long timer_units(long long us) { return us * TIMERS_PER_SECOND / US_PER_SECOND; }

bool timer_on_clock() { return _timer_installed && timer_driver == &run_timer; }

void step_to(long long us) {
    const long long from = timer_units(clock_state.now_us);
    clock_state.now_us = us;
    const long long units = timer_units(us) - from;
    if (units > 0 && timer_on_clock()) _handle_timer_tick(static_cast<int>(units));
    mix_silent_sound_due();
}

// The program waited until `until`: the time passes in steps.
void pass_until(long long until) {
    clock_state.moving = true;
    while (clock_state.now_us < until) step_to(std::min(until, clock_state.now_us + STEP_US));
    clock_state.moving = false;
    clock_state.polls = 0;
}

void clock_rest(unsigned int ms, void (*callback)()) {
    const long long until = clock_state.now_us + static_cast<long long>(ms) * US_PER_MS;
    do {
        end_if_stop_signalled();
        observe_scripted_run();
        if (callback) callback();
        pass_until(std::min(until, clock_state.now_us + REST_SLICE_US));
    } while (clock_state.now_us < until);
}

int clock_timer_init() { return 0; }
void clock_timer_exit() {}

}  // namespace

void start_run_clock() {
    clock_state = Clock{};
    clock_state.running = true;
    drive_silent_mixer_by(run_clock_us);
    set_voice_poll_hook(note_run_poll);
}

void stop_run_clock() {
    clock_state.running = false;
    drive_silent_mixer_by(nullptr);
    set_voice_poll_hook(nullptr);
}

long long run_clock_us() { return clock_state.now_us; }
long run_clock_ms() { return static_cast<long>(clock_state.now_us / US_PER_MS); }

TIMER_DRIVER* run_clock_timer() {
    run_timer = TIMER_DRIVER{};
    run_timer.id = TIMERDRV_RUN_CLOCK;
    run_timer.name = run_timer.desc = "";
    run_timer.ascii_name = "Run clock";
    run_timer.init = clock_timer_init;
    run_timer.exit = clock_timer_exit;
    run_timer.rest = clock_rest;
    return &run_timer;
}

void wait_for_run_retrace() {
    if (clock_state.moving) return;
    if (!timer_on_clock()) {
        pass_until(clock_state.now_us + RETRACE_US);
        return;
    }
    const int seen = retrace_count;
    clock_state.moving = true;
    while (retrace_count == seen) step_to(clock_state.now_us + RETRACE_STEP_US);
    clock_state.moving = false;
    clock_state.polls = 0;
}

void note_run_poll() {
    if (!clock_state.running || clock_state.moving) return;
    if (++clock_state.polls < BUSY_POLLS) return;
    clock_state.polls = 0;
    observe_scripted_run();
    pass_until(clock_state.now_us + BUSY_WAIT_US);
}

void yield_run_time_slice() { note_run_poll(); }

// ---- fades ------------------------------------------------------------------

// The library's fade waits for the retrace counter in a loop that only reads
// it, which a clock moved by waits would never end. This is the library's
// fade with that loop made a wait for the retrace on the run's clock; off
// it, the loop is the library's own.
extern "C" void fade_from_range(const RGB* source, const RGB* dest, int speed, int from, int to) {
    PALETTE temp;
    std::copy(source, source + PAL_SIZE, temp);
    if (_timer_installed) {
        const int start = retrace_count;
        int last = -1;
        int c = 0;
        while ((c = (retrace_count - start) * speed / 2) < 64) {
            if (c != last) {
                fade_interpolate(source, dest, temp, c, from, to);
                set_palette_range(temp, from, to, TRUE);
                last = c;
            } else if (clock_state.running) {
                wait_for_run_retrace();
            }
        }
    } else {
        for (int c = 0; c < 64; c += speed) {
            fade_interpolate(source, dest, temp, c, from, to);
            set_palette_range(temp, from, to, TRUE);
            set_palette_range(temp, from, to, TRUE);
        }
    }
    set_palette_range(dest, from, to, TRUE);
}
