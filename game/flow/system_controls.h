#pragma once
// Everything a frame of one-view play does besides playing: ending a demo,
// the quit question, the pause, the help manual, the option toggles, the
// volume-button messages, the screen-mode reset, the debug keys and cheats.
// The first step of every frame of the story and of one-player user maps.

extern int screen_jitter;  // 1: the screen shakes while an explosion sounds

void handle_system_controls();

// The pieces that the two-player system controls share.

// Posts a text and shows it on the message line of the back buffer at once.
void show_message_now(const char* text);

// Option volumes above 255 are brought down; one left at 0 or below plays as OFF.
void clamp_option_volumes();

// The cheat keys (held with shift) and the space bar that ends a cheat. The
// infinite ammunition hands the X-gun to each of the first `players`
// records; skipping a level is offered only with one player.
void handle_cheat_keys(int players);
