/*
 * Lets the program delay virtual-terminal switches while it draws. On the handheld the kernel asks
 * for a switch by signal; with no hold the handler agrees at once, otherwise it notes the request,
 * and the release that brings the depth to 0 lets it through. The simulated console runs the same
 * handler and counting, but keeps records instead of calling the kernel. depth and switch_pending
 * are shared between the handlers and normal code.
 */
#include "platform/handheld/console_switching.h"

#include <fcntl.h>
#include <linux/vt.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

#include "platform/common/chip_registers.h"

namespace {

// The kernel asks us to let go of the terminal with one signal and tells us
// that we have it back with the other.
constexpr int RELEASE_SIGNAL = SIGUSR1;
constexpr int ACQUIRE_SIGNAL = SIGUSR2;

int tty = -1;
vt_mode kernel_mode{};
struct sigaction old_release_action {};
struct sigaction old_acquire_action {};

// Touched by the signal handlers, so atomic at the signal's level.
volatile sig_atomic_t depth = 0;
volatile sig_atomic_t switch_pending = 0;

SimulatedConsole simulated{};

// The kernel waits for this answer; the argument 1 allows the switch.
void let_switch_happen() {
    if (chip_is_real()) {
        if (tty >= 0) ioctl(tty, VT_RELDISP, 1);
    } else {
        ++simulated.switches_done;
    }
}

void on_release_request(int) {
    if (depth > 0)
        switch_pending = 1;
    else
        let_switch_happen();
}

// In process mode the kernel expects the return of the terminal to be acknowledged.
void on_acquired(int) {
    if (tty >= 0) ioctl(tty, VT_RELDISP, VT_ACKACQ);
}

bool open_real_console() {
    const int fd = open("/dev/tty", O_RDWR);
    if (fd < 0) return false;
    vt_mode mode{};
    if (ioctl(fd, VT_GETMODE, &mode) != 0) {  // not a virtual terminal
        close(fd);
        return false;
    }
    // Kept unchanged for close_console to put back.
    kernel_mode = mode;
    tty = fd;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = on_release_request;
    // Both handlers stand before VT_PROCESS is set, because an unhandled SIGUSR1 or SIGUSR2 ends
    // the process by default.
    sigaction(RELEASE_SIGNAL, &action, &old_release_action);
    action.sa_handler = on_acquired;
    sigaction(ACQUIRE_SIGNAL, &action, &old_acquire_action);
    mode.mode = VT_PROCESS;
    mode.relsig = RELEASE_SIGNAL;
    mode.acqsig = ACQUIRE_SIGNAL;
    if (ioctl(tty, VT_SETMODE, &mode) != 0) {
        sigaction(RELEASE_SIGNAL, &old_release_action, nullptr);
        sigaction(ACQUIRE_SIGNAL, &old_acquire_action, nullptr);
        close(tty);
        tty = -1;
        return false;
    }
    return true;
}

}  // namespace

bool open_console() {
    depth = 0;
    switch_pending = 0;
    if (chip_is_real()) return tty >= 0 || open_real_console();
    simulated = SimulatedConsole{};
    simulated.open = true;
    return true;
}

void close_console() {
    while (depth > 0) release_console_switch();
    if (chip_is_real()) {
        if (tty < 0) return;
        // The kernel's mode comes back before the old signal actions, so that no switch request
        // arrives with our handler gone.
        ioctl(tty, VT_SETMODE, &kernel_mode);
        sigaction(RELEASE_SIGNAL, &old_release_action, nullptr);
        sigaction(ACQUIRE_SIGNAL, &old_acquire_action, nullptr);
        close(tty);
        tty = -1;
        return;
    }
    simulated.open = false;
}

void hold_console_switch() {
    // The handlers read depth but do not change it, so a signal in the middle of this update
    // cannot lose a hold.
    depth = depth + 1;
    if (!chip_is_real()) {
        ++simulated.holds;
        simulated.depth = depth;
    }
}

// A release without a hold is ignored, so depth never goes below 0. With two holds and a request
// in between, the first release leaves depth 1 and the second lets the switch go.
void release_console_switch() {
    if (depth <= 0) return;
    depth = depth - 1;
    if (!chip_is_real()) {
        ++simulated.releases;
        simulated.depth = depth;
    }
    // A switch asked for while held goes through once the last hold ends.
    if (depth == 0 && switch_pending) {
        switch_pending = 0;
        let_switch_happen();
    }
}

void acquire_gp2x_screen(BITMAP*) { hold_console_switch(); }
void release_gp2x_screen(BITMAP*) { release_console_switch(); }

SimulatedConsole simulated_console() { return simulated; }

// Requests are remembered as a flag, not a number: two made during one hold count as two deferred
// but lead to one switch.
void request_simulated_console_switch() {
    if (chip_is_real() || !simulated.open) return;
    if (depth > 0) ++simulated.switches_deferred;
    on_release_request(0);
}
