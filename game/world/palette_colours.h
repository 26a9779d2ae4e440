#pragma once
// The palette indices that the game's code draws with by number, shared by
// the game, the editor and the generator that lays out the palettes (the
// normal, gamma-corrected and infra-red ones share one layout). The
// generator's ramps give each of these the look its use needs.

#include <array>

namespace colour {
inline constexpr int TRANSPARENT = 0;  // also black, clear_bitmap, text background
inline constexpr int BLACK = 0;
inline constexpr int NEAR_BLACK = 1;        // HUD frame, dividers, empty health, tally hint
inline constexpr int MENU_NOTICE = 20;      // "Continue Game?" and the input-mode notices
inline constexpr int OPTION_VALUE = 50;     // option values, key and button names
inline constexpr int PANEL_DARKEN = 77;     // the tally panel, drawn translucent
inline constexpr int OPTION_BLUE = 100;     // screen mode texts; deep water on the map overview
inline constexpr int HEALTH_LOW = 102;      // health 1-10
inline constexpr int WARNING = 108;         // questions, "INSANE", enemies on the overview
inline constexpr int FLASH_RED = 113;       // low-health flash
inline constexpr int ORANGE_TEXT = 125;     // health 11-18, "file not found", editor cursor
inline constexpr int CLOSING_TEXT = 126;    // texts on the closing pages
inline constexpr int HEALTH_GOOD = 136;     // health 41-46, "XRckt"
inline constexpr int HEALTH_FULL = 141;     // health above 46, vehicle names
inline constexpr int PLAYER1_CROSS = 143;
inline constexpr int BONUS_TEXT = 144;
inline constexpr int SLOT_TEXT = 145;       // bookmark slots, plot-path texts
inline constexpr int MESSAGE_TEXT = 149;    // the message line over graphics entry 0
inline constexpr int MARTIAN_DOT = 150;
inline constexpr int MAX_SCORE_TEXT = 151;
inline constexpr int HEALTH_MID = 152;      // health 19-26; friendlies on the overview
inline constexpr int HEALTH_FAIR = 165;     // health 33-40, "Hand"
inline constexpr int HIGHLIGHT = 166;       // health 27-32 and many titles and toggles
inline constexpr int STATUS_NUMBER = 169;   // numbers in the status column
inline constexpr int CHEATER_TEXT = 188;
inline constexpr int UNSELECTED_ROW = 194;  // two-player options menu
inline constexpr int BULLET = 200;
inline constexpr int EDITOR_CURSOR = 207;
inline constexpr int NOTICE_TEXT = 221;     // "Using Bookmark Slot %d..." and the like
inline constexpr int TALLY_TEXT = 224;
inline constexpr int FIRE_DOT = 227;
inline constexpr int WHITE = 255;

// Rain (stage 4) and storm (stage 8B) streaks, and the waterfall spray of 9C;
// all drawn translucent.
inline constexpr std::array<int, 9> RAIN = {42, 43, 74, 77, 86, 87, 89, 170, 180};
inline constexpr std::array<int, 5> STORM = {221, 226, 229, 231, 255};
inline constexpr std::array<int, 4> SPRAY = {178, 181, 182, 194};
}  // namespace colour
