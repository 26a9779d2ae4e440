// The system drivers that Allegro's start-up chooses from, in place of the
// library's own list. Each declines unless it is the one to start (see
// system_choice.h), so that a system asked for that cannot start fails
// start-up with its reason rather than leaving it to the next.
#include <allegro.h>

#include "platform/desktop/desktop_system.h"
#include "platform/handheld/handheld_system.h"
#include "platform/headless/headless_system.h"

extern "C" {
_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_GP2X, &handheld_system_driver, TRUE},
    {SYSTEM_HEADLESS, &headless_system_driver, TRUE},
    {SYSTEM_DESKTOP, &desktop_system_driver, TRUE},
    {SYSTEM_NONE, &system_none, FALSE},
    {0, nullptr, 0},
};
}
