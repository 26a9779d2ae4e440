#pragma once
// What a two-player frame does besides playing: the button combination that
// opens the options menu, the volume range, the camera reset, the debug
// keys and the cheats; and the options menu itself, modal over the darkened
// last frame, with its question that ends the session.

// The first step of every two-player frame, before any movement.
void handle_system_controls_multiplayer();

// Until the players resume (button Y) or agree to end the session
// (`stage_state` 1 on return).
void run_multiplayer_options_menu();

// The rows of the menu, from the top; Up and Down wrap between the first
// and the last.
inline constexpr int OPTIONS_ROW_SCREEN_TYPE = 0;
inline constexpr int OPTIONS_ROW_CONTROL_TYPE = 1;
inline constexpr int OPTIONS_ROW_PLAYER_1_TYPE = 2;
inline constexpr int OPTIONS_ROW_PLAYER_2_TYPE = 3;
inline constexpr int OPTIONS_ROW_GAME_SPEED = 4;
inline constexpr int OPTIONS_ROW_SOUND_VOLUME = 5;
inline constexpr int OPTIONS_ROW_GAMMA = 6;
inline constexpr int OPTIONS_ROW_MAP_VIEW = 7;
inline constexpr int OPTIONS_ROW_STATUS_BAR = 8;
inline constexpr int OPTIONS_ROW_QUIT = 9;
inline constexpr int OPTIONS_ROWS = 10;

// The text of a row for the settings as they are now; "" for a value the
// row has no text for.
const char* multiplayer_options_row_text(int row, char* buffer, int size);
