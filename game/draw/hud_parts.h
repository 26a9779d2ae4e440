#pragma once
// Pieces that the one-view status bar and the split-screen bars share: the
// breath and health tests behind the warnings and the alarm, the reach of a
// health bar, and the debug lines about player 1. Internal to game/draw.

#include "game/world/palette_colours.h"
#include "game/world/world_data.h"

namespace hud_parts {

inline constexpr int FRAME_COLOUR = colour::NEAR_BLACK;
inline constexpr int FLASH_COLOUR = colour::FLASH_RED;
inline constexpr int TEXT_BLACK = 0;
inline constexpr int TEXT_CLEAR = -1;

// In water with too little breath left to stay under.
bool is_out_of_breath(const NPC& p);

// The low-health flash shows on strobe 6 to 9.
bool low_health_flash_on();

// The low-health alarm of a player, on strobe 5.
bool low_health_alarm_due(const NPC& p);
void sound_low_health_alarm();

// A health value kept within reach of the screen, so that no bar end overflows.
int bar_reach(int health);

// The voices of the 32 that hold a sample.
int voices_allocated();

// The debug lines about player 1 that every layout shows, at x 3 from y 10:
// position, slope values, `fx_cycles`, `strobe`, voices allocated.
void draw_player1_debug_lines(int bg);

}  // namespace hud_parts
