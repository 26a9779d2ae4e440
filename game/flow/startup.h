#pragma once
// The game's start-up and shut-down, the screen mode, and the work bitmaps
// and media sample that live for the whole run.

#include <allegro.h>

#include "game/world/shared_files.h"

extern BITMAP* zoom_buffer;      // 3 x SCREEN_W by 3 x SCREEN_H
extern BITMAP* backdrop_buffer;  // 320 x 200
extern BITMAP* split_scratch;    // 320 x 200
extern BITMAP* split_frame;      // 320 x 240
extern BITMAP* split_view_p1;    // 320 x 240
extern BITMAP* split_view_p2;    // 320 x 240
extern SAMPLE* cur_sample;       // the sound of the current logo, video or scene

inline constexpr char SOUND_CONFIG[] = "[sound]\nsound_freq=22050";

// Sets the display mode of `screen_mode` (1: 320 x 200, 2: 320 x 240 on a
// 632 x 512 virtual screen) and the game palette; any other value does
// nothing. Where a full screen cannot be had it takes a window, then mode 2;
// with no mode at all the game cannot go on and ends.
void set_screen_mode();

// Everything from the hardware to the menu music, in order.
void start_game();

// From the menu's end to the hand-over to the handheld's menu.
void shut_down_game();

// The pieces of start-up that the menu's attract mode shows again.
void show_logo();
void play_intro_video();
void show_title();

// Draws the back buffer over the whole screen.
void show_back_buffer();
