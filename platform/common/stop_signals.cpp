#include "platform/common/stop_signals.h"

#include <allegro.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>

namespace {

// Set by the handler (the one thing a handler may safely touch), read by
// the thread that takes the signals.
volatile std::sig_atomic_t received = 0;

// The rest belongs to the thread that takes the signals.
bool taken = false;
pthread_t taking_thread;
int held_sections = 0;
sigset_t mask_outside_sections;
bool ignored[NSIG] = {};  // ignored when the program started

// The handler holds the other stop signals back while it runs, so the
// first signal is the one kept.
void note_stop_signal(int signal) {
    if (received == 0) received = signal;
}

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : STOP_SIGNALS) sigaddset(&set, s);
    return set;
}

void install_handlers() {
    struct sigaction action {};
    action.sa_handler = note_stop_signal;
    action.sa_mask = stop_set();
    action.sa_flags = SA_RESTART;  // a read or write under way goes on
    for (int s : STOP_SIGNALS)
        if (!ignored[s]) sigaction(s, &action, nullptr);
}

}  // namespace

void hold_stop_signals_until_started() {
    for (int s : STOP_SIGNALS) {
        struct sigaction was {};
        ignored[s] = sigaction(s, nullptr, &was) == 0 && was.sa_handler == SIG_IGN;
    }
    install_handlers();
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void take_stop_signals() {
    install_handlers();
    taken = true;
    taking_thread = pthread_self();
    if (held_sections > 0) {
        // Let through once the last section closes.
        for (int s : STOP_SIGNALS) sigdelset(&mask_outside_sections, s);
        return;
    }
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int stop_signal() { return received; }

void end_if_stop_signalled() {
    const int signal = received;
    if (signal == 0 || !taken || held_sections > 0 || !pthread_equal(pthread_self(), taking_thread)) return;
    // The library's own shut-down rests and sets the palette too.
    static bool ending = false;
    if (ending) return;
    ending = true;
    allegro_exit();
    std::exit(128 + signal);
}

StopSignalsHeld::StopSignalsHeld() {
    if (held_sections++ > 0) return;
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_BLOCK, &set, &mask_outside_sections);
}

StopSignalsHeld::~StopSignalsHeld() {
    if (--held_sections > 0) return;
    pthread_sigmask(SIG_SETMASK, &mask_outside_sections, nullptr);
}
