#pragma once
// The pieces that the full-screen pages and questions of the game repeat:
// a picture shown over the whole screen, the button prompt of a page that
// waits for B, and the waits for a sound or a button.

#include "game/world/shared_files.h"

inline constexpr int PROMPT_X = 295;
inline constexpr int PROMPT_Y = 177;

// The centre of the line of a loading or title card.
inline constexpr int CARD_X = 160;
inline constexpr int CARD_Y = 98;

inline constexpr int PROMPT_CHIME_SPEED = 1600;
inline constexpr int CONFIRM_SPEED = 1200;
// The chime, low, once a question is answered and before a menu's question.
inline constexpr int ANSWER_CHIME_SPEED = 600;
inline constexpr int MENU_CHIME_SPEED = 600;
// The thump of a yes-or-no question, and the rest between two looks at the pad.
inline constexpr int QUESTION_SPEED = 1200;
inline constexpr int QUESTION_POLL_MS = 2;
// The click of a game-speed step.
inline constexpr int SPEED_CLICK_SPEED = 3000;

// Clears the screen and the back buffer.
void clear_screen_and_back_buffer();

// Draws picture n of the graphics datafile at (0, 0) into the back buffer
// and shows the back buffer.
void show_full_page(int n);

// Draws a picture of the graphics datafile at (x, y) into the back buffer
// (nothing when the datafile lacks it).
void draw_gfx(int n, int x, int y);

// Waits, without limit, until button B is held.
void wait_for_button_b();

// The prompt of a page that waits for B: the icon and its chime; then,
// once answered, the pressed icon and the confirmation.
void show_button_prompt();
void show_button_pressed();

// The prompt, the wait for B and the answer.
void wait_for_page_button();

// A text centred on (x, y) of the back buffer; bg -1 leaves the background.
void centre_text(const char* text, int x, int y, int colour, int bg);

// Posts a text and shows it at once: the message line drawn into the back
// buffer, the back buffer over the screen.
void show_message(const char* text);

// A yes-or-no question on the message line, with its chime, in the game's
// palette: waits, without limit, for B or Y on the pad (in either input
// mode) or the keys Y and N, then shows "<subject>:  Yes" or "<subject>:  No".
// Both answers in one poll are a yes.
bool ask_yes_or_no(const char* question, const char* subject);
