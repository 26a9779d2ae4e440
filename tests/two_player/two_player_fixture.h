#pragma once
// A two-player session in its frames: both players live heroes with cameras
// far apart, the work bitmaps of start-up, deathmatch in the standard
// layout, and the recorders of the story tests.

#include <allegro.h>

#include <vector>

#include "story_fixture.h"
#include "two_player_recorder.h"

class TwoPlayerTest : public StoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // From the next poll on, one entry per poll: the inputs held at it.
    // After the last entry `then` stays held.
    static void inputs_per_poll(std::vector<std::vector<const char*>> polls, std::vector<const char*> then = {});

    static constexpr int CAM_P1_X = 1000, CAM_P1_Y = 500;
    static constexpr int CAM_P2_X = 3000, CAM_P2_Y = 700;
};
