// Plays one recorded run in the real game inside this process, on the
// headless platform, and leaves its log and pictures in FOLDER/out, the log
// with the world after the last frame of play: the replay of the recorded
// runs' tests, on this machine and on the ARM build under emulation.
//
//   replay_run RUN FOLDER [--frames] [--slow]
//
// RUN is a run file and FOLDER an empty folder to play in; a demo run plays
// the demo of the game data. --frames logs every change of the screen
// (without pictures). --slow holds the program back on purpose: a busy
// thread of its own shares its processor and every frame of play sleeps a
// little, which must change nothing that the log shows. The exit code is the
// script's: 0 when the run reached its end.
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run_harness.h"

namespace {

constexpr int BAD_START = 2;

// The processor this thread runs on becomes the only one of the process's
// threads from here on, and a thread that never rests competes for it.
void hold_back() {
#ifdef __linux__
    cpu_set_t one;
    CPU_ZERO(&one);
    const int cpu = sched_getcpu();
    CPU_SET(static_cast<size_t>(cpu >= 0 ? cpu : 0), &one);
    sched_setaffinity(0, sizeof one, &one);
#endif
    std::thread([] {
        volatile unsigned long spins = 0;
        for (;;) spins = spins + 1;
    }).detach();
}

void sleep_a_little(long /*frame*/) { std::this_thread::sleep_for(std::chrono::microseconds(300)); }

}  // namespace

int main(int argc, char** argv) {
    std::string run_file, folder;
    bool frames = false, slow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames") frames = true;
        else if (a == "--slow") slow = true;
        else if (run_file.empty()) run_file = a;
        else if (folder.empty()) folder = a;
        else run_file.clear();
    }
    if (run_file.empty() || folder.empty()) {
        std::fprintf(stderr, "usage: replay_run RUN FOLDER [--frames] [--slow]\n");
        return BAD_START;
    }
    datagen::RecordedRun run;
    std::string error;
    if (!read_recorded_run(run_file, run, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return BAD_START;
    }
    // The game runs in the folder: its paths must not depend on where it started.
    folder = std::filesystem::absolute(folder).string();
    const std::string out = folder + "/out";
    mkdir(out.c_str(), 0755);
    std::vector<std::string> environment;
    if (frames) environment.push_back("QX_HEADLESS_RECORD=1");
    RunFollower follow;
    if (slow) {
        hold_back();
        follow.frame = sleep_a_little;
    }
    play_run_here(run, folder, out, "", 0, environment, follow, error);
    std::fprintf(stderr, "%s\n", error.c_str());
    return BAD_START;
}
