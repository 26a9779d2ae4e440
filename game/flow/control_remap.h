#pragma once
// The controls page's question: a new gamepad button or key for one action
// of player 1, the action chosen by `menu_row`. Also the names with which
// the page shows the bindings.

inline constexpr int BUTTON_NAME_COUNT = 4;
inline constexpr int KEY_NAME_COUNT = 128;

// By button number, and by Allegro key code.
inline constexpr const char* button_names[BUTTON_NAME_COUNT] = {"(B)", "(X)", "(Y)", "(A)"};

inline constexpr const char* key_names[KEY_NAME_COUNT] = {
    "(none)",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "0_PAD", "1_PAD", "2_PAD", "3_PAD", "4_PAD", "5_PAD", "6_PAD", "7_PAD", "8_PAD", "9_PAD",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "ESC", "TILDE", "MINUS", "EQUALS", "BACKSPACE", "TAB", "OPENBRACE", "CLOSEBRACE", "ENTER", "COLON", "QUOTE",
    "BACKSLASH", "BACKSLASH2", "COMMA", "STOP", "SLASH", "SPACE", "INSERT", "DEL", "HOME", "END", "PGUP", "PGDN",
    "LEFT", "RIGHT", "UP", "DOWN", "SLASH_PAD", "ASTERISK", "MINUS_PAD", "PLUS_PAD", "DEL_PAD", "ENTER_PAD",
    "PRTSCR", "PAUSE", "ABNT_C1", "YEN", "KANA", "CONVERT", "NOCONVERT", "AT", "CIRCUMFLEX", "COLON2", "KANJI",
    "EQUALS_PAD", "BACKQUOTE", "SEMICOLON", "COMMAND",
    // Keys without a name of their own; no binding made here can hold them.
    "KEY_107", "KEY_108", "KEY_109", "KEY_110", "KEY_111", "KEY_112", "KEY_113", "KEY_114",
    "LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "L_ALT", "R_ALT", "LWIN", "RWIN", "MENU", "SCROLLLOCK",
    "NUMLOCK", "CAPSLOCK", "MAX",
};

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
