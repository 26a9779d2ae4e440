// Every recorded run of the story stages, replayed in the real game on the
// headless platform at game speed 0: the run reaches the end it was
// recorded to (the stage complete, its tally, the next stage's title card)
// and shows on its way what it expects (the messages of the stage's events).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "datagen/media/demo_file.h"
#include "game/world/shared_files.h"
#include "run_harness.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Generous for a loaded machine and the sanitizers: start-up and the menu,
// then some tens of milliseconds a frame.
int timeout_s(const datagen::RecordedRun& run) { return 120 + run.frames() / 4; }

// Replays a run in the game and lists what it failed to show. A demo run
// plays the demo file of the game data.
std::string replay(const std::string& name, const datagen::RecordedRun& run) {
    std::string error;
    RunSounds sounds;
    if (!run_sounds(run, sounds, error)) return error;
    const std::string dir = make_temp_dir("qx-run-" + name + "-");
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    if (!prepare_run_folder(run, dir, "", error)) return error;
    const std::string script = dir + "/run.script";
    std::ofstream(script) << run_script(run, sounds);
    const ProgramResult result = run_program(program_path("game"), dir, run_environment(script, out), timeout_s(run));
    const std::vector<std::string> failures = run_failures(run, out, result);
    if (failures.empty()) {
        remove_tree(dir);
        return "";
    }
    std::string all = name + " (" + std::to_string(run.frames()) + " frames, kept in " + dir + "):\n";
    for (const std::string& f : failures) all += f + "\n";
    return all;
}

class RecordedRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedRunTest, ReachesWhatItWasRecordedToShow) {
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(read_recorded_run(recorded_runs_dir() + "/" + GetParam() + ".run", run, error)) << error;
    EXPECT_EQ(replay(GetParam(), run), "");
}

// The attract demo of the game data, played from the menu as the attract
// mode plays it, shows what it was recorded to show.
TEST(AttractDemoRun, ThePlayerReachesWhatTheDemoWasRecordedToShow) {
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(datagen::parse_recorded_run(datagen::attract_demo_run(), run, error)) << error;
    ASSERT_EQ(run.start, datagen::RunStart::Demo);
    ASSERT_FALSE(run.checks.empty());
    EXPECT_EQ(replay("attract_demo", run), "");
}

// The runs are found, and every story variant has its run on NORMAL, named
// after its level datafile: "qx_l05a.zor" is finished by "stage_05a_normal".
// A lost folder or a run left out fails here rather than passing unreplayed.
TEST(RecordedRuns, EveryStoryVariantHasARunOnNormal) {
    const std::vector<std::string> names = recorded_run_names();
    ASSERT_FALSE(names.empty()) << "no recorded runs in " << recorded_runs_dir();
    for (const datafile_passwords::LevelEntry& level : datafile_passwords::LEVELS) {
        const std::string file = level.file;  // "qx_lNN[x].zor"
        const std::string run = "stage_" + file.substr(4, file.find('.') - 4) + "_normal";
        EXPECT_NE(std::find(names.begin(), names.end(), run), names.end()) << "no " << run << ".run for " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRunTest, ::testing::ValuesIn(recorded_run_names()),
                         [](const ::testing::TestParamInfo<std::string>& run) { return run.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedRunTest);

}  // namespace
