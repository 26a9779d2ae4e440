// Every recorded run of the story stages, replayed in the real game on the
// headless platform at game speed 0: the run reaches the end it was
// recorded to (the stage complete, its tally, the next stage's title card)
// and shows on its way what it expects (the messages of the stage's events).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "run_harness.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Generous for a loaded machine and the sanitizers: start-up and the menu,
// then a few milliseconds a frame.
int timeout_s(const datagen::RecordedRun& run) { return 120 + run.frames() / 20; }

class RecordedRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedRunTest, ReachesWhatItWasRecordedToShow) {
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(read_recorded_run(recorded_runs_dir() + "/" + GetParam() + ".run", run, error)) << error;
    RunSounds sounds;
    ASSERT_TRUE(run_sounds(run, sounds, error)) << error;
    const std::string dir = make_temp_dir("qx-run-" + GetParam() + "-");
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    ASSERT_TRUE(prepare_run_folder(run, dir, "", error)) << error;
    const std::string script = dir + "/run.script";
    std::ofstream(script) << run_script(run, sounds);
    const ProgramResult result = run_program(program_path("game"), dir, run_environment(script, out), timeout_s(run));
    const std::vector<std::string> failures = run_failures(run, out, result);
    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    EXPECT_TRUE(failures.empty()) << GetParam() << " (" << run.frames() << " frames, kept in " << dir << "):\n" << all;
    if (failures.empty()) remove_tree(dir);
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRunTest, ::testing::ValuesIn(recorded_run_names()),
                         [](const ::testing::TestParamInfo<std::string>& run) { return run.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedRunTest);

}  // namespace
