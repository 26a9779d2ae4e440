// The game of the 32-bit ARM build (`make arm`), run under qemu-arm on the
// headless platform, against this machine's own build with the same scripts:
// start-up, a walk through the menu, the first frames of stage 1 and the
// attract demo. Each run must show the same frames, byte for byte, and leave
// the same files behind. Then every recorded run and the attract demo,
// replayed by each build's replay_run: the two logs must be the same line
// for line (every screen change, every sound with its time, the world after
// the last frame of play), and the world the one the run recorded.
// QX_ARM_BUILD names the ARM build's folder (its `build` and `sysroot`).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datagen/media/demo_file.h"
#include "recorded_runs/run_harness.h"
#include "support/program_run.h"
#include "support/script_steps.h"

namespace {

constexpr int RUN_TIMEOUT_S = 300;

using script_steps::tap;

// Past the logo and the title into the menu; the last row quits. Every step
// waits for what the game shows or plays, or for time only while the screen
// stands still, so that two runs show the same frames.
const std::string TO_THE_MENU = "voices 1\n" + tap("B", 3);
const std::string QUIT = tap("UP") + tap("B") + tap("B");  // from the first row

struct Scenario {
    const char* name;
    std::string script;
};

std::vector<Scenario> scenarios() {
    return {
        {"start-up", "voices 4\n" + QUIT},
        {"menu walk", TO_THE_MENU + tap("DOWN") + tap("DOWN") + tap("DOWN") + tap("B") + tap("RIGHT") +
                          tap("DOWN") + tap("DOWN") + tap("DOWN") + tap("B") + tap("Y") + tap("Y", 2) +
                          "quiet\n" + tap("A") + tap("DOWN") + tap("B") + tap("B")},
        {"stage 1", TO_THE_MENU + tap("B", 2) + tap("Y") + "voices 2\n" + tap("B") +
                        "voices 2\nframes 30\npress RIGHT\nframes 40\nrelease RIGHT\nframes 5\n" + tap("SELECT") +
                        "voices 1\nquiet\n" + tap("B", 2) + QUIT},
        {"attract demo", TO_THE_MENU + "press R\npress DOWN\nvoices 2\nrelease DOWN\nrelease R\nframes 300\n" +
                             "press B\nvoices 2\nrelease B\nwait 1000\n" + QUIT},
    };
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files a run left in its folder, but its script and output.
const std::vector<std::string> NOT_LEFT_BY_THE_RUN = {"script", "output"};

struct ScenarioRun {
    std::string dir, out;
    int exit_code = -1;
    HeadlessLog log;
};

// A shell script that runs a program of the ARM build under the emulator:
// the harness starts programs by their path.
std::string arm_launcher(const std::string& arm_build, const std::string& dir, const std::string& name,
                         const std::string& program) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\nexec qemu-arm -L '" << arm_build << "/sysroot' '" << arm_build << "/build/"
                        << program << "' \"$@\"\n";
    chmod(path.c_str(), 0755);
    return path;
}

class ArmRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* arm = std::getenv("QX_ARM_BUILD");
        if (!arm) GTEST_SKIP() << "QX_ARM_BUILD is not set (make arm-test sets it)";
        arm_build = arm;
        launcher_dir = make_temp_dir("qx-arm-");
        launcher = arm_launcher(arm_build, launcher_dir, "arm-game", "game/flow/game");
        replay_launcher = arm_launcher(arm_build, launcher_dir, "arm-replay", "tests/recorded_runs/replay_run");
    }
    void TearDown() override {
        if (!launcher_dir.empty()) remove_tree(launcher_dir);
    }

    std::string arm_build, launcher_dir, launcher, replay_launcher;
};

TEST_F(ArmRun, TheArmGameShowsTheSameFramesAndLeavesTheSameFilesAsThisMachines) {
    struct Pair {
        Scenario scenario;
        ScenarioRun runs[2];  // this machine's, the ARM build's
        std::unique_ptr<StartedProgram> programs[2];
    };
    // Removed however the test ends, an assertion that returns early too,
    // once the programs in them are ended.
    std::vector<std::unique_ptr<ScopedTempDir>> folders;
    std::vector<Pair> pairs;
    for (const Scenario& s : scenarios()) pairs.push_back({s, {}, {}});
    for (Pair& p : pairs) {
        for (int k = 0; k < 2; ++k) {
            ScenarioRun& r = p.runs[k];
            r.dir = folders.emplace_back(std::make_unique<ScopedTempDir>("qx-arm-run-"))->path();
            r.out = r.dir + "/out";
            mkdir(r.out.c_str(), 0755);
            link_game_data(r.dir);
            std::ofstream(r.dir + "/script") << p.scenario.script;
            const std::vector<std::string> env = {"QX_HEADLESS=1", "QX_SIMULATED_HANDHELD",
                                                  "QX_HEADLESS_SCRIPT=" + r.dir + "/script",
                                                  "QX_HEADLESS_OUT=" + r.out, "SDL_VIDEODRIVER=dummy",
                                                  "SDL_AUDIODRIVER=dummy"};
            p.programs[k] =
                std::make_unique<StartedProgram>(k == 0 ? program_path("game") : launcher, r.dir, env, r.dir + "/output");
        }
    }
    for (Pair& p : pairs) {
        SCOPED_TRACE(p.scenario.name);
        for (int k = 0; k < 2; ++k) {
            ScenarioRun& r = p.runs[k];
            r.exit_code = p.programs[k]->wait(RUN_TIMEOUT_S);
            r.log = read_headless_log(r.out);
            EXPECT_EQ(r.exit_code, 0) << (k ? "ARM: " : "x86: ") << read_file(r.dir + "/output");
            EXPECT_TRUE(r.log.exited);
        }
        const ScenarioRun& here = p.runs[0];
        const ScenarioRun& arm = p.runs[1];
        EXPECT_GE(here.log.segments.size(), 20u);
        EXPECT_EQ(arm.log.segments.size(), here.log.segments.size());
        for (size_t i = 0; i < here.log.segments.size() && i < arm.log.segments.size(); ++i) {
            const HeadlessSegment& a = here.log.segments[i];
            const HeadlessSegment& b = arm.log.segments[i];
            ASSERT_EQ(b.screen, a.screen) << "segment " << a.number;
            ASSERT_EQ(read_file(arm.out + "/" + b.file), read_file(here.out + "/" + a.file)) << "segment " << a.number;
        }
        EXPECT_EQ(files_left(arm.dir, NOT_LEFT_BY_THE_RUN), files_left(here.dir, NOT_LEFT_BY_THE_RUN))
            << "the options and bookmarks the runs saved";
        std::printf("%s: %zu frames alike, %zu files alike\n", p.scenario.name, here.log.segments.size(),
                    files_left(here.dir, NOT_LEFT_BY_THE_RUN).size());
    }
}

