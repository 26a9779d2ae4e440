#pragma once
// What ties the game to the handheld: the battery level, the two volume
// buttons (they reach the game as SDL joystick events) and the polls that
// waiting screens and videos use to let the player skip ahead.

// SDL joystick buttons of the handheld's volume keys.
inline constexpr int SDL_VOLUME_UP_BUTTON = 16;
inline constexpr int SDL_VOLUME_DOWN_BUTTON = 17;
inline constexpr int MASTER_VOLUME_START = 16;
inline constexpr int MASTER_VOLUME_STEP = 8;

extern int master_volume;  // the library's digital volume, 0 to 255

// The battery value, or -1 when "/dev/mmsp2adc" cannot be read.
int read_battery_level();
// The same from another device path: the value of the first two of four
// bytes, -1 unless all four are read.
int read_battery_level_from(const char* device);

// Each handles at most one pending SDL event.
void poll_volume_buttons();
void poll_volume_buttons_and_show();

// Drops every pending volume press unread: two-player play gives the volume
// buttons to the players, and their presses must not change the volume once
// the session is over.
void discard_volume_presses();

// 1 while button B is held (after a 2 ms pause and a poll).
int poll_skip_button();
// The video callback: non-zero while any of B, X, Y, A, R, L is held.
int poll_fli_skip();

// Where the volume buttons come from our own pad drivers (desktop and
// headless), their presses are handed to SDL as the handheld's are.
void forward_pad_volume_buttons_to_sdl();
