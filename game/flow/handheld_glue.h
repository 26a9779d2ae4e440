#pragma once
// What ties the game to the handheld: the two volume buttons (the system's
// presses, platform/common/system_services.h, as does the battery level) and
// the polls that waiting screens and videos use to let the player skip ahead.

inline constexpr int MASTER_VOLUME_START = 16;
inline constexpr int MASTER_VOLUME_STEP = 8;

extern int master_volume;  // the library's digital volume, 0 to 255

// Each handles at most one pending volume press.
void poll_volume_buttons();
void poll_volume_buttons_and_show();

// 1 while button B is held (after a 2 ms pause and a poll).
int poll_skip_button();
// The video callback: non-zero while any of B, X, Y, A, R, L is held.
int poll_fli_skip();
