/*
 * Starts real programs in child processes with a chosen folder, environment and output file, waits
 * for them under a deadline, and turns what they leave into values a test can check. A run passes
 * through environment_with, fork and execve, then a polling wait, and its output is read back from
 * a file in the working folder. Headless game runs add a script file and environment entries to
 * that, and their log is parsed separately. shared_game_run puts a lock file and a marker file
 * beside a run's folder, so that several processes can use one run.
 */
#include "support/program_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

std::string make_temp_dir(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp writes the final name over the six X's, so it needs a writable copy with its own
    // terminating null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return made ? made : "";
}

void remove_tree(const std::string& path) {
    // An empty path is what make_temp_dir answers when it fails, so there is nothing to remove.
    if (path.empty()) return;
    const std::string cmd = "rm -rf '" + path + "'";
    [[maybe_unused]] const int rc = std::system(cmd.c_str());
}

std::string make_process_temp_dir(const std::string& prefix) {
    // Built at the first call and destroyed at the normal end of the process, which is when the
    // recorded folders go.
    static struct Made {
        std::vector<std::string> dirs;
        ~Made() {
            for (const std::string& d : dirs) remove_tree(d);
        }
    } made;
    std::string dir = make_temp_dir(prefix);
    if (!dir.empty()) made.dirs.push_back(dir);
    return dir;
}

// The environment may point a run elsewhere; the build's own folders otherwise.
std::string data_dir() {
    const char* d = std::getenv("QX_DATA_DIR");
    return d ? d : QX_TEST_DATA_DIR;
}

std::string build_dir() {
    const char* d = std::getenv("QX_BUILD_DIR");
    return d ? d : QX_TEST_BUILD_DIR;
}

std::string program_path(const std::string& name) {
    if (name == "game") return build_dir() + "/game/flow/game";
    return build_dir() + "/" + name + "/" + name;
}

void link_game_data(const std::string& dir, const std::vector<std::string>& except) {
    const std::string from = data_dir();
    DIR* d = opendir(from.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool skip = false;
        for (const std::string& x : except) skip = skip || x == name;
        if (skip) continue;
        // symlink never replaces an existing name: a file already in `dir` stays, and the failure
        // is ignored.
        [[maybe_unused]] const int rc = symlink((from + "/" + name).c_str(), (dir + "/" + name).c_str());
    }
    closedir(d);
}

std::map<std::string, std::string> files_left(const std::string& dir, const std::vector<std::string>& except) {
    std::map<std::string, std::string> files;
    DIR* d = opendir(dir.c_str());
    if (!d) return files;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        struct stat st {};
        // lstat looks at the link itself where stat would follow it, so linked game data does not
        // count as a regular file.
        if (std::find(except.begin(), except.end(), name) != except.end() ||
            lstat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    closedir(d);
    return files;
}

static std::vector<std::string> environment_with(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        // An entry without "=" gives npos, and substr then takes it whole as the key. With extra
        // {"A=1", "B"}, the inherited A and B are both dropped here, and the loop below puts back
        // only "A=1".
        for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == key;
        if (!replaced) env.push_back(entry);
    }
    for (const std::string& x : extra)
        if (x.find('=') != std::string::npos) env.push_back(x);
    return env;
}

int start_program(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env,
                  const std::string& output_file) {
    return start_program(exe, {}, cwd, env, output_file);
}

int start_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                  const std::vector<std::string>& env, const std::string& output_file) {
    const std::vector<std::string> full = environment_with(env);
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or -1 when fork failed; everything below runs in
    // the child alone.
    if (pid != 0) return pid;
    // Done before the open and the execve, so a relative output file or program path is taken from
    // `cwd`. The child leaves by _exit, which skips static destructors: with a plain exit it would
    // remove the folders make_process_temp_dir recorded for its parent.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    const int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        // Both streams share one open file and its offset, so they follow each other in the file
        // instead of overwriting. If the open failed, the child keeps the parent's streams.
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    std::vector<char*> envp;
    // The pointers lead into the strings of `full`, which must stay unchanged until execve has
    // copied them.
    for (const std::string& s : full) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execve(exe.c_str(), argv.data(), envp.data());
    // Reached only when execve fails; the parent sees exit code 127, against 126 for a folder that
    // could not be entered.
    _exit(127);
}

int wait_program(int pid, int timeout_s) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    int status = 0;
    while (true) {
        // WNOHANG answers 0 while the child still runs. Asking before looking at the deadline
        // means a child that has already ended reports its own code even with a timeout of 0, as
        // ~StartedProgram passes.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child to be gone, so no zombie stays behind and it writes
            // nothing more.
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ProgramResult run_program(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env,
                          int timeout_s) {
    return run_program(exe, {}, cwd, env, timeout_s);
}

ProgramResult run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                          const std::vector<std::string>& env, int timeout_s) {
    const std::string out = cwd + "/.program_output";
    const int pid = start_program(exe, args, cwd, env, out);
    ProgramResult r;
    const int code = wait_program(pid, timeout_s);
    // Both negative codes become exit_code -1, and timed_out tells them apart: -2 gives -1 with
    // true, -1 (ended by a signal) gives -1 with false.
    r.timed_out = code == -2;
    r.exit_code = code < 0 ? -1 : code;
    std::ifstream in(out);
    std::ostringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
}

