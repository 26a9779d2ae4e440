#pragma once
// The message strip at the bottom of the play screen: the status bar picture
// and, on it, `message_line` as a ticker. A new text stands at x 5 for 100
// frames, then runs right 5 pixels a frame off the strip and is cleared; the
// text already showing, posted again, does not restart it.

#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/shared_files.h"

extern char last_message[MESSAGE_LENGTH + 1];  // what the ticker shows or last showed
extern int message_timer;                      // 0 to 99 standing, then 105 to 420 by fives

inline constexpr int MESSAGE_STRIP_Y = 188;
inline constexpr int MESSAGE_TEXT_X = 5;
inline constexpr int MESSAGE_TEXT_Y = 191;
inline constexpr int MESSAGE_COLOUR = colour::MESSAGE_TEXT;

// One frame of the ticker into `back_buffer`, with the notices of one-view play.
void draw_message_line();

// The same for two-player sessions, with their one notice instead.
void draw_message_line_split();
