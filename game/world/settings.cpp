/*
 * Defines the shared settings and the values they hold from program start until other code assigns
 * them.
 */
#include "game/world/settings.h"

// An array cannot be initialised from another array, so the defaults are copied one by one; if the
// count grows, an element not listed here starts at 0.
int button_bindings[BUTTON_BINDING_COUNT] = {DEFAULT_BUTTON_BINDINGS[0], DEFAULT_BUTTON_BINDINGS[1],
                                             DEFAULT_BUTTON_BINDINGS[2], DEFAULT_BUTTON_BINDINGS[3]};
int key_bindings[KEY_BINDING_COUNT] = {DEFAULT_KEY_BINDINGS[0], DEFAULT_KEY_BINDINGS[1],
                                       DEFAULT_KEY_BINDINGS[2], DEFAULT_KEY_BINDINGS[3],
                                       DEFAULT_KEY_BINDINGS[4], DEFAULT_KEY_BINDINGS[5],
                                       DEFAULT_KEY_BINDINGS[6], DEFAULT_KEY_BINDINGS[7]};
int effects_volume = DEFAULT_VOLUME;
int ambience_volume = DEFAULT_VOLUME;
int music_volume = DEFAULT_VOLUME;
int screen_reset_armed = 1;
int screen_mode = DEFAULT_SCREEN_MODE;
int game_speed_restriction = DEFAULT_GAME_SPEED;

int joystick_input = 1;
int flipped_controls = 0;
int gamma_on = 0;
int status_bar_mode = STATUS_BAR_RIGHT;
int screen_type = 0;
int control_type = 0;
