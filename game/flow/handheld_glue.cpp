#include "game/flow/handheld_glue.h"

#include <SDL.h>
#include <allegro.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/common/pad.h"

int master_volume = MASTER_VOLUME_START;

namespace {

constexpr char BATTERY_DEVICE[] = "/dev/mmsp2adc";

// The volume change of one event, 0 when the event is not a volume press.
int volume_step_of(const SDL_Event& event) {
    if (event.type != SDL_JOYBUTTONDOWN) return 0;
    if (event.jbutton.button == SDL_VOLUME_UP_BUTTON) return MASTER_VOLUME_STEP;
    if (event.jbutton.button == SDL_VOLUME_DOWN_BUTTON) return -MASTER_VOLUME_STEP;
    return 0;
}

// True when the master volume changed.
bool handle_volume_event() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return false;
    const int step = volume_step_of(event);
    if (step == 0) return false;
    master_volume += step;
    if (master_volume > 255) master_volume = 255;
    if (master_volume < 0) master_volume = 0;
    set_volume(master_volume, 0);
    return true;
}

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

int read_battery_level() { return read_battery_level_from(BATTERY_DEVICE); }

int read_battery_level_from(const char* device) {
    const int fd = open(device, O_RDONLY);
    if (fd < 0) return -1;
    unsigned char buffer[4] = {};
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got != static_cast<ssize_t>(sizeof buffer)) return -1;
    return buffer[0] | (buffer[1] << 8);
}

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

void discard_volume_presses() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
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
    for (int b = PAD_BUTTON_B; b <= PAD_BUTTON_L; ++b)
        if (joy[0].button[b].b) return 1;
    return 0;
}

void forward_pad_volume_buttons_to_sdl() { set_volume_button_hook(push_volume_press); }
