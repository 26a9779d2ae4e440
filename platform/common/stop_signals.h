#pragma once
// Ending a program cleanly when the system asks it to: SIGINT (Ctrl+C),
// SIGTERM (kill, and the handheld's own shut-down) and SIGHUP (its terminal
// went away). The handler only notes the signal. The program ends at the
// next moment it waits or looks at the outside world (each system's rests,
// yields, retrace waits, palette loads and input polls, and the few waits of
// the programs that look at none of them, call end_if_stop_signalled), on
// the thread that took the signals: the library is shut down as at a normal
// end (sound stopped, the handheld's console and display given back, the
// desktop's keyboard and window released) and the process exits with status
// 128 + the signal's number. A signal never ends it inside a held section,
// so a saved file is always replaced whole or not at all.
//
// SDL 1.2 puts handlers of its own on SIGINT and SIGTERM at SDL_Init unless
// one is there already, and Allegro's X11 system puts its own there at
// allegro_init whatever was there. Hence two steps around the libraries'
// start:

#include <csignal>

inline constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// First thing in main: the handlers are installed and the signals held back
// on this thread, and so on every thread the libraries start from here on;
// a signal that comes meanwhile waits. A signal the program was started
// with ignored (nohup) stays ignored.
void hold_stop_signals_until_started();

// Once the libraries have started: the handlers again, over whatever the
// libraries installed, and the signals let through to this thread, the one
// that ends the program. One that came meanwhile is taken at once.
void take_stop_signals();

// The first signal that asked the program to end; 0 while none has.
int stop_signal();

// Ends the program when a signal has asked it to, on the thread that took
// the signals and outside any held section: allegro_exit(), then
// exit(128 + signal), whose exit handlers close the rest (SDL). Otherwise it
// returns at once.
void end_if_stop_signalled();

// A section that a stop signal must not cut (a saved file being replaced, a
// display mode being set): while one is open the signals wait on this
// thread and end_if_stop_signalled does not end the program; they are taken
// when the last one closes. Sections nest.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;
};
