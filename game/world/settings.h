#pragma once
// Player settings: the 18 words of the options file and the input and screen
// choices that the menus change and the game keeps between sessions.

inline constexpr int BUTTON_BINDING_COUNT = 4;  // fire, jump, weapon switch, run
inline constexpr int KEY_BINDING_COUNT = 8;     // up, down, left, right, fire, jump, weapon switch, run

inline constexpr int DEFAULT_BUTTON_BINDINGS[BUTTON_BINDING_COUNT] = {3, 1, 2, 0};
inline constexpr int DEFAULT_KEY_BINDINGS[KEY_BINDING_COUNT] = {84, 85, 82, 83, 1, 26, 19, 24};
inline constexpr int DEFAULT_VOLUME = 160;
inline constexpr int VOLUME_OFF = -1;
// The main menu steps a volume down by 5 while it is 0 or more, so its OFF is
// -5 until play turns it into -1; either may be saved as a default.
inline constexpr int VOLUME_MENU_OFF = -5;
inline constexpr int DEFAULT_SCREEN_MODE = 2;  // 320 x 240
inline constexpr int DEFAULT_GAME_SPEED = 20;  // ms of pause per frame
inline constexpr int GAME_SPEED_MAX = 255;
inline constexpr int GAME_SPEED_STEP = 5;  // one press of the speed adjustment
inline constexpr int VOLUME_MAX = 255;

// `status_bar_mode` in one-view play; two-player play reads it as 0 OFF,
// 1 ON, 2 HEALTH.
inline constexpr int STATUS_BAR_NONE = 0;
inline constexpr int STATUS_BAR_RIGHT = 2;
inline constexpr int STATUS_BAR_LEFT = 3;
inline constexpr int SPLIT_BARS_ON = 1;  // with the ammunition
inline constexpr int SPLIT_BARS_HEALTH = 2;

// `screen_type`: the layouts of the two views.
inline constexpr int LAYOUT_STANDARD = 0;
inline constexpr int LAYOUT_UPSIDE_DOWN = 1;
inline constexpr int LAYOUT_TWISTER = 2;
inline constexpr int LAYOUT_TABLE_TOP = 3;

extern int button_bindings[BUTTON_BINDING_COUNT];
extern int key_bindings[KEY_BINDING_COUNT];
extern int effects_volume;  // 1 to 255, or -1 OFF
extern int ambience_volume;
extern int music_volume;
extern int screen_reset_armed;
extern int screen_mode;  // 1 = 320 x 200, 2 = 320 x 240
extern int game_speed_restriction;

extern int joystick_input;  // 1 gamepad, 0 keyboard
extern int flipped_controls;
extern int gamma_on;
extern int status_bar_mode;
extern int screen_type;   // the layout of two-player play, below
extern int control_type;  // 0 to 5
