// Every recorded run of the story stages, replayed in the real game on the
// headless platform at game speed 0: the run reaches the end it was
// recorded to (the stage complete, its tally, the next stage's title card),
// shows on its way what it expects (the messages of the stage's events) and
// leaves the world after its last frame of play as it was recorded, so that
// any change of how the game plays a run fails it until it is recorded again.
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

// Generous for a loaded machine, the sanitizers and valgrind: a run costs
// only its work.
int timeout_s(const datagen::RecordedRun& run) { return 120 + run.frames() / 20; }

struct Replay {
    std::string dir, out;
    ProgramResult result;
};

// Plays the run file in a fresh folder with replay_run (`args` added).
Replay replay_file(const std::string& name, const std::string& run_file, const datagen::RecordedRun& run,
                   const std::vector<std::string>& args = {}) {
    Replay r;
    r.dir = make_temp_dir("qx-run-" + name + "-");
    r.out = r.dir + "/out";
    std::vector<std::string> all = {run_file, r.dir};
    all.insert(all.end(), args.begin(), args.end());
    r.result = run_program(QX_REPLAY_RUN, all, r.dir, {}, timeout_s(run));
    return r;
}

// Replays a run and lists what it failed to show; a demo run plays the demo
// file of the game data.
std::string replay(const std::string& name, const std::string& run_file, const datagen::RecordedRun& run) {
    const Replay r = replay_file(name, run_file, run);
    std::vector<std::string> failures = run_failures(run, r.out, r.result);
    for (const std::string& f : world_failures(run, r.out)) failures.push_back(f);
    if (failures.empty()) {
        remove_tree(r.dir);
        return "";
    }
    std::string all = name + " (" + std::to_string(run.frames()) + " frames, kept in " + r.dir + "):\n";
    for (const std::string& f : failures) all += f + "\n";
    return all;
}

std::string run_path(const std::string& name) { return recorded_runs_dir() + "/" + name + ".run"; }

class RecordedRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedRunTest, ReachesWhatItWasRecordedToShow) {
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(read_recorded_run(run_path(GetParam()), run, error)) << error;
    EXPECT_EQ(replay(GetParam(), run_path(GetParam()), run), "");
}

// The attract demo of the game data, played from the menu as the attract
// mode plays it, shows what it was recorded to show.
TEST(AttractDemoRun, ThePlayerReachesWhatTheDemoWasRecordedToShow) {
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(datagen::parse_recorded_run(datagen::attract_demo_run(), run, error)) << error;
    ASSERT_EQ(run.start, datagen::RunStart::Demo);
    ASSERT_FALSE(run.checks.empty());
    const ScopedTempDir folder("qx-attract-run-");
    const std::string file = folder.path() + "/attract_demo.run";
    std::ofstream(file) << datagen::attract_demo_run();
    EXPECT_EQ(replay("attract_demo", file, run), "");
}

// A run is a function of its script and its files: played once as usual and
// once with the program held back (a busy thread on its processor, a pause
// in every frame), it logs the same, line for line, every screen change
// and every sound with its time.
TEST(RecordedRunTime, ARunHeldBackLogsTheSameAsOnePlayedAtFullSpeed) {
    const std::string name = "stage_02_normal";
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(read_recorded_run(run_path(name), run, error)) << error;
    const Replay plain = replay_file(name, run_path(name), run, {"--frames"});
    const Replay slow = replay_file(name, run_path(name), run, {"--frames", "--slow"});
    ASSERT_EQ(plain.result.exit_code, 0) << plain.result.output;
    ASSERT_EQ(slow.result.exit_code, 0) << slow.result.output;
    EXPECT_EQ(files_left(slow.dir, {".program_output"}), files_left(plain.dir, {".program_output"}))
        << "the files the runs left";
    const HeadlessLog a = read_headless_log(plain.out);
    const HeadlessLog b = read_headless_log(slow.out);
    EXPECT_GE(a.frames.size(), 1000u) << "every screen change is logged";
    EXPECT_EQ(b.lines.size(), a.lines.size());
    size_t same = 0;
    while (same < a.lines.size() && same < b.lines.size() && a.lines[same] == b.lines[same]) ++same;
    if (same < a.lines.size() || same < b.lines.size())
        ADD_FAILURE() << "line " << same + 1 << ": \"" << (same < a.lines.size() ? a.lines[same] : "")
                      << "\" at full speed, \"" << (same < b.lines.size() ? b.lines[same] : "") << "\" held back";
    remove_tree(plain.dir);
    remove_tree(slow.dir);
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
