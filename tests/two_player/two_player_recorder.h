#pragma once
// The two-player passes and renderers as recorders. The renderers draw a
// known picture instead of the scene: each view is filled with its player's
// colour and carries that player's marks, so a test can find where each
// pixel of each view went.

#include <allegro.h>

#include <string>
#include <vector>

inline constexpr int VIEW_FILL[2] = {40, 60};
// Marks of a view, in the view's own pixels (x from the view's left edge).
struct ViewMark {
    int x, y, colour[2];
};
inline constexpr ViewMark VIEW_MARKS[] = {
    {10, 60, {201, 211}},
    {100, 150, {202, 212}},
    {30, 190, {203, 213}},
    {150, 45, {204, 214}},
};
// What the split status bar and the players' own bars leave in each view.
inline constexpr int BAR_MARK_X = 5;
inline constexpr int BAR_MARK_Y = 195;
inline constexpr int BAR_MARK_COLOUR[2] = {230, 231};
// What the split message line leaves on the back buffer.
inline constexpr int MESSAGE_MARK_X = 100;
inline constexpr int MESSAGE_MARK_Y = 192;
inline constexpr int MESSAGE_MARK_COLOUR = 240;
inline constexpr int OVERVIEW_MARK_COLOUR = 245;

// Cameras the tests give the players: a view whose camera x is at or past
// this is player 2's.
inline constexpr int PLAYER_2_CAMERAS_FROM = 2000;

struct TwoPlayerRecorder {
    // Where each overview went: "back_buffer" or "split_frame", and its place.
    struct Overview {
        std::string target;
        int x, y;
    };
    std::vector<Overview> overviews;
};

extern TwoPlayerRecorder two_player_recorder;