HeadlessLog read_headless_log(const std::string& out_dir) {
    HeadlessLog log;
    std::ifstream in(out_dir + "/headless.log");
    std::string line;
    while (std::getline(in, line)) {
        // Every line is kept as text, also those of kinds not parsed below. A missing log gives an
        // empty result with `exited` false.
        log.lines.push_back(line);
        std::istringstream w(line);
        long t = 0;
        std::string kind;
        w >> t >> kind;
        if (kind == "frame") {
            HeadlessFrame f;
            std::string word, hash;
            long n = 0;
            // Fields are found by position: `word` swallows the label before each value, and the
            // number after the kind and both hashes are read only to get past them.
            w >> n >> word >> f.segment >> word >> hash >> word >> hash >> word >> f.light >> word >> f.looks;
            f.at_ms = t;
            log.frames.push_back(f);
        } else if (kind == "segment") {
            HeadlessSegment s;
            std::string word;
            w >> s.number >> word >> s.from_ms >> word >> s.screen >> word >> s.light >> word >> s.file;
            // The time that opens a segment's line is its end; its start stands further along in
            // the same line.
            s.until_ms = t;
            log.segments.push_back(s);
        } else if (kind == "voice") {
            HeadlessVoice v;
            std::string word;
            w >> v.number >> word >> v.length >> word >> v.freq;
            v.at_ms = t;
            log.voices.push_back(v);
        } else if (kind == "exit") {
            log.exited = true;
        }
    }
    return log;
}

ProgramResult run_game_headless(const std::string& cwd, const std::string& out_dir, const std::string& script,
                                int timeout_s) {
    const std::string script_file = cwd + "/.headless_script";
    // The unnamed stream is closed at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(script_file) << script;
    return run_program(program_path("game"), cwd,
                       {"QX_HEADLESS=1", "QX_HEADLESS_OUT=" + out_dir, "QX_HEADLESS_SCRIPT=" + script_file,
                        "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                       timeout_s);
}

namespace {

bool exists_path(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The run's outcome beside its folder, for the processes that only read it.
void save_result(const std::string& file, const ProgramResult& r) {
    std::ofstream(file) << r.exit_code << " " << (r.timed_out ? 1 : 0) << "\n";
}

ProgramResult load_result(const std::string& dir, const std::string& file) {
    ProgramResult r;
    int timed_out = 0;
    // The marker holds only the code and the flag, such as "0 0" or "-1 1" after a timeout; the
    // output comes from the file run_program left in the folder.
    std::ifstream(file) >> r.exit_code >> timed_out;
    r.timed_out = timed_out != 0;
    std::ifstream in(dir + "/.program_output");
    std::ostringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
}

void make_run(SharedRun& run, const std::string& script, int timeout_s,
              const std::function<void(const std::string& dir)>& prepare) {
    run.out = run.dir + "/out";
    mkdir(run.out.c_str(), 0755);
    // The output folder already exists here, and the game starts only after `prepare` returns.
    prepare(run.dir);
    run.result = run_game_headless(run.dir, run.out, script, timeout_s);
}

}  // namespace

SharedRun shared_game_run(const std::string& name, const std::string& script, int timeout_s,
                          const std::function<void(const std::string& dir)>& prepare) {
    SharedRun run;
    const char* shared = std::getenv("QX_SHARED_RUNS_DIR");
    if (!shared || !*shared) {
        run.dir = make_process_temp_dir("qx-" + name + "-");
        make_run(run, script, timeout_s, prepare);
        return run;
    }
    std::error_code ec;
    std::filesystem::create_directories(shared, ec);
    run.dir = std::string(shared) + "/" + name;
    const std::string done = run.dir + ".done";
    // The lock and the marker lie beside the run's folder, not in it, so remove_tree below leaves
    // both alone.
    const int lock = open((run.dir + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    // Blocks while another process makes the run. The lock lasts until every copy of the
    // descriptor is closed, and the game started by make_run inherits one.
    if (lock >= 0) flock(lock, LOCK_EX);
    // Looked at only after the lock is asked for, so a process that waited finds the marker the
    // first one wrote.
    if (exists_path(done)) {
        run.out = run.dir + "/out";
        run.result = load_result(run.dir, done);
    } else {
        // What a process killed half-way left is run again.
        remove_tree(run.dir);
        mkdir(run.dir.c_str(), 0755);
        make_run(run, script, timeout_s, prepare);
        // Written last, so the marker stands only for a run that came to its end. A timed-out run
        // gets one too, and later processes read that same result instead of repeating it.
        save_result(done, run.result);
    }
    if (lock >= 0) close(lock);
    return run;
}
