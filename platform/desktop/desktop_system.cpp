#include "platform/desktop/desktop_system.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include "platform/desktop/keyboard_pad.h"
#include "platform/common/silent_sound.h"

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

_DRIVER_INFO* gfx_drivers() { return gfx_list; }
_DRIVER_INFO* digi_drivers() { return digi_list; }
_DRIVER_INFO* joystick_drivers() { return joystick_list; }

int system_init() {
    // Our routines in place of system_xwin's, where we have our own.
    const auto init = desktop_system_driver.init;
    desktop_system_driver = system_xwin;
    desktop_system_driver.id = SYSTEM_DESKTOP;
    desktop_system_driver.ascii_name = "Desktop";
    desktop_system_driver.init = init;
    if (system_xwin.init() != 0) return -1;

    // Only the windowed X11 driver: the game belongs in a window here.
    copy_list(system_xwin.gfx_drivers ? system_xwin.gfx_drivers() : _xwin_gfx_driver_list, gfx_list, 0,
              [](const _DRIVER_INFO& d) { return static_cast<GFX_DRIVER*>(d.driver)->windowed != 0; });
    int n = copy_list(system_xwin.digi_drivers ? system_xwin.digi_drivers() : nullptr, digi_list, 1,
                      [](const _DRIVER_INFO& d) { return d.id != DIGI_NONE; });
    append(digi_list, n, DIGI_SILENT, &silent_digi_driver);
    n = copy_list(_linux_joystick_driver_list, joystick_list, 1,
                  [](const _DRIVER_INFO& d) { return d.id != JOY_TYPE_NONE; });
    append(joystick_list, n, JOY_TYPE_KEYBOARD_PAD, &keyboard_pad_driver);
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
