/*
 * Turns volume presses into a new library volume and lets waiting screens ask whether the player
 * wants to go on. The skip polls also handle the volume buttons, so the volume can be changed
 * during a wait.
 */
#include "game/flow/handheld_glue.h"

#include <allegro.h>

#include "platform/common/pad.h"
#include "platform/common/system_services.h"

int master_volume = MASTER_VOLUME_START;

namespace {

// True when the master volume changed.
bool handle_volume_event() {
    const int press = take_volume_press();
    if (press == NO_VOLUME_PRESS) return false;
    master_volume += press == PAD_BUTTON_VOLUME_UP ? MASTER_VOLUME_STEP : -MASTER_VOLUME_STEP;
    // The clamp can leave the grid of 8: from 248 a press up gives 256, held at 255, and the next
    // press down gives 247.
    if (master_volume > 255) master_volume = 255;
    if (master_volume < 0) master_volume = 0;
    set_volume(master_volume, 0);
    return true;
}

}  // namespace

void poll_volume_buttons() { handle_volume_event(); }

void poll_volume_buttons_and_show() {
    if (!handle_volume_event()) return;
    textprintf_ex(screen, font, 2, 228, 255, 0, "Volume = ");
    if (master_volume == 255)
        textout_ex(screen, font, "MAX", 80, 228, 255, 0);
    else if (master_volume == 0)
        textout_ex(screen, font, "OFF", 80, 228, 255, 0);
    else
        textprintf_ex(screen, font, 80, 228, 255, 0, "%d", master_volume);
}

int poll_skip_button() {
    rest(2);
    poll_volume_buttons();
    poll_joystick();
    return joy[0].button[PAD_BUTTON_B].b ? 1 : 0;
}

int poll_fli_skip() {
    rest(4);
    poll_volume_buttons();
    poll_joystick();
    // The loop needs the pad's numbers from B to L to be consecutive.
    for (int b = PAD_BUTTON_B; b <= PAD_BUTTON_L; ++b)
        if (joy[0].button[b].b) return 1;
    return 0;
}
