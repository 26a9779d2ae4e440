// The attract mode's demo: the demo file of the game data, which demo is
// played, and a demo that cannot be.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/main_menu.h"
#include "game/flow/menu_launch.h"
#include "game/flow/saved_files.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "menu_fixture.h"

namespace {

using AttractDemo = MenuTest;

void write_demo(const char* name, int stage_word) {
    // 4 + 9 * 4 * 3 = 112 bytes: the stage word in front, then 108 zero bytes, so a demo with no
    // input in it.
    std::vector<unsigned char> bytes(4 + 9 * 4 * 3, 0);
    encode_file_word(stage_word, bytes.data());
    write_bytes(name, bytes);
}

TEST_F(AttractDemo, OurDemoPlaysStageOneAndEndsByItself) {
    int header = -1;
    ASSERT_EQ(open_demo_file((data_dir() + "/qx.dem").c_str(), &header), 1);
    EXPECT_EQ(header, 1);
    int frames = 0, right = 0, left = 0, jumps = 0, both_ways = 0;
    bool was_jumping = false;
    stage_state = STAGE_RUNNING;
    // No stage runs here: read_demo_frame() alone has to move stage_state off STAGE_RUNNING. The
    // cap stops a demo that never ends, which then fails the checks below.
    while (stage_state == STAGE_RUNNING && frames < 100000) {
        for (int& w : demo_input) w = 0;
        read_demo_frame();
        ++frames;
        right += demo_input[3] != 0;
        left += demo_input[2] != 0;
        both_ways += demo_input[2] != 0 && demo_input[3] != 0;
        // Counts presses, not frames: a jump held for 20 frames adds 1.
        jumps += demo_input[5] != 0 && !was_jumping;
        was_jumping = demo_input[5] != 0;
    }
    close_demo_file();
    EXPECT_EQ(stage_state, STAGE_QUIT) << "its last frame ends it";
    EXPECT_GT(frames, 500);
    EXPECT_LT(frames, 3000) << "under about a minute of play";
    EXPECT_GT(right, left) << "out of the cell, east";
    EXPECT_EQ(both_ways, 0);
    EXPECT_GE(jumps, 3);
}

TEST_F(AttractDemo, TheDemoOfTheFirstBookmarkSlotInUseIsPlayed) {
    EXPECT_STREQ(attract_demo_file(), "qx.dem");
    write_bookmark(3, 2);
    EXPECT_STREQ(attract_demo_file(), "qx_003.dem");
    // Adding the lower slot 2 moves the choice from qx_003.dem to qx_002.dem, though slot 3 is
    // still in use.
    write_bookmark(2, 2);
    EXPECT_STREQ(attract_demo_file(), "qx_002.dem");
}

TEST_F(AttractDemo, ADemoThatNamesNoStageIsNotPlayed) {
    write_demo("qx.dem", 11);
    // Set so that the effects show: the refused demo leaves stage at 4, yet the plot path is
    // already back on PLOT_PATH_A.
    plot_path = 3;
    stage = 4;
    on_page(PAGE_MAIN, 0);
    run_frames(1, {"R", "DOWN"});
    EXPECT_EQ(stage, 4) << "no stage started";
    EXPECT_EQ(demo_state, 0);
    EXPECT_EQ(plot_path, PLOT_PATH_A);
    EXPECT_EQ(cycles, ATTRACT_DEMO_AT);
    EXPECT_EQ(menu_page, PAGE_MAIN);
}

TEST_F(AttractDemo, ADemoIsPlayedOnPlotPathAWhenTheLastGameLeftAPathWithoutItsStage) {
    // No level datafile here: the stage's card names the datafile it looked for.
    write_demo("qx.dem", 5);
    plot_path = PLOT_PATH_C;
    on_page(PAGE_ATTRACT_PICTURE, 0);
    // One cycle short of the demo's time, so the single frame run next reaches it.
    cycles = ATTRACT_DEMO_AT - 1;
    run_frames(1);
    EXPECT_EQ(demo_stage, 5);
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage 5: Freeway Frisking", 160, 98, 255));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Loading Demonstration...", 160, 110, 221));
    // The a in qx_l05a is the proof of the plot path: starting from PLOT_PATH_C, the demo looked
    // for path A's datafile.
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage data missing: qx_l05a.zor", 160, 122, 125));
    EXPECT_EQ(demo_state, 0);
    EXPECT_EQ(cycles, ATTRACT_DEMO_AT);
    EXPECT_EQ(menu_page, PAGE_MAIN);
}

}  // namespace
