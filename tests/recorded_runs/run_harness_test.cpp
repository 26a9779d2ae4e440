// The harness itself, on a run placed beside stage 2's exit: a run that
// reaches the exit before its last frame, and one that does not reach it,
// each fails with what happened; and the menu's way into a new game on
// INSANE.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "run_harness.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// An open cell with a floor a few cells beside stage 2's exit, and the way
// from there to the exit.
struct Approach {
    StartPlace place;
    const char* toward = nullptr;
};

Approach beside_the_exit() {
    stage = 2;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    reset_npcs();
    Approach a;
    if (!load_level_map((data_dir() + "/" + level_datafile_name(2, PLOT_PATH_A)).c_str())) return a;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) {
            if (tile_get(col, row) != TILE_LEVEL_END) continue;
            for (int side : {1, -1}) {
                const int c = col + 4 * side;
                if (tile_get(c, row) == '.' && is_solid_tile(c, row + 1)) {
                    a.place = {c, row};
                    a.toward = side > 0 ? "LEFT" : "RIGHT";
                    return a;
                }
            }
        }
    return a;
}

// What goes wrong when the game plays the run's text, its start placed.
std::vector<std::string> failures_playing(const std::string& text, const StartPlace& place, int seconds) {
    datagen::RecordedRun run;
    std::string error;
    if (!datagen::parse_recorded_run(text, run, error)) return {error};
    RunSounds sounds;
    if (!run_sounds(run, sounds, error)) return {error};
    const std::string dir = make_temp_dir("qx-harness-");
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    place_start_for_trials(place);
    const bool prepared = prepare_run_folder(run, dir, "", error);
    place_start_for_trials({});
    if (!prepared) return {error};
    const std::string script = dir + "/run.script";
    std::ofstream(script) << run_script(run, sounds);
    const ProgramResult result = run_program(program_path("game"), dir, run_environment(script, out), seconds);
    std::vector<std::string> failures = run_failures(run, out, result);
    remove_tree(dir);
    return failures;
}

std::vector<std::string> failures_of(const std::string& moves) {
    const Approach a = beside_the_exit();
    if (!a.toward) return {"no way into stage 2's exit"};
    return failures_playing("start bookmark 2 A normal\n" + moves + " " + a.toward +
                                "\nend complete\nexpect title \"Stage 3: The Big Chase\"\n",
                            a.place, 240);
}

bool says(const std::vector<std::string>& failures, const std::string& text) {
    for (const std::string& f : failures)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

// The way from the menu into a new game on INSANE: the options page, its
// difficulty row, back past the question whether to keep that as the
// default. A script that misses a step waits for ever and times out.
TEST(RunHarness, ANewGameOnInsaneReachesItsFramesOfPlay) {
    const std::vector<std::string> f = failures_playing("start new-game insane\n20 -\n", {}, 120);
    EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
}

TEST(RunHarness, RecordingTheWorldReplacesTheRunsWorldLineOrAddsOne) {
    EXPECT_EQ(with_world_line("start demo 1\n5 RIGHT\n", "0123456789abcdef"),
              "start demo 1\n5 RIGHT\nworld 0123456789abcdef\n");
    EXPECT_EQ(with_world_line("start demo 1\nworld 0000000000000000\n5 RIGHT", "0123456789abcdef"),
              "start demo 1\nworld 0123456789abcdef\n5 RIGHT\n");
}

TEST(RunHarness, ARunThatReachesTheExitBeforeItsLastFrameFailsSayingSo) {
    const std::vector<std::string> f = failures_of("400");
    EXPECT_TRUE(says(f, "the stage completed before the run's last frame")) << ::testing::PrintToString(f);
}

TEST(RunHarness, ARunThatEndsShortOfTheExitFailsSayingSo) {
    const std::vector<std::string> f = failures_of("3");
    EXPECT_TRUE(says(f, "the stage did not complete on the run's last frame")) << ::testing::PrintToString(f);
}

}  // namespace
