// The real programs on the simulated handheld: the handheld's own system,
// graphics and joystick drivers over the simulated chip, the script's
// buttons read from the GPIO pins and the pictures taken from video memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/script_steps.h"

namespace {

constexpr int RUN_TIMEOUT_S = 240;

using script_steps::tap;

// Past the logo and the title into the menu, a new game without the full
// prologue, into stage 1 and a walk to the right; then back to the menu and
// out. Every step waits for what the game shows or plays, never for time
// alone while the screen moves, so two runs show the same frames.
std::string stage_script() {
    std::string s = "voices 1\n" + tap("B", 3);
    s += tap("B", 2) + tap("Y") + "voices 2\n" + tap("B") + "voices 2\nframes 30\n";
    s += "mark stage\npress RIGHT\nframes 40\nrelease RIGHT\nframes 5\nmark walked\n";
    s += tap("SELECT") + "voices 1\nquiet\n" + tap("B", 2);
    s += tap("UP") + tap("B") + tap("B");
    return s;
}

struct SystemRun {
    std::string dir;
    int exit_code = -1;
    std::string out;
    HeadlessLog log;
    std::string output;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game with one script on both systems at once; once per test process,
// its folders removed when the process ends.
const std::vector<SystemRun>& game_runs() {
    static std::vector<SystemRun> runs;
    if (!runs.empty()) return runs;
    const std::vector<std::vector<std::string>> systems = {
        {"QX_HEADLESS=1", "QX_SIMULATED_HANDHELD"},
        {"QX_HEADLESS", "QX_SIMULATED_HANDHELD=1"},
    };
    std::vector<int> pids;
    for (const auto& system : systems) {
        SystemRun r;
        const std::string dir = make_process_temp_dir("qx-handheld-");
        r.dir = dir;
        r.out = dir + "/out";
        mkdir(r.out.c_str(), 0755);
        link_game_data(dir);
        std::ofstream(dir + "/script") << stage_script();
        std::vector<std::string> env = system;
        env.insert(env.end(), {"QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_OUT=" + r.out,
                               "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        pids.push_back(start_program(program_path("game"), dir, env, dir + "/output"));
        r.output = dir + "/output";
        runs.push_back(r);
    }
    for (size_t k = 0; k < runs.size(); ++k) {
        runs[k].exit_code = wait_program(pids[k], RUN_TIMEOUT_S);
        runs[k].output = read_file(runs[k].output);
        runs[k].log = read_headless_log(runs[k].out);
    }
    return runs;
}

std::vector<std::string> lines_starting(const HeadlessLog& log, const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, word.size() + 1, word + " ") == 0)
            found.push_back(line.substr(space + 1));
    }
    return found;
}

// The log's time of the first line that is `text` after its time, or -1.
long time_of(const HeadlessLog& log, const std::string& text) {
    for (const std::string& line : log.lines) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == text) return std::stol(line.substr(0, space));
    }
    return -1;
}

