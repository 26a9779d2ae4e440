#pragma once
// The controls page's question: a new gamepad button or key for one action
// of player 1, the action chosen by `menu_row`. Also the names with which
// the page shows the bindings.

inline constexpr int BUTTON_NAME_COUNT = 4;
inline constexpr int KEY_NAME_COUNT = 128;

extern const char* const button_names[BUTTON_NAME_COUNT];  // "(B)", "(X)", "(Y)", "(A)"
extern const char* const key_names[KEY_NAME_COUNT];        // by Allegro key code

// The names of a binding; "?" for a number outside the tables.
const char* button_name(int button);
const char* key_name(int code);

// Whether the key question takes this key code as an answer.
bool is_remappable_key(int code);

// Asks and waits until answered or cancelled.
void prompt_control_remap();

// One poll of the gamepad and its answer.
void remap_joystick_button();

// Waits for one key and takes its answer.
void remap_keyboard_key();
