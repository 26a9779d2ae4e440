#pragma once
// The summary after a user-map session: the tally of the session over the
// tally picture, in the form of its game mode, the bonus added to the score,
// and a wait for B. It ends every session, a refused one too.

#include "game/flow/stage_complete.h"

// What the session leaves to count: player 1's pick-ups, the kills, the
// items left on the map and the enemies alive as a story stage counts them,
// and player 2's pick-ups and both players' frags.
struct UserMapTally {
    StageTally stage;
    int found_2 = 0;
    int frags_1 = 0;
    int frags_2 = 0;
    int bonus = 0;  // (found + kills) x 50, shown even when withheld
};

UserMapTally count_user_map_tally();

// The score a session leaves: the bonus added unless cheated, then 0 for a
// session quit, lost or cheated.
int final_user_map_score(int score_before, const UserMapTally& t, int result, bool cheat);

// The deathmatch's winner, 1 or 2, or 0: more frags, then more pick-ups;
// never with a cheat.
int deathmatch_winner(const UserMapTally& t, bool cheat);

// One line of text of the summary: at x 14, at y, in colour.
struct SummaryLine {
    int y;
    int colour;
    char text[48];
};
inline constexpr int SUMMARY_LINES_MAX = 12;
struct SummaryText {
    SummaryLine lines[SUMMARY_LINES_MAX];
    int count;
};

// The lines of the form of `mode` (1, 2 or 3), with the score after the session.
SummaryText user_map_summary_text(int mode, const UserMapTally& t, int result, bool cheat, int final_score);

void show_user_map_summary();
