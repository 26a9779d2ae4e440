#pragma once
// What follows a completed story stage: the tally that scores it, the
// inventory carried on, the stage's end scene with its music, the mission
// question that chooses the plot path after stage 7 on path B, and after
// stage 10 the ending.

#include "game/world/palette_colours.h"
#include "game/world/shared_files.h"

// The tally screen's look and bonus, which the user maps' summary shares.
inline constexpr int BONUS_PER_POINT = 50;  // for each item found and each kill
inline constexpr int TALLY_TEXT_X = 14;
inline constexpr int TALLY_RULE_Y = 158;  // the line above the bonus
inline constexpr int CHEATER_COLOUR = colour::CHEATER_TEXT;
inline constexpr int FIGURE_COLOUR = colour::TALLY_TEXT;
inline constexpr int RULE_COLOUR = colour::HIGHLIGHT;
inline constexpr int BONUS_COLOUR = colour::BONUS_TEXT;
inline constexpr int CONTINUE_COLOUR = colour::NEAR_BLACK;
inline constexpr int PANEL_SHADE = colour::PANEL_DARKEN;

// A sum of words from a stage, kept within what an int holds.
int tally_int(long long value);

// The figures of the tally screen, counted from the stage as it ended.
struct StageTally {
    int found = 0;   // items player 1 picked up
    int missed = 0;  // item cells still lying in the map
    int kills = 0;   // player 1's kills
    int alive = 0;   // soldiers, police, Martians and water creatures not dead
    int cadets = 0;  // rescued cadets still alive
    double items_percent = 0.0;
    double kills_percent = 0.0;
    int bonus = 0;  // shown even when a cheat withholds it
};

// Counts the tally of the stage in `npc` and `tile_map`; changes nothing.
StageTally count_stage_tally();

// A stage's end scene: its pictures in order and its music object. Stage 7
// on plot path B shows the mission question on its last picture and then the
// picture of the answer; stage 10 asks about the ending on its last one.
struct EndScene {
    int pictures[3];
    int count;
    const char* music;     // an object of the music datafile
    bool layered = false;  // the second picture lies over the first, not on black
};

// The scene of a stage on a plot path; count 0 where the tally stands alone.
EndScene end_scene(int stage_number, int path);

// The tally, the scene and, after stage 10, the ending (which leaves the
// menu on its first attract page). The menu then goes on to the next stage.
void run_stage_complete();
