#pragma once
// Everything a frame of one-view play does besides playing: ending a demo,
// the quit question, the pause, the help manual, the option toggles, the
// volume-button messages, the screen-mode reset, the debug keys and cheats.
// The first step of every frame of the story and of one-player user maps.

extern int screen_jitter;  // 1: the screen shakes while an explosion sounds

inline constexpr int CHEAT_NONE = 0;
inline constexpr int CHEAT_GOD_MODE = 1;
inline constexpr int CHEAT_INFINITE_AMMO = 2;
inline constexpr int CHEAT_CLIPPING = 3;
inline constexpr int CHEAT_LEVEL_SKIP = 4;

void handle_system_controls();
