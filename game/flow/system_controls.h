#pragma once
// Everything a frame of one-view play does besides playing: ending a demo,
// the quit question, the pause, the help manual, the option toggles, the
// volume-button messages, the screen-mode reset, the debug keys and cheats.
// The first step of every frame of the story and of one-player user maps.

extern int screen_jitter;  // 1: the screen shakes while an explosion sounds

void handle_system_controls();
