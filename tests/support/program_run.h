#pragma once
// Runs the real programs from a test: in a folder of its own, with the game
// data linked in, on the headless platform or under Xvfb, and reads back
// what the headless platform logged.

#include <functional>
#include <map>
#include <string>
#include <vector>

struct ProgramResult {
    int exit_code = -1;     // -1 when killed
    bool timed_out = false;
    std::string output;     // stdout and stderr
};

// A fresh empty folder under the system's temporary folder.
std::string make_temp_dir(const std::string& prefix);
void remove_tree(const std::string& path);
// The same, removed when the test process ends, whatever the tests found:
// for a run that several tests of the process read.
std::string make_process_temp_dir(const std::string& prefix);

// A fresh folder removed when it goes out of scope, also when an assertion
// returns early.
class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& prefix) : path_(make_temp_dir(prefix)) {}
    ~ScopedTempDir() { remove_tree(path_); }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The plain files a program left in `dir` (links such as the game data's
// aside), by name with their bytes, but those named.
std::map<std::string, std::string> files_left(const std::string& dir, const std::vector<std::string>& except = {});

// Links every file of the generated data folder into `dir`, but those named.
void link_game_data(const std::string& dir, const std::vector<std::string>& except = {});

std::string data_dir();               // the generated game data
std::string build_dir();              // the CMake build folder
std::string program_path(const std::string& name);  // "game" or "editor"

// Runs a program in `cwd` with extra environment entries ("NAME=value", or
// "NAME" alone to leave NAME out), killing it after `timeout_s` seconds.
ProgramResult run_program(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env,
                          int timeout_s);
// The same with arguments after the program's name.
ProgramResult run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                          const std::vector<std::string>& env, int timeout_s);

// Starts a program without waiting; answers its process id.
int start_program(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env,
                  const std::string& output_file);
int start_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                  const std::vector<std::string>& env, const std::string& output_file);
// Waits for a started program, killing it after timeout_s; answers its exit
// code, -1 when a signal ended it, -2 when it was killed for taking too long.
int wait_program(int pid, int timeout_s);

// A started program that is ended when the guard goes out of scope, unless
// it was waited for: an assertion that returns early leaves nothing running.
class StartedProgram {
public:
    StartedProgram(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env,
                   const std::string& output_file)
        : pid_(start_program(exe, cwd, env, output_file)) {}
    ~StartedProgram() {
        if (pid_ > 0) wait_program(pid_, 0);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    int pid() const { return pid_; }
    // Its exit code, as wait_program answers it.
    int wait(int timeout_s) {
        const int code = wait_program(pid_, timeout_s);
        pid_ = -1;
        return code;
    }

private:
    int pid_;
};

// The log of a headless run (headless.log), parsed.
struct HeadlessSegment {
    long number = 0;
    long from_ms = 0;
    long until_ms = 0;
    std::string screen;
    int light = 0;
    std::string file;  // picture in the output folder, "-" when none was saved
};
struct HeadlessVoice {
    long number = 0;
    long at_ms = 0;
    long length = 0;
    long freq = 0;
};
struct HeadlessFrame {
    long at_ms = 0;
    long segment = 0;
    int light = 0;
    long looks = 0;  // the program's looks at its input, rests and retraces until then
};
struct HeadlessLog {
    std::vector<HeadlessFrame> frames;
    std::vector<HeadlessSegment> segments;
    std::vector<HeadlessVoice> voices;
    std::vector<std::string> lines;
    bool exited = false;
};
HeadlessLog read_headless_log(const std::string& out_dir);

// Runs the game on the headless platform with a script; the log and the
// pictures land in `out_dir`.
ProgramResult run_game_headless(const std::string& cwd, const std::string& out_dir, const std::string& script,
                                int timeout_s);

// A headless game run that several tests read, made once. Under ctest
// (QX_SHARED_RUNS_DIR set by the group's fixture, which clears the folder
// before and after the group) the first test process to ask runs it under a
// lock and the others read what it left; elsewhere each process runs it once,
// in a folder removed when the process ends. `prepare` fills the working
// folder (data links, files) before the run.
struct SharedRun {
    ProgramResult result;
    std::string dir;  // the working folder
    std::string out;  // the headless log and pictures
};
SharedRun shared_game_run(const std::string& name, const std::string& script, int timeout_s,
                          const std::function<void(const std::string& dir)>& prepare);
