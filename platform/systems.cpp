// The list of systems. Each driver declines unless it is the one to start,
// so that a system asked for that cannot start fails start-up with its
// reason rather than leaving it to the next.
#include "platform/systems.h"

#include <allegro.h>

#include <cstdlib>

#include "platform/common/chip_registers.h"
#include "platform/common/system_services.h"
#include "platform/desktop/desktop_system.h"
#include "platform/handheld/handheld_system.h"
#include "platform/headless/headless_system.h"

bool headless_platform_requested() { return std::getenv("QX_HEADLESS") != nullptr; }

bool simulated_handheld_requested() { return !chip_is_real() && std::getenv("QX_SIMULATED_HANDHELD") != nullptr; }

extern "C" {
_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_GP2X, &handheld_system_driver, TRUE},
    {SYSTEM_HEADLESS, &headless_system_driver, TRUE},
    {SYSTEM_DESKTOP, &desktop_system_driver, TRUE},
    {SYSTEM_NONE, &system_none, FALSE},
    {0, nullptr, 0},
};
}

namespace {

// The same choice as the drivers' own, known before the library starts.
const SystemServices& chosen_services() {
    if (headless_platform_requested()) return headless_services;
    if (simulated_handheld_requested() || chip_is_real()) return handheld_services;
    return desktop_services;
}

}  // namespace

const char* prepare_system_hardware() {
    const SystemServices& s = chosen_services();
    return s.prepare_hardware ? s.prepare_hardware() : nullptr;
}

void leave_to_system_menu() {
    if (const auto leave = chosen_services().leave_to_menu) leave();
}

int read_battery_level() {
    const SystemServices& s = chosen_services();
    return s.read_battery_level ? s.read_battery_level() : -1;
}

bool system_has_display() { return chosen_services().has_display(); }
