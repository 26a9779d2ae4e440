/*
 * Tells from environment variables, whose mere presence counts, even when empty, whether a
 * displayless system was asked for.
 */
#include "platform/common/system_choice.h"

#include <cstdlib>

#include "platform/common/chip_registers.h"

bool headless_platform_requested() { return std::getenv("QX_HEADLESS") != nullptr; }

bool simulated_handheld_requested() { return !chip_is_real() && std::getenv("QX_SIMULATED_HANDHELD") != nullptr; }

void prepare_sdl_for_platform() {
    if (!headless_platform_requested() && !simulated_handheld_requested()) return;
    // The 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
