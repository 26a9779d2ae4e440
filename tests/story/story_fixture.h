#pragma once
// A story stage on the headless platform: the game's own datafiles loaded as
// start-up loads them, the level datafiles in the working directory, the
// frame's passes recorded, and the world's part played by the test.

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pass_recorder.h"
#include "support/game_screen.h"
#include "support/temp_folder.h"

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Holds or releases inputs by their script names ("B", "SELECT", "KEY_Y" ...);
    // the pad shows them at its next poll.
    static void hold(std::initializer_list<const char*> inputs);
    static void release_all();

    // The world's part: `step` runs in the world update of every frame, with
    // the frame's number from 1.
    static void on_world_update(std::function<void(int frame)> step);
    // Ends the stage in the world update of frame `frames` with `state`.
    static void end_stage_after(int frames, int state);

    std::unique_ptr<TempFolder> folder;
};