TEST(HandheldRun, TheGameShowsOnTheHandheldWhatItShowsHeadlessFromStartUpIntoStageOne) {
    const std::vector<SystemRun>& runs = game_runs();
    const SystemRun& headless = runs[0];
    const SystemRun& handheld = runs[1];
    ASSERT_EQ(headless.exit_code, 0) << headless.output;
    ASSERT_EQ(handheld.exit_code, 0) << handheld.output;
    ASSERT_TRUE(handheld.log.exited);

    // The same pictures in the same order, byte for byte: what the drivers
    // put into video memory and the palette the chip was given.
    ASSERT_GE(headless.log.segments.size(), 60u);
    ASSERT_EQ(handheld.log.segments.size(), headless.log.segments.size());
    for (size_t k = 0; k < headless.log.segments.size(); ++k) {
        const HeadlessSegment& a = headless.log.segments[k];
        const HeadlessSegment& b = handheld.log.segments[k];
        SCOPED_TRACE("segment " + std::to_string(a.number));
        ASSERT_EQ(b.screen, a.screen);
        ASSERT_NE(a.file, "-");
        ASSERT_EQ(read_file(handheld.out + "/" + b.file), read_file(headless.out + "/" + a.file));
    }

    // The walk came through the stick's pins: the view moves while it is held.
    const long walk_start = time_of(handheld.log, "mark stage");
    const long walk_end = time_of(handheld.log, "mark walked");
    ASSERT_GE(walk_start, 0);
    int moving = 0;
    for (const HeadlessSegment& s : handheld.log.segments) moving += s.from_ms >= walk_start && s.from_ms < walk_end;
    EXPECT_GE(moving, 30);

    // The graphics driver's display setting: 8 bits per pixel, rows of the
    // virtual screen's 632 bytes, shown from the start of video memory.
    const std::vector<std::string> display = lines_starting(handheld.log, "display");
    ASSERT_FALSE(display.empty());
    for (const std::string& d : display) EXPECT_EQ(d, "display format 02ab row 632 start 03101000");
    EXPECT_EQ(lines_starting(handheld.log, "mode"), std::vector<std::string>{"mode 320x240 virtual 632x512"});

    // The screen is cleared by solid fills of the blitter over the whole
    // virtual screen, each followed by the flush's one-line dummy.
    const std::vector<std::string> blits = lines_starting(handheld.log, "blit");
    int fills = 0;
    for (size_t k = 0; k < blits.size(); ++k) {
        if (blits[k].rfind("blit control 000003f0 ", 0) != 0) continue;
        ++fills;
        SCOPED_TRACE(blits[k]);
        EXPECT_NE(blits[k].find("dest 03101000+0 stride 632 "), std::string::npos);
        ASSERT_LT(k + 1, blits.size());
        EXPECT_EQ(blits[k + 1], "blit control 000007aa dest 03101000+0 stride 632 source 00000000+0 stride 0 "
                                "size 8x1 colour 0");
    }
    ASSERT_GE(fills, 4) << "the loading texts and the logo clear the screen";
    EXPECT_EQ(blits.front(), "blit control 000003f0 dest 03101000+0 stride 632 source 00000000+0 stride 0 "
                             "size 632x512 colour 0");
}

TEST(HandheldRun, TheEditorPaintsAndSavesAMapWithTheHandheldsButtons) {
    const ScopedTempDir folder("qx-handheld-editor-");
    const std::string& dir = folder.path();
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    link_game_data(dir);
    std::ofstream(dir + "/script") << script_steps::editor_paint_row();
    const ProgramResult r = run_program(
        program_path("editor"), dir,
        {"QX_HEADLESS", "QX_SIMULATED_HANDHELD=1", "QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_OUT=" + out},
        RUN_TIMEOUT_S);
    ASSERT_FALSE(r.timed_out) << r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;

    const std::string map = read_file(dir + "/user.map");
    ASSERT_EQ(map.size(), 11254u);
    EXPECT_EQ(map.substr(0, 4), std::string("\1\0\0\0", 4)) << "City";
    const size_t player = map.find('P', 4);
    ASSERT_NE(player, std::string::npos);
    EXPECT_EQ(map.find('P', player + 1), std::string::npos);
    EXPECT_EQ(map.substr(player - 3, 3), "000") << "walls painted up to the player's start";
    size_t painted = 0;
    for (size_t i = 4; i < map.size(); ++i) painted += map[i] != '.';
    EXPECT_LT(painted, 150u) << "the rest of the cleared map stays empty";

    const HeadlessLog log = read_headless_log(out);
    EXPECT_TRUE(log.exited);
    EXPECT_GE(log.segments.size(), 5u) << "the editor's frames, taken from video memory";
    const std::vector<std::string> display = lines_starting(log, "display");
    ASSERT_FALSE(display.empty());
    EXPECT_EQ(display.front(), "display format 02ab row 632 start 03101000");
}

}  // namespace
