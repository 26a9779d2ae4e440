#include "platform/desktop/desktop_system.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <array>
#include <cstddef>
#include <utility>

#include "platform/common/chip_registers.h"
#include "platform/common/system_choice.h"
#include "platform/common/silent_sound.h"
#include "platform/common/stop_signals.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/keyboard_pad.h"
#include "platform/desktop/sound_messages.h"

namespace {

constexpr int MAX_LIST = 16;

_DRIVER_INFO gfx_list[MAX_LIST];
_DRIVER_INFO digi_list[MAX_LIST];
_DRIVER_INFO joystick_list[MAX_LIST];

// Copies the entries of a driver list that pass a test, leaving room for the
// terminating entry and for `reserve` more.
template <typename Keep>
int copy_list(const _DRIVER_INFO* from, _DRIVER_INFO* to, int reserve, Keep keep) {
    int n = 0;
    for (; from && from->driver && n < MAX_LIST - 1 - reserve; ++from)
        if (keep(*from)) to[n++] = *from;
    to[n] = {0, nullptr, 0};
    return n;
}

void append(_DRIVER_INFO* list, int& n, int id, void* driver) {
    list[n++] = {id, driver, TRUE};
    list[n] = {0, nullptr, 0};
}

_DRIVER_INFO timer_list[2];
TIMER_DRIVER paced_timer;
void (*timer_rest)(unsigned int, void (*)()) = nullptr;

_DRIVER_INFO* gfx_drivers() { return gfx_list; }
_DRIVER_INFO* digi_drivers() { return digi_list; }
_DRIVER_INFO* joystick_drivers() { return joystick_list; }
_DRIVER_INFO* timer_drivers() { return timer_list; }

// The joystick drivers offered, each with its poll paced: a program that
// polls its input after drawing gets the drawing shown first (some wait for
// a button without ever resting).
JOYSTICK_DRIVER paced_joysticks[MAX_LIST];
int (*joystick_poll[MAX_LIST])() = {};

template <size_t N>
int paced_poll() {
    end_if_stop_signalled();
    present_desktop_window();
    return joystick_poll[N]();
}

template <size_t... N>
constexpr auto make_paced_polls(std::index_sequence<N...>) {
    return std::array<int (*)(), sizeof...(N)>{paced_poll<N>...};
}
constexpr auto PACED_POLLS = make_paced_polls(std::make_index_sequence<MAX_LIST>{});

void pace_joystick_polls() {
    for (size_t k = 0; k < static_cast<size_t>(MAX_LIST) && joystick_list[k].driver; ++k) {
        paced_joysticks[k] = *static_cast<JOYSTICK_DRIVER*>(joystick_list[k].driver);
        if (!paced_joysticks[k].poll) continue;
        joystick_poll[k] = paced_joysticks[k].poll;
        paced_joysticks[k].poll = PACED_POLLS[k];
        joystick_list[k].driver = &paced_joysticks[k];
    }
}

// A program that rests (or gives up its time slice) after drawing a frame
// gets it shown on the next refresh first.
void paced_rest(unsigned int ms, void (*callback)()) {
    end_if_stop_signalled();
    present_desktop_window();
    timer_rest(ms, callback);
}

void paced_yield() {
    end_if_stop_signalled();
    present_desktop_window();
    system_xwin.yield_timeslice();
}

// The library's first timer with its rest paced, or the library's own list.
void list_timer_drivers() {
    const _DRIVER_INFO* from = system_xwin.timer_drivers ? system_xwin.timer_drivers() : _xwin_timer_driver_list;
    if (!from || !from->driver || !static_cast<TIMER_DRIVER*>(from->driver)->rest) return;
    paced_timer = *static_cast<TIMER_DRIVER*>(from->driver);
    timer_rest = paced_timer.rest;
    paced_timer.rest = paced_rest;
    timer_list[0] = {from->id, &paced_timer, TRUE};
    timer_list[1] = {0, nullptr, 0};
    desktop_system_driver.timer_drivers = timer_drivers;
}

int system_init() {
    // Not on the handheld, nor where a system without a display was asked for.
    if (chip_is_real() || headless_platform_requested() || simulated_handheld_requested()) return -1;
    // Our routines in place of system_xwin's, where we have our own.
    const auto init = desktop_system_driver.init;
    desktop_system_driver = system_xwin;
    desktop_system_driver.id = SYSTEM_DESKTOP;
    desktop_system_driver.ascii_name = "Desktop";
    desktop_system_driver.init = init;
    if (system_xwin.init() != 0) return -1;
    // The sound modules are loaded now; the sound starts later.
    quiet_alsa_without_a_card();

    // The game belongs in a window here: ours, shown through the windowed
    // X11 driver.
    _DRIVER_INFO x11[MAX_LIST];
    copy_list(system_xwin.gfx_drivers ? system_xwin.gfx_drivers() : _xwin_gfx_driver_list, x11, 0,
              [](const _DRIVER_INFO& d) { return static_cast<GFX_DRIVER*>(d.driver)->windowed != 0; });
    set_desktop_window_backend(static_cast<GFX_DRIVER*>(x11[0].driver));
    int g = 0;
    append(gfx_list, g, GFX_DESKTOP_WINDOW, &desktop_window_driver);
    list_timer_drivers();
    if (system_xwin.yield_timeslice) desktop_system_driver.yield_timeslice = paced_yield;
    int n = copy_list(system_xwin.digi_drivers ? system_xwin.digi_drivers() : nullptr, digi_list, 1,
                      [](const _DRIVER_INFO& d) { return d.id != DIGI_NONE; });
    append(digi_list, n, DIGI_SILENT, &silent_digi_driver);
    n = copy_list(_linux_joystick_driver_list, joystick_list, 1,
                  [](const _DRIVER_INFO& d) { return d.id != JOY_TYPE_NONE; });
    append(joystick_list, n, JOY_TYPE_KEYBOARD_PAD, &keyboard_pad_driver);
    pace_joystick_polls();
    desktop_system_driver.gfx_drivers = gfx_drivers;
    desktop_system_driver.digi_drivers = digi_drivers;
    desktop_system_driver.joystick_drivers = joystick_drivers;
    return 0;
}

SYSTEM_DRIVER make_desktop_driver() {
    SYSTEM_DRIVER d{};
    d.id = SYSTEM_DESKTOP;
    d.name = d.desc = "";
    d.ascii_name = "Desktop";
    d.init = system_init;
    return d;
}

}  // namespace

SYSTEM_DRIVER desktop_system_driver = make_desktop_driver();