// Replays at once on the two builds: a few, since the emulator is slow and
// the machine shared.
constexpr size_t REPLAYS_AT_ONCE = 6;
constexpr int REPLAY_TIMEOUT_S = 900;

struct RunReplay {
    std::string name, file;
    datagen::RecordedRun run;
    std::string dirs[2];  // this machine's, the ARM build's
    int pids[2] = {-1, -1};
};

TEST_F(ArmRun, EveryRecordedRunAndTheAttractDemoPlayTheSameOnTheArmBuild) {
    std::vector<RunReplay> replays;
    const std::string demo_file = launcher_dir + "/attract_demo.run";
    std::ofstream(demo_file) << datagen::attract_demo_run();
    std::vector<std::pair<std::string, std::string>> files = {{"attract_demo", demo_file}};
    for (const std::string& name : recorded_run_names())
        files.emplace_back(name, recorded_runs_dir() + "/" + name + ".run");
    for (const auto& [name, file] : files) {
        RunReplay r;
        r.name = name;
        r.file = file;
        std::string error;
        ASSERT_TRUE(read_recorded_run(file, r.run, error)) << error;
        replays.push_back(r);
    }
    ASSERT_GE(replays.size(), 2u);
    size_t runs_alike = 0, frames_alike = 0;
    for (size_t from = 0; from < replays.size(); from += REPLAYS_AT_ONCE) {
        const size_t to = std::min(replays.size(), from + REPLAYS_AT_ONCE);
        // The batch's folders, removed once it is done, however it ends.
        std::vector<std::unique_ptr<ScopedTempDir>> folders;
        for (size_t i = from; i < to; ++i)
            for (int k = 0; k < 2; ++k) {
                RunReplay& r = replays[i];
                r.dirs[k] = folders.emplace_back(std::make_unique<ScopedTempDir>("qx-arm-replay-"))->path();
                r.pids[k] = start_program(k == 0 ? QX_REPLAY_RUN : replay_launcher, {r.file, r.dirs[k], "--frames"},
                                          r.dirs[k], {"QX_DATA_DIR=" + data_dir()}, r.dirs[k] + "/output");
            }
        for (size_t i = from; i < to; ++i) {
            RunReplay& r = replays[i];
            SCOPED_TRACE(r.name);
            HeadlessLog logs[2];
            for (int k = 0; k < 2; ++k) {
                const int code = wait_program(r.pids[k], REPLAY_TIMEOUT_S);
                EXPECT_EQ(code, 0) << (k ? "ARM: " : "x86: ") << read_file(r.dirs[k] + "/output");
                logs[k] = read_headless_log(r.dirs[k] + "/out");
            }
            EXPECT_EQ(world_failures(r.run, r.dirs[0] + "/out"), std::vector<std::string>{});
            EXPECT_EQ(world_failures(r.run, r.dirs[1] + "/out"), std::vector<std::string>{}) << "ARM";
            const std::vector<std::string>& here = logs[0].lines;
            const std::vector<std::string>& arm = logs[1].lines;
            size_t same = 0;
            while (same < here.size() && same < arm.size() && here[same] == arm[same]) ++same;
            const bool alike = same == here.size() && same == arm.size() && !logs[0].frames.empty();
            EXPECT_TRUE(alike) << "log line " << same + 1 << ": \"" << (same < here.size() ? here[same] : "")
                               << "\" here, \"" << (same < arm.size() ? arm[same] : "") << "\" on ARM";
            EXPECT_EQ(files_left(r.dirs[1], NOT_LEFT_BY_THE_RUN), files_left(r.dirs[0], NOT_LEFT_BY_THE_RUN))
                << "the files the runs left";
            if (alike) {
                ++runs_alike;
                frames_alike += logs[0].frames.size();
            }
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "ARM build: %zu of %zu recorded runs (the attract demo among them) alike, %zu frames alike%s",
                  runs_alike, replays.size(), frames_alike,
                  runs_alike == replays.size() ? ", every world as recorded" : "");
    std::printf("%s\n", summary);
    // `make arm-test` closes with it.
    if (const char* file = std::getenv("QX_ARM_SUMMARY")) std::ofstream(file) << summary << "\n";
}

}  // namespace
