#pragma once
// The steps that every loop of play shares: the frame counters' wrap, the
// test that lets a player's controls run, the pause of the game speed, the
// scene layers of one view and the fade back in after a door.

#include "game/world/world_data.h"

inline constexpr int CYCLES_LAST = 300;
inline constexpr int FX_CYCLES_LAST = 200;
inline constexpr int STROBE_LAST = 9;
inline constexpr int FRAME_COUNT_LAST = 300;
inline constexpr int FX_CYCLES_LEVEL_SAMPLE = 100;
inline constexpr int LEVEL_FIRST_SAMPLE_SPEED = 1050;

// 0 once the counter is past `last`, else one more.
constexpr int advance_counter(int counter, int last) { return counter > last ? 0 : counter + 1; }

// A player's controls run only while the record can act: not changing shape,
// planting, using, dying or dead, carrying nothing that holds it, and (where
// `panic_holds`) not in a panic.
bool is_player_free(const NPC& p, bool panic_holds);

// The record whose camera a one-view frame shows: `camera_focus`, or record 0
// for a focus outside the table.
const NPC& camera_record();

// The passes of a one-view frame, from player 1's controls (unless player 1
// cannot act or looks through the scanner) to the tile effects. Where
// `cheats_apply` the cheats' effects come just before the world update.
void run_one_view_passes(bool cheats_apply);

// The pause of `game_speed_restriction` milliseconds that ends the passes.
void pause_for_game_speed();

// The backgrounds, the tile and object layers and the npcs of one view into
// the back buffer, at the origins of `view_origins`, seen from (cx, cy).
void draw_view_layers(int cx, int cy);

// After a door the world update leaves the palette faded out; the frame that
// follows fades it back in.
void finish_door_fade();
