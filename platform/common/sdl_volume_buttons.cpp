#include "platform/common/sdl_volume_buttons.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/common/pad.h"
#include "platform/common/system_services.h"

namespace {

// Our pad drivers (desktop and headless) report the volume buttons too:
// their presses join SDL's queue as the handheld's own do.
void push_volume_press(int pad_button, int pressed) {
    if (!pressed) return;
    SDL_Event event{};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.type = SDL_JOYBUTTONDOWN;
    event.jbutton.which = 0;
    event.jbutton.button =
        static_cast<Uint8>(pad_button == PAD_BUTTON_VOLUME_UP ? SDL_VOLUME_UP_BUTTON : SDL_VOLUME_DOWN_BUTTON);
    event.jbutton.state = SDL_PRESSED;
    SDL_PushEvent(&event);
}

}  // namespace

void start_volume_buttons() {
    // SDL starts before Allegro chooses a system; without a display it must
    // take its dummy drivers, or it looks for a terminal to draw on.
    if (!system_has_display()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    SDL_JoystickOpen(0);
    std::atexit(SDL_Quit);
    set_volume_button_hook(push_volume_press);
}

int take_volume_press() {
    SDL_Event event;
    if (!SDL_PollEvent(&event) || event.type != SDL_JOYBUTTONDOWN) return NO_VOLUME_PRESS;
    if (event.jbutton.button == SDL_VOLUME_UP_BUTTON) return PAD_BUTTON_VOLUME_UP;
    if (event.jbutton.button == SDL_VOLUME_DOWN_BUTTON) return PAD_BUTTON_VOLUME_DOWN;
    return NO_VOLUME_PRESS;
}

void discard_volume_presses() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}
