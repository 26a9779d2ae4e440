#pragma once
// The clock of a scripted run (the headless platform and the simulated
// handheld). The run's time passes only while the program waits: in a rest,
// for the retrace, in a fade or a video waiting for its timer, or in a busy
// wait that polls; never by the wall clock. The library's timer runs on it
// (its callbacks and the retrace counter) and so does the silent mixer, one
// sample frame at a time, so that a run shows the same frames at any speed,
// in any build and on any machine, and costs only its work.
//
// Polls that wait for nothing (the pad, a voice's position, a yield of the
// time slice) count: a run of them without a wait between is a busy wait,
// and the clock moves on by a millisecond, so that no such wait spins for
// ever while a frame's handful of polls costs nothing.

#include <allegro.h>

// Starts the run's time at 0 and puts the fades on it; stop gives the
// fades back to the wall clock.
void start_run_clock();
void stop_run_clock();

// The run's time since start_run_clock.
long long run_clock_us();
long run_clock_ms();

// The timer driver of a run: it has no thread; its rests pass the run's time
// in short slices, each a look of the scripted run.
TIMER_DRIVER* run_clock_timer();

// The program waits for the next retrace.
void wait_for_run_retrace();

// The program looked at its input or at a voice without waiting.
void note_run_poll();

// The program gave up its time slice (rest(0)): on the run's clock there is
// nothing else to run, so it is a poll.
void yield_run_time_slice();
