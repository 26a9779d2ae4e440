// The real programs in their windows, ended as a user ends them from the
// terminal that started them (Ctrl+C) or as the system does (SIGTERM): the
// library's X11 system puts handlers of its own on these signals, and the
// programs must end anyway, promptly, with the signal's status, their window
// gone. Each is sent once the program waits in a loop of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "support/program_run.h"
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* program;
    int signal;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program << " " << c.signal; }

class StopSignalWindow : public ::testing::TestWithParam<Case> {};

TEST_P(StopSignalWindow, EndsPromptlyAndItsWindowGoes) {
    const Case c = GetParam();
    XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const ScopedTempDir folder(std::string("qx-stop-window-") + c.program + "-");
    const std::string& dir = folder.path();
    link_game_data(dir);
    StartedProgram program(program_path(c.program), dir,
                           {"DISPLAY=" + x.display(), "QX_HEADLESS", "ASAN_OPTIONS=detect_leaks=0"}, dir + "/output");
    const std::string window = x.wait_for_window(c.program, 90);
    ASSERT_NE(window, "") << "no window";
    // Once the window shows a picture (the logo, the tile-set question) the
    // program waits in a loop of rests or polls.
    bool shows = false;
    for (const auto give_up = Clock::now() + std::chrono::seconds(90); !shows && Clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int w = 0, h = 0;
        for (unsigned char v : x.capture(window, w, h)) shows = shows || v != 0;
    }
    ASSERT_TRUE(shows) << "the window never showed a picture";

    const auto sent = Clock::now();
    ASSERT_EQ(kill(program.pid(), c.signal), 0);
    const int code = program.wait(10);
    const auto took = Clock::now() - sent;
    EXPECT_EQ(code, 128 + c.signal);
    EXPECT_LT(took, std::chrono::seconds(1))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(x.find_window(c.program), "") << "its window is still there";
}

INSTANTIATE_TEST_SUITE_P(Programs, StopSignalWindow,
                         ::testing::Values(Case{"game", SIGINT}, Case{"game", SIGTERM}, Case{"editor", SIGINT},
                                           Case{"editor", SIGTERM}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.program) + (i.param.signal == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });

}  // namespace
