// Every text of the story reads where the game prints it: the title cards
// and the prologue's question, the status bar in each layout with the
// message line, the help overlays, the debug lines and the map overview,
// the questions of play, the restart prompt, the tally, the cut-scenes'
// questions and the closing pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/flow/restart_prompt.h"
#include "game/flow/stage_complete.h"
#include "game/flow/stage_start.h"
#include "game/flow/story_loop.h"
#include "game/world/game_state.h"
#include "game/world/settings.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "readable_play.h"

namespace {

using ReadableStory = ReadablePlay;

constexpr int MESSAGE_RUN_FRAMES = 165;  // a text's whole run along the message line

TEST_F(ReadableStory, TheFirstStageFromItsPrologue) {
    stage = 1;
    texts->scene("prologue and title card");
    answer({"Y", "B"});
    start_story_stage();
    texts->scene("stage 1 as a cadet");
    play_frames(210);
    texts->expect_every_text_reads(2);
}

TEST_F(ReadableStory, TheStatusBarInEachLayout) {
    stage = 3;
    texts->scene("stage 3 title card");
    start_story_stage();
    struct Layout {
        const char* name;
        int mode, debug;
    };
    const Layout layouts[] = {{"right column", STATUS_BAR_RIGHT, 0},
                              {"left column", STATUS_BAR_LEFT, 0},
                              {"no column, debug lines", STATUS_BAR_NONE, 1}};
    for (const Layout& l : layouts) {
        status_bar_mode = l.mode;
        debug_mode = l.debug;
        npc[0].has_xgun = 1;
        npc[0].weapon = 1;
        texts->scene(std::string(l.name) + ", a message along the line");
        post_message("IMAGE SCANNER needed for AMMO Tracking.");
        play_frames(MESSAGE_RUN_FRAMES);
        texts->scene(std::string(l.name) + ", the help overlays");
        play_frames(2, {"L"});
        play_frames(2, {"R"});
        texts->scene(std::string(l.name) + ", the map overview");
        npc[0].has_scanner = 1;
        map_view = 1;
        play_frames(3);
        map_view = 0;
    }
    texts->expect_every_text_reads(9);
}

TEST_F(ReadableStory, TheCountdownToMars) {
    stage = 10;
    plot_path = PLOT_PATH_A;
    texts->scene("stage 10A title card");
    start_story_stage();
    npc[0].has_scanner = 1;
    for (int mode : {STATUS_BAR_LEFT, STATUS_BAR_RIGHT, STATUS_BAR_NONE}) {
        status_bar_mode = mode;
        texts->scene("stage 10A, layout " + std::to_string(mode));
        play_frames(3);
        map_view = 1;
        texts->scene("stage 10A, layout " + std::to_string(mode) + ", the map overview");
        play_frames(3);
        map_view = 0;
    }
    texts->expect_every_text_reads(6);
}

TEST_F(ReadableStory, TheQuestionsOfPlayAndTheRestartPrompt) {
    stage = 2;
    start_story_stage();
    texts->scene("quit question");
    answer({"Y"});
    play_frames(1, {"SELECT"});
    play_frames(3);
    for (int reason = 0; reason <= 3; ++reason) {
        restart_reason = reason;
        texts->scene("restart prompt " + std::to_string(reason));
        answer({"Y"}, false);
        prompt_restart_stage();
    }
    texts->expect_every_text_reads(5);
}

// The tallies of a few stages (a cheat, cadets brought home, a perfect
// score) and the scenes after them, answered with B page by page.
TEST_F(ReadableStory, TalliesAndTheScenesAfterThem) {
    struct Tally {
        const char* name;
        int stage, path, cheat, cadets, score;
    };
    const Tally tallies[] = {{"stage 3 tally and scene", 3, PLOT_PATH_A, 0, 0, 1200},
                             {"stage 2 tally with a cheat", 2, PLOT_PATH_A, 1, 0, 10},
                             {"stage 6 tally with cadets home", 6, PLOT_PATH_A, 0, 3, 5400},
                             {"stage 9C tally and its layered scene", 9, PLOT_PATH_C, 0, 0, 40000}};
    for (const Tally& t : tallies) {
        std::memset(npc, 0, sizeof npc);
        npc[0].type = NPC_HERO;
        npc[0].items_found = 7;
        npc[0].kills = 12;
        for (int i = 1; i <= t.cadets; ++i) {
            npc[i].type = NPC_CADET;
            npc[i].rescued = 1;
        }
        stage = t.stage;
        plot_path = t.path;
        cheat_mode = t.cheat;
        score = t.score;
        texts->scene(t.name);
        answer({"B", "B", "B", "B"});
        run_stage_complete();
    }
    texts->expect_every_text_reads(4);
}

TEST_F(ReadableStory, TheMissionQuestion) {
    stage = 7;
    plot_path = PLOT_PATH_B;
    std::memset(npc, 0, sizeof npc);
    npc[0].type = NPC_HERO;
    texts->scene("stage 7B mission question");
    answer({"B", "B", "B", "B", "B", "B"});
    run_stage_complete();
    texts->expect_every_text_reads(1);
}

// The end of the story: the question about the ending (no), then the four
// closing pages, with a perfect score and without, and with a cheat.
TEST_F(ReadableStory, TheClosingPages) {
    struct Ending {
        const char* name;
        int path, score, cheat;
    };
    const Ending endings[] = {{"ending A, perfect score", PLOT_PATH_A, SCORE_CAP, 0},
                              {"ending B", PLOT_PATH_B, 31234, 0},
                              {"ending C with a cheat", PLOT_PATH_C, 10, 1}};
    for (const Ending& e : endings) {
        stage = 10;
        plot_path = e.path;
        score = e.score;
        cheat_mode = e.cheat;
        std::memset(npc, 0, sizeof npc);
        npc[0].type = NPC_HERO;
        texts->scene(e.name);
        answer({"B", "B", "Y", "B", "B", "B", "B", "B"});
        run_stage_complete();
    }
    texts->expect_every_text_reads(3);
}

}  // namespace
