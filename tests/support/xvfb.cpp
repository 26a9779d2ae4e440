/*
 * Starts an Xvfb server as a child process and drives programs on it through command-line tools
 * run by the shell. The constructor picks a display number and waits until the server answers; the
 * destructor stops it. Window searches, captures and key presses go through one helper that puts
 * the chosen display into the command's environment and hands back what it printed, so they depend
 * on the constructor having succeeded.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::string read_all(FILE* p) {
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    return out;
}

}  // namespace

// Tries up to 20 display numbers between 100 and 899, spread by process id so that test processes
// running side by side seldom meet. Process 1000 starts at 100 + 7000 % 800 = 700 and goes on to
// 713. When none works, pid_ stays -1 and running() is false.
XvfbServer::XvfbServer() {
    for (int attempt = 0; attempt < 20 && pid_ < 0; ++attempt) {
        const int number = 100 + static_cast<int>((getpid() * 7 + attempt * 13) % 800);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        // An X server keeps this lock file for its display number, so the number is skipped
        // without starting a process.
        if (access(lock.c_str(), F_OK) == 0) continue;
        const std::string disp = ":" + std::to_string(number);
        const pid_t pid = fork();
        if (pid == 0) {
            const int devnull = open("/dev/null", 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", disp.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit ends the child without running the exit
            // handlers or flushing the stdio buffers it copied from the test.
            _exit(127);
        }
        display_ = disp;
        // Up to 100 looks, 100 ms apart, so a server that stays silent is given up after ten
        // seconds or a little more.
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it did not start; try another number
            if (std::system(("xdpyinfo -display " + disp + " >/dev/null 2>&1").c_str()) == 0) {
                pid_ = pid;
                break;
            }
        }
        if (pid_ < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// The DISPLAY assignment holds for the first command of a pipeline, which is enough for xwininfo
// piped into awk. The result is "" when the shell cannot be started.
std::string XvfbServer::run(const std::string& command) const {
    const std::string full = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    FILE* p = popen(full.c_str(), "r");
    if (!p) return "";
    std::string out = read_all(p);
    pclose(p);
    return out;
}

// xdotool takes the name as a pattern, and the anchors make it match the whole title. Of several
// matching windows the first one listed is used.
std::string XvfbServer::find_window(const std::string& name) const {
    std::string out = run("xdotool search --name '^" + name + "$'");
    const size_t end = out.find('\n');
    return end == std::string::npos ? out : out.substr(0, end);
}

std::string XvfbServer::wait_for_window(const std::string& name, int seconds) const {
    std::string window;
    for (int i = 0; i < seconds * 10 && window.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = find_window(name);
    }
    return window;
}

std::vector<unsigned char> XvfbServer::capture(const std::string& window, int& width, int& height) const {
    constexpr int SCREEN_W = 320;
    std::vector<unsigned char> shot = capture_window(window, width, height);
    const int scale = width / SCREEN_W;
    // A 960 x 720 window has scale 3 and goes on to be reduced to 320 x 240; a 320-pixel-wide one
    // has scale 1 and is returned as captured.
    if (shot.empty() || scale < 2 || width != scale * SCREEN_W || height % scale != 0) return shot;
    const int w = width / scale, h = height / scale;
    std::vector<unsigned char> screen;
    screen.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The byte offset of the top left pixel of a scaled block: at scale 2 in a
            // 640-pixel-wide shot, (1,1) is at (1 * 2 * 640 + 1 * 2) * 3 = 3846.
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(scale) * static_cast<size_t>(width) +
                               static_cast<size_t>(x) * static_cast<size_t>(scale)) * 3;
            screen.insert(screen.end(), shot.begin() + static_cast<long>(at), shot.begin() + static_cast<long>(at) + 3);
        }
    width = w;
    height = h;
    return screen;
}

std::vector<unsigned char> XvfbServer::capture_window(const std::string& window, int& width, int& height) const {
    width = height = 0;
    const std::string size = run("xwininfo -id " + window + " | awk '/Width:/{w=$2}/Height:/{h=$2}END{print w, h}'");
    if (std::sscanf(size.c_str(), "%d %d", &width, &height) != 2 || width <= 0 || height <= 0) return {};
    const std::string raw = run("import -window " + window + " -depth 8 rgb:-");
    // A short or failed capture yields a different byte count and is dropped whole, so callers
    // never index past the end; width and height keep the measured size.
    if (raw.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return {};
    return std::vector<unsigned char>(raw.begin(), raw.end());
}

void XvfbServer::key(const std::string& window, const std::string& keys) const {
    run("xdotool key --window " + window + " " + keys);
}

void XvfbServer::key_down(const std::string& window, const std::string& k) const {
    run("xdotool keydown --window " + window + " " + k);
}

void XvfbServer::key_up(const std::string& window, const std::string& k) const {
    run("xdotool keyup --window " + window + " " + k);
}
