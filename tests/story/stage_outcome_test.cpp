// How a story stage ends: the stage-1 cadet rule, lost stages by their
// reason, and the score cap.
#include <gtest/gtest.h>

#include "game/flow/restart_prompt.h"
#include "game/flow/story_loop.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "story_fixture.h"

namespace {

using StageOutcome = StoryTest;

// Checks how run_story_stage turns the way the world ended a stage into its final state, reason
// and score. A case is one row of this struct: the settings before the run, what the update hook
// leaves behind in the globals, and the state and reason expected afterwards. The hook ends the
// stage during an update, so no real play is needed and the rules applied after the loop decide
// the outcome. SetUp and TearDown are called around a case to start it from fresh globals.
struct OutcomeCase {
    const char* what;
    int stage_number;
    int difficulty_level;
    int rescued_cadets;
    int cheat;
    int state;   // how the world ended the stage
    int reason;  // the restart reason it left
    int expected_state;
    int expected_reason;
};

TEST_F(StageOutcome, StageOneNeedsRescuedCadetsAndSomeReasonsLoseAnyStage) {
    // The rows stand in pairs around the limits: none against one cadet on NORMAL, five against
    // six on INSANE. The rule touches a completed stage 1 alone, so a quit or lost stage keeps its
    // state and reason. Reason 3 turns a completed stage 10 into a lost one, while reason 2 passes
    // through unchanged.
    const OutcomeCase cases[] = {
        {"no cadet rescued", 1, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_COMPLETE, 0, STAGE_LOST, 1},
        {"one cadet", 1, DIFFICULTY_NORMAL, 1, CHEAT_NONE, STAGE_COMPLETE, 0, STAGE_COMPLETE, 0},
        {"level skip waives the rule", 1, DIFFICULTY_NORMAL, 0, CHEAT_LEVEL_SKIP, STAGE_COMPLETE, 0, STAGE_COMPLETE, 0},
        {"other cheats do not", 1, DIFFICULTY_NORMAL, 0, CHEAT_GOD_MODE, STAGE_COMPLETE, 0, STAGE_LOST, 1},
        {"INSANE with five", 1, DIFFICULTY_INSANE, 5, CHEAT_NONE, STAGE_COMPLETE, 0, STAGE_LOST, 1},
        {"INSANE with six", 1, DIFFICULTY_INSANE, 6, CHEAT_NONE, STAGE_COMPLETE, 0, STAGE_COMPLETE, 0},
        {"a quit stays a quit", 1, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_QUIT, 3, STAGE_QUIT, 3},
        {"a lost stage is not counted", 1, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_LOST, 0, STAGE_LOST, 0},
        {"no rule after stage 1", 2, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_COMPLETE, 0, STAGE_COMPLETE, 0},
        {"the king lost, exit reached", 10, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_COMPLETE, 3, STAGE_LOST, 3},
        {"a failed mission is lost by the renderer", 5, DIFFICULTY_NORMAL, 0, CHEAT_NONE, STAGE_COMPLETE, 2,
         STAGE_COMPLETE, 2},
    };
    for (const OutcomeCase& c : cases) {
        SetUp();
        stage = c.stage_number;
        plot_path = PLOT_PATH_C;  // stage 1 sets A itself; stage 10 has a C
        if (stage == 2 || stage == 5) plot_path = PLOT_PATH_A;
        difficulty = c.difficulty_level;
        restart_stage = stage;  // no prologue
        on_world_update([&c](int) {
            // Uses records 20 to 25 at most, clear of the player in record 0 and of the waiting
            // cadet in record 60.
            for (int k = 0; k < c.rescued_cadets; ++k) {
                npc[20 + k].active = 1;
                npc[20 + k].type = NPC_CADET;
                npc[20 + k].rescued = 1;
            }
            // A cadet still waiting for rescue does not count.
            npc[60].active = 1;
            // This extra cadet would lift five to six on INSANE, or none to one on NORMAL, if the
            // count took in cadets that were not rescued.
            npc[60].type = NPC_CADET;
            cheat_mode = c.cheat;
            restart_reason = c.reason;
            stage_state = c.state;
        });
        run_story_stage();
        EXPECT_EQ(stage_state, c.expected_state) << c.what;
        EXPECT_EQ(restart_reason, c.expected_reason) << c.what;
        if (c.stage_number == 1 && c.state == STAGE_COMPLETE) {
            EXPECT_EQ(cadets_saved, c.rescued_cadets) << c.what;
        }
        TearDown();
    }
}

TEST_F(StageOutcome, TheScoreIsCappedWhenTheStageEnds) {
    // The pairs are the score reached and the score kept: far above the cap, one above it, exactly
    // on it, and well below, where it must stay as it is.
    const int cases[][2] = {{123456, 99999}, {100000, 99999}, {99999, 99999}, {4500, 4500}};
    for (const auto& c : cases) {
        SetUp();
        const int reached = c[0];
        on_world_update([reached](int) {
            score = reached;
            stage_state = STAGE_COMPLETE;
        });
        run_story_stage();
        EXPECT_EQ(score, c[1]) << reached;
        TearDown();
    }
}

TEST_F(StageOutcome, TheEndOfAStageStopsItsSoundsAndReleasesItsLevel) {
    // Set to 1 beforehand so that the 0 expected at the end proves a reset.
    demo_state = 1;
    const SAMPLE* ambience = nullptr;
    on_world_update([&ambience](int) {
        // Fetched during play, because the level data is released by the time the run returns and
        // the sample could not be looked up then.
        ambience = level_sample(LVL_AMBIENCE);
        stage_state = STAGE_QUIT;
    });
    run_story_stage();
    ASSERT_NE(ambience, nullptr);
    EXPECT_EQ(is_sample_playing(ambience), 0) << "the ambience loop is stopped";
    EXPECT_EQ(level_data, nullptr);
    EXPECT_EQ(demo_state, 0);
}

}  // namespace
