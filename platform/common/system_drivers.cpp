// The system drivers that Allegro's start-up chooses from, in place of the
// library's own list: the headless platform when it is asked for, else the
// desktop.
#include <allegro.h>

#include "platform/desktop/desktop_system.h"
#include "platform/headless/headless_system.h"

extern "C" {
_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_HEADLESS, &headless_system_driver, TRUE},
    {SYSTEM_DESKTOP, &desktop_system_driver, TRUE},
    {SYSTEM_NONE, &system_none, FALSE},
    {0, nullptr, 0},
};
}
