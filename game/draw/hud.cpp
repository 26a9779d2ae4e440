#include "game/draw/hud.h"

#include "game/draw/message_line.h"

// Only the message line so far; the status column comes with the status bar.
void draw_status_bar() { draw_message_line(); }
