// Real play under callgrind: every recorded run (tests/recorded_runs/runs)
// replayed in the real game on the headless platform, and a two-player
// session per screen layout on the editor's two-player map, each in a
// process of its own under valgrind's callgrind. Every picture the game
// copies to the screen ends one count, so each frame of play is counted by
// itself; the stage start and start-up to the logo are counted whole.
//
// Printed per run: the frames of play, the mean, 99th percentile and maximum
// instructions per frame with the frame of the maximum, the frames over the
// budget, the frames shaken by an explosion, the frames that waited (for a
// page, a question or a sound: counted apart from the budget), the sound
// mixer's cost per frame beside it and the stage start; then the start-up,
// the stage starts with and without the prologue, and the floor (a plain
// 320 x 200 copy)
// measured in the same run. Each run's instructions per frame are drawn, with
// the budget across, into a picture beside the table (--pictures DIR,
// default build/bench).
//
//   bench_recorded_play [--jobs N] [--only NAME[,NAME..]] [--until N] [--pictures DIR] [--keep]
//   bench_recorded_play --quick    the floor and 30 frames of stage 1: a check that it works
//
// The inner modes, run under callgrind by the outer one:
//   --play RUN DIR [--until N]     a recorded run
//   --layout L DIR MAP             a two-player session in layout L on the map file MAP
//   --calibrate DIR                the floor and the mixer
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/main_menu.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/run_clock.h"
#include "recorded_runs/run_harness.h"
#include "support/program_run.h"
#include "support/script_steps.h"

namespace {

// The handheld's frame: 1.5 M instructions is about 20 ms on its processor
// at 1.3 to 2 cycles an instruction, the frame with the default pause.
constexpr double FRAME_BUDGET = 1.5e6;
constexpr int FRAME_MS = 20;
// A frame in which the run's clock moved on by more than this waited: for a
// page, a question or a sound to end. Its instructions are spread over the
// wait, and it is left out of the frames held to the budget.
constexpr long WAIT_MS = 10 * FRAME_MS;
constexpr int MIX_RATE = 22050;
constexpr int SAMPLES_PER_FRAME = MIX_RATE * FRAME_MS / 1000;
constexpr int MOST_VOICES = 32;
constexpr int MIX_BUFFER = 256;  // sample frames of one mixing call of the silent driver
constexpr int MIX_CALLS = 4;
constexpr int MIXER_VOICES = 8;  // counted with 0 to 8 voices sounding
constexpr int DEFAULT_JOBS = 4;
constexpr int QUICK_FRAMES = 30;
constexpr int LAYOUT_FRAMES = 120;  // each way, in a two-player session
constexpr const char* LAYOUT_NAMES[] = {"standard", "upside-down", "twister", "table-top"};
// Callgrind dumps on entering the story loop (whose first call is the stage
// start), on leaving the stage start, and on entering the logo.
constexpr const char* STORY_LOOP_FUNCTION = "run_story_stage*";
constexpr const char* STAGE_START_FUNCTION = "start_story_stage*";
constexpr const char* LOGO_FUNCTION = "show_logo*";
constexpr const char* INFO_FILE = "info.txt";
constexpr const char* WALK_MARK = "walk";  // a two-player session's frames of play begin
constexpr const char* CALLGRIND_FILE = "cg";

// ---- inside valgrind: one run, counted picture by picture ----

struct Follow {
    long play_from = -1;
    std::vector<int> voices;   // voices sounding at each picture
    std::vector<int> shaken;   // 1 where the picture was shaken
    std::vector<long> clock_ms;  // the run's clock at each picture
    std::string info_path;
    int frames = 0;            // frames of play the run asks for
    bool written = false;
};
Follow follow;

int voices_sounding() {
    int n = 0;
    for (int v = 0; v < MOST_VOICES; ++v) n += voice_check(v) != nullptr;
    return n;
}

void write_info() {
    if (follow.written) return;
    follow.written = true;
    std::ofstream out(follow.info_path);
    out << "play_from " << follow.play_from << "\nframes " << follow.frames << "\n";
    for (size_t k = 0; k < follow.voices.size(); ++k)
        out << "picture " << k + 1 << " " << follow.voices[k] << " " << follow.shaken[k] << " " << follow.clock_ms[k]
            << "\n";
}

void on_present(long presents) {
    follow.voices.push_back(voices_sounding());
    const ScreenOffset at = jitter_offset(strobe);
    follow.shaken.push_back(screen_jitter == 1 && is_sfx_playing(SFX_EXPLOSION) && (at.x != 0 || at.y != 0));
    follow.clock_ms.push_back(run_clock_ms());
    const std::string label = "picture " + std::to_string(presents);
    CALLGRIND_DUMP_STATS_AT(label.c_str());
}

void on_mark(const char* text) {
    if (std::strcmp(text, PLAY_MARK) == 0 || std::strcmp(text, WALK_MARK) == 0) follow.play_from = headless_presents();
    if (std::strncmp(text, "end ", 4) == 0) write_info();
}

// The game from its start, counted from here on; the bench's own set-up
// before is not.
void play_game(const std::string& dir, const std::string& script_text) {
    const std::string script = dir + "/run.script";
    std::ofstream(script) << script_text;
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    for (const std::string& e : run_environment(script, out)) putenv(strdup(e.c_str()));
    if (chdir(dir.c_str()) != 0) return;
    headless_set_hooks(HeadlessHooks{on_present, on_mark});
    CALLGRIND_TOGGLE_COLLECT;
    start_game();
    run_main_menu();
    shut_down_game();
    CALLGRIND_TOGGLE_COLLECT;
    write_info();
}

void headless_environment() {
    setenv("QX_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

int inner_play(const std::string& name, const std::string& dir, int until) {
    datagen::RecordedRun run;
    std::string error;
    if (!read_recorded_run(recorded_runs_dir() + "/" + name + ".run", run, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    headless_environment();
    if (allegro_init() != 0) return 2;
    RunSounds sounds;
    if (!run_sounds(run, sounds, error) || !prepare_run_folder(run, dir, "", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (DATAFILE** d : {&gfx_data, &sfx_data, &pal_data}) release_datafile(*d);
    allegro_exit();
    follow.info_path = dir + "/" + INFO_FILE;
    follow.frames = until > 0 ? std::min(until, run.frames()) : run.frames();
    play_game(dir, run_script(run, sounds, follow.frames));
    return 0;
}

// Both players walk right, then left, for LAYOUT_FRAMES frames each way.
std::string layout_script() {
    std::string s = script_steps::into_two_player_session("B") + "mark " + WALK_MARK + "\n";
    s += "press RIGHT\npress B\npresents " + std::to_string(LAYOUT_FRAMES) + "\nrelease RIGHT\nrelease B\n";
    s += "press LEFT\npress A\npresents " + std::to_string(LAYOUT_FRAMES) + "\nrelease LEFT\nrelease A\n";
    return s + "exit 0\n";
}

int inner_layout(int layout, const std::string& dir, const std::string& map) {
    link_game_data(dir);
    std::ifstream in(map, std::ios::binary);
    std::ofstream(dir + "/user.map", std::ios::binary) << in.rdbuf();
    headless_environment();
    screen_type = layout;  // kept from session to session, as the options menu leaves it
    follow.info_path = dir + "/" + INFO_FILE;
    follow.frames = 2 * LAYOUT_FRAMES;
    play_game(dir, layout_script());
    return 0;
}

// The floor, and the mixer's cost of one frame's samples with 0 to 8
// voices sounding, each counted by itself.
int inner_calibrate(const std::string& dir) {
    headless_environment();
    if (allegro_init() != 0 || chdir(dir.c_str()) != 0) return 2;
    set_color_depth(8);
    BITMAP* a = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    BITMAP* b = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    clear_to_color(a, 7);
    blit(a, b, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
    CALLGRIND_TOGGLE_COLLECT;
    blit(a, b, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("floor");
    // The library's mixer as the sound drivers run it: 16-bit stereo at
    // 22050 Hz, buffer by buffer.
    install_timer();
    set_config_data("[sound]\nsound_freq=22050", 26);
    reserve_voices(MOST_VOICES, 0);
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) return 2;
    // The headless driver mixes a sample frame a call, as its clock moves; a
    // sound card's driver mixes whole buffers, and so the mixer is set up
    // again with those.
    _mixer_exit();
    if (_mixer_init(MIX_BUFFER * 2, MIX_RATE, 1, 1, &digi_driver->voices) != 0) return 2;
    DATAFILE* sfx = load_datafile_with_password((data_dir() + "/" + SFX_DATAFILE).c_str(), datafile_passwords::COMMON);
    if (!sfx) return 2;
    // The silent driver's buffer: 256 sample frames a call. Each count is of
    // MIX_CALLS calls; the outer side scales it to one frame's samples.
    std::vector<uint16_t> buffer(MIX_BUFFER * 2);
    for (int voices = 0; voices <= MIXER_VOICES; ++voices) {
        if (voices > 0 && voices < datafile_entry_count(sfx) && sfx[voices].type == DAT_SAMPLE)
            play_sample(static_cast<SAMPLE*>(sfx[voices].dat), 200, 128, 1000, 1);
        CALLGRIND_TOGGLE_COLLECT;
        for (int k = 0; k < MIX_CALLS; ++k) _mix_some_samples(reinterpret_cast<uintptr_t>(buffer.data()), 0, 1);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(("mixer " + std::to_string(voices)).c_str());
    }
    return 0;
}

// ---- outside: the jobs under valgrind, their counts, the table ----

struct Dump {
    int part = 0;
    int thread = 1;
    std::string trigger;
    double total = 0;  // without the headless clock's own steps
};

// Time passes on the headless platform in steps of its clock, on the
// program's thread, while the program waits: each step runs the library's
// timer and mixes the sound due, one sample frame at a time. On the handheld
// a wait sleeps, the timer and the mixer run on threads of their own, and
// the mixer's cost is reported beside the frames: the steps are left out.
constexpr const char* HEADLESS_CLOCK_STEP = "::step_to(long long)";

bool is_clock_step(const std::string& function) {
    const std::string step = HEADLESS_CLOCK_STEP;
    return function.size() >= step.size() && function.compare(function.size() - step.size(), step.size(), step) == 0;
}

// A function or file name of a dump: "(id) name" defines the id, "(id)"
// names it again, in this dump or a later one of the same run.
std::string compressed_name(const std::string& text, std::map<std::string, std::string>& names) {
    if (text.empty() || text[0] != '(') return text;
    const size_t close = text.find(')');
    if (close == std::string::npos) return text;
    const std::string id = text.substr(0, close + 1);
    if (close + 1 < text.size()) names[id] = text.substr(close + 2);
    return names[id];
}

// Every dump of the main thread in a job's folder, in order, each total
// less the inclusive cost of the calls to the headless clock's step.
std::vector<Dump> read_dumps(const std::string& dir) {
    std::vector<std::pair<int, std::string>> files;
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    while (const dirent* e = readdir(d)) {
        const std::string f = e->d_name;
        if (f.rfind(CALLGRIND_FILE, 0) != 0) continue;
        // cg.PART-THREAD: parts in order, so that every name is defined
        // before it is named again.
        const size_t dot = f.find('.');
        files.emplace_back(dot == std::string::npos ? 0 : std::atoi(f.c_str() + dot + 1), f);
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    std::vector<Dump> dumps;
    std::map<std::string, std::string> names;
    for (const auto& [part, f] : files) {
        std::ifstream in(dir + "/" + f);
        Dump dump;
        bool has_total = false;
        bool step_call = false;  // the next cost line is that of a call to a clock step
        std::string callee;
        double steps = 0;
        for (std::string line; std::getline(in, line);) {
            if (step_call && !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' ||
                                               line[0] == '-' || line[0] == '*')) {
                const size_t space = line.find(' ');
                if (space != std::string::npos) steps += std::atof(line.c_str() + space + 1);
                step_call = false;
            } else if (line.rfind("part: ", 0) == 0) {
                dump.part = std::atoi(line.c_str() + 6);
            } else if (line.rfind("thread: ", 0) == 0) {
                dump.thread = std::atoi(line.c_str() + 8);
            } else if (line.rfind("desc: Trigger: ", 0) == 0) {
                dump.trigger = line.substr(15);
            } else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) {
                dump.total = std::atof(line.c_str() + line.find(' ') + 1);
                has_total = true;
            } else if (line.rfind("fn=", 0) == 0) {
                compressed_name(line.substr(3), names);
            } else if (line.rfind("cfn=", 0) == 0) {
                callee = compressed_name(line.substr(4), names);
            } else if (line.rfind("calls=", 0) == 0) {
                step_call = is_clock_step(callee);
            }
        }
        dump.total -= steps;
        if (dump.thread == 1 && has_total) dumps.push_back(dump);
    }
    std::sort(dumps.begin(), dumps.end(), [](const Dump& x, const Dump& y) { return x.part < y.part; });
    return dumps;
}

struct Info {
    long play_from = -1;
    int frames = 0;
    std::vector<int> voices, shaken;
    std::vector<long> clock_ms;
};

Info read_info(const std::string& dir) {
    Info info;
    std::ifstream in(dir + "/" + INFO_FILE);
    for (std::string word; in >> word;) {
        if (word == "play_from") in >> info.play_from;
        else if (word == "frames") in >> info.frames;
        else if (word == "picture") {
            int k = 0, v = 0, s = 0;
            long ms = 0;
            in >> k >> v >> s >> ms;
            info.voices.push_back(v);
            info.shaken.push_back(s);
            info.clock_ms.push_back(ms);
        }
    }
    return info;
}

const std::string PICTURE_TRIGGER = "Client Request: picture ";

bool is_trigger(const Dump& d, const char* when, const char* function) {
    const std::string name(function, std::strlen(function) - 1);  // without the '*'
    return d.trigger.rfind(std::string(when) + "=" + name, 0) == 0;
}

struct Measured {
    std::string name;
    bool ok = false;
    std::vector<double> frames;      // instructions of each frame of play
    std::vector<int> voices, shaken;  // at each frame of play
    std::vector<bool> waited;         // the frame waited (WAIT_MS)
    double start_up = -1;            // from the program's start to the logo
    double stage_start = -1;
    bool prologue = false;
};

// Instructions between two pictures, by picture number, and the stage start.
Measured measure(const std::string& name, const std::string& dir, bool prologue) {
    Measured m;
    m.name = name;
    m.prologue = prologue;
    const std::vector<Dump> dumps = read_dumps(dir);
    const Info info = read_info(dir);
    std::map<long, double> picture;
    double since = 0;       // since the last picture
    double in_start = -1;   // inside the stage start, once it began
    double before_logo = 0;
    bool logo = false;
    for (const Dump& d : dumps) {
        since += d.total;
        if (!logo) before_logo += d.total;
        if (is_trigger(d, "--dump-before", LOGO_FUNCTION)) logo = true;
        if (in_start >= 0) in_start += d.total;
        if (is_trigger(d, "--dump-before", STORY_LOOP_FUNCTION)) {
            in_start = 0;
            since = 0;  // the stage start's own; the frames after it start afresh
        } else if (is_trigger(d, "--dump-after", STAGE_START_FUNCTION)) {
            if (in_start >= 0) m.stage_start = in_start;
            in_start = -1;
            since = 0;
        }
        if (d.trigger.rfind(PICTURE_TRIGGER, 0) == 0) {
            const long k = std::atol(d.trigger.c_str() + PICTURE_TRIGGER.size());
            picture[k] = since;
            since = 0;
        }
    }
    if (logo) m.start_up = before_logo;
    if (info.play_from < 0) return m;
    for (long f = 1; f <= info.frames; ++f) {
        const long k = info.play_from + f;
        if (!picture.count(k)) break;
        m.frames.push_back(picture[k]);
        const size_t at = static_cast<size_t>(k - 1);
        m.voices.push_back(at < info.voices.size() ? info.voices[at] : 0);
        m.shaken.push_back(at < info.shaken.size() ? info.shaken[at] : 0);
        m.waited.push_back(at >= 1 && at < info.clock_ms.size() && info.clock_ms[at] - info.clock_ms[at - 1] > WAIT_MS);
    }
    m.ok = !m.frames.empty();
    return m;
}

struct Job {
    std::string name;
    std::vector<std::string> args;  // after the program
    std::string dir;
    bool prologue = false;
    pid_t pid = -1;
};

std::string self_path() {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    return self;
}

pid_t start_job(const Job& job) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<std::string> a = {"valgrind",
                                  "--tool=callgrind",
                                  "--collect-atstart=no",
                                  "--separate-threads=yes",
                                  "--dump-instr=no",
                                  "--dump-line=no",
                                  "-q",
                                  std::string("--dump-before=") + STORY_LOOP_FUNCTION,
                                  std::string("--dump-after=") + STAGE_START_FUNCTION,
                                  std::string("--dump-before=") + LOGO_FUNCTION,
                                  "--callgrind-out-file=" + job.dir + "/" + CALLGRIND_FILE,
                                  self_path()};
    a.insert(a.end(), job.args.begin(), job.args.end());
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string log = job.dir + "/valgrind.log";
    if (FILE* f = std::freopen(log.c_str(), "w", stdout)) (void)f;
    dup2(fileno(stdout), 2);
    execvp("valgrind", argv.data());
    _exit(127);
}

// Runs the jobs, `jobs` at a time.
void run_jobs(std::vector<Job>& all, int jobs) {
    size_t next = 0;
    int running = 0;
    std::map<pid_t, size_t> by_pid;
    while (next < all.size() || running > 0) {
        while (running < jobs && next < all.size()) {
            all[next].pid = start_job(all[next]);
            by_pid[all[next].pid] = next;
            ++running;
            ++next;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        if (by_pid.count(done)) {
            --running;
            std::fprintf(stderr, "  %s done\n", all[by_pid[done]].name.c_str());
        }
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(k, v.size() - 1)];
}

std::string millions(double n) {
    char t[32];
    if (n < 0) return "-";
    if (n >= 1e6) std::snprintf(t, sizeof t, "%.2f M", n / 1e6);
    else std::snprintf(t, sizeof t, "%.0f K", n / 1e3);
    return t;
}

// Instructions per frame over the run, the budget across in red.
void draw_picture(const Measured& m, const std::string& path, double floor_instr) {
    constexpr int W = 800, H = 300, LEFT = 60, TOP = 20, BOTTOM = 30;
    constexpr double TOP_VALUE = 3e6;
    BITMAP* b = create_bitmap_ex(8, W, H);
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = RGB{0, 0, 0, 0};
    constexpr int WHITE = 1, GREY = 2, BLUE = 3, RED = 4, GREEN = 5;
    pal[WHITE] = RGB{63, 63, 63, 0};
    pal[GREY] = RGB{40, 40, 40, 0};
    pal[BLUE] = RGB{10, 30, 60, 0};
    pal[RED] = RGB{63, 10, 10, 0};
    pal[GREEN] = RGB{10, 50, 10, 0};
    clear_to_color(b, WHITE);
    const int plot_w = W - LEFT - 10;
    const int plot_h = H - TOP - BOTTOM;
    const auto y_of = [&](double v) { return TOP + plot_h - static_cast<int>(std::min(v, TOP_VALUE) / TOP_VALUE * plot_h); };
    for (double v = 0; v <= TOP_VALUE; v += 0.5e6) {
        hline(b, LEFT, y_of(v), W - 10, GREY);
        textprintf_ex(b, font, 4, y_of(v) - 4, 0, -1, "%.1f M", v / 1e6);
    }
    const size_t n = m.frames.size();
    for (int x = 0; x < plot_w && n > 0; ++x) {
        const size_t from = static_cast<size_t>(x) * n / static_cast<size_t>(plot_w);
        const size_t to = std::max(from + 1, static_cast<size_t>(x + 1) * n / static_cast<size_t>(plot_w));
        double most = 0;
        bool waited = false;  // the most is of a frame that waited
        for (size_t f = from; f < to && f < n; ++f)
            if (m.frames[f] > most) {
                most = m.frames[f];
                waited = m.waited[f];
            }
        vline(b, LEFT + x, y_of(0), y_of(most), waited ? GREY : most > FRAME_BUDGET ? RED : BLUE);
    }
    hline(b, LEFT, y_of(FRAME_BUDGET), W - 10, RED);
    if (floor_instr > 0) hline(b, LEFT, y_of(floor_instr), W - 10, GREEN);
    textprintf_ex(b, font, 4, 4, 0, -1, "%s: instructions per frame, %d frames; red: the budget, %.1f M; grey: waited",
                  m.name.c_str(),
                  static_cast<int>(n), FRAME_BUDGET / 1e6);
    textprintf_ex(b, font, LEFT, H - BOTTOM + 8, 0, -1, "frame 1");
    textprintf_right_ex(b, font, W - 10, H - BOTTOM + 8, 0, -1, "frame %d", static_cast<int>(n));
    save_bmp(path.c_str(), b, pal);
    destroy_bitmap(b);
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string w; std::getline(s, w, ',');) out.push_back(w);
    return out;
}

bool wanted(const std::vector<std::string>& only, const std::string& name) {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

// The editor's two-player map, painted by the real editor.
std::string paint_two_player_map(const std::string& dir) {
    link_game_data(dir);
    std::ofstream(dir + "/paint") << script_steps::editor_two_player_floor();
    run_program(program_path("editor"), dir,
                {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + dir + "/paint", "QX_HEADLESS_IMAGES=0"}, 120);
    return dir + "/user.map";
}

int outer(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    int jobs = DEFAULT_JOBS, until = 0;
    std::vector<std::string> only;
    std::string pictures = build_dir() + "/../bench";
    bool quick = false, keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = split(argv[++i]);
        else if (a == "--until" && i + 1 < argc) until = std::atoi(argv[++i]);
        else if (a == "--pictures" && i + 1 < argc) pictures = argv[++i];
        else if (a == "--quick") quick = true;
        else if (a == "--keep") keep = true;
        else {
            std::fprintf(stderr, "usage: bench_recorded_play [--jobs N] [--only NAME,..] [--until N] [--pictures DIR] [--keep] [--quick]\n");
            return 2;
        }
    }
    if (quick) {
        only = {"stage_01_normal"};
        until = QUICK_FRAMES;
    }
    mkdir(pictures.c_str(), 0755);
    const std::string top = make_temp_dir("qx-bench-play-");
    std::vector<Job> all;
    // Each job's folder goes after its mode and first argument.
    const auto add = [&](const std::string& name, const std::string& folder, std::vector<std::string> args,
                         bool prologue = false) {
        Job j;
        j.name = name;
        j.dir = top + "/" + folder;
        mkdir(j.dir.c_str(), 0755);
        j.args = std::move(args);
        j.args.insert(j.args.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(j.args.size())), j.dir);
        j.prologue = prologue;
        all.push_back(j);
    };
    add("calibrate", "calibrate", {"--calibrate"});
    for (const std::string& name : recorded_run_names()) {
        if (!wanted(only, name)) continue;
        datagen::RecordedRun run;
        std::string error;
        const bool new_game = read_recorded_run(recorded_runs_dir() + "/" + name + ".run", run, error) &&
                              run.start == datagen::RunStart::NewGame && run.stage == 1;
        std::vector<std::string> args = {"--play", name};
        if (until > 0) args.insert(args.end(), {"--until", std::to_string(until)});
        add(name, name, args, new_game);
    }
    if (!quick) {
        const std::string map_dir = top + "/map";
        mkdir(map_dir.c_str(), 0755);
        const std::string map = paint_two_player_map(map_dir);
        for (int layout = 0; layout < 4; ++layout) {
            if (!only.empty() && !wanted(only, LAYOUT_NAMES[layout])) continue;
            add(std::string("two players, ") + LAYOUT_NAMES[layout], "layout" + std::to_string(layout),
                {"--layout", std::to_string(layout)});
            all.back().args.push_back(map);
        }
    }
    std::fprintf(stderr, "bench: %zu processes under callgrind, %d at a time, in %s\n", all.size(), jobs, top.c_str());
    run_jobs(all, jobs);

    // The floor and the mixer.
    double floor_instr = 0;
    std::map<int, double> mixer;
    for (const Dump& d : read_dumps(all[0].dir)) {
        if (d.trigger == "Client Request: floor") floor_instr = d.total;
        if (d.trigger.rfind("Client Request: mixer ", 0) == 0)
            mixer[std::atoi(d.trigger.c_str() + 22)] = d.total / (MIX_CALLS * MIX_BUFFER) * SAMPLES_PER_FRAME;
    }
    const auto mixer_cost = [&](int voices) {
        if (mixer.empty()) return 0.0;
        const int most = mixer.rbegin()->first;
        if (voices <= most) return mixer.count(voices) ? mixer.at(voices) : 0.0;
        // Past the voices measured, each further voice costs what the last did.
        return mixer.at(most) + (voices - most) * (mixer.at(most) - mixer.at(most - 1));
    };

    std::printf("\nInstructions per frame of play (callgrind, x86); budget %.1f M a frame; floor (a plain 320 x 200 "
                "copy) %.0f\n\n",
                FRAME_BUDGET / 1e6, floor_instr);
    std::printf("frames that waited (the run's clock moved on by more than %ld ms: a page, a question) are counted "
                "apart,\nand p99, max and over are of the others\n\n",
                WAIT_MS);
    std::printf("%-26s %6s %9s %9s %9s %7s %6s %7s %11s %6s %11s %11s %9s\n", "run", "frames", "mean", "p99", "max", "at",
                "over", "shaken", "shaken max", "waits", "waited max", "mixer max", "stage start");
    std::vector<Measured> measured;
    bool all_ok = true;
    for (size_t i = 1; i < all.size(); ++i) {
        Measured m = measure(all[i].name, all[i].dir, all[i].prologue);
        if (!m.ok) {
            std::printf("%-26s no frames counted (see %s/valgrind.log)\n", m.name.c_str(), all[i].dir.c_str());
            all_ok = false;
            continue;
        }
        double sum = 0, most = 0, shaken_most = 0, mixer_most = 0, waited_most = 0;
        size_t at = 0;
        int over = 0, shaken = 0, waits = 0;
        std::vector<double> held;  // the frames that did not wait
        for (size_t f = 0; f < m.frames.size(); ++f) {
            sum += m.frames[f];
            mixer_most = std::max(mixer_most, mixer_cost(m.voices[f]));
            if (m.waited[f]) {
                ++waits;
                waited_most = std::max(waited_most, m.frames[f]);
                continue;
            }
            held.push_back(m.frames[f]);
            if (m.frames[f] > most) {
                most = m.frames[f];
                at = f + 1;
            }
            over += m.frames[f] > FRAME_BUDGET;
            if (m.shaken[f]) {
                ++shaken;
                shaken_most = std::max(shaken_most, m.frames[f]);
            }
        }
        std::printf("%-26s %6zu %9s %9s %9s %7zu %6d %7d %11s %6d %11s %11s %11s\n", m.name.c_str(), m.frames.size(),
                    millions(sum / static_cast<double>(m.frames.size())).c_str(), millions(percentile(held, 0.99)).c_str(),
                    millions(most).c_str(), at, over, shaken, shaken ? millions(shaken_most).c_str() : "-", waits,
                    waits ? millions(waited_most).c_str() : "-", millions(mixer_most).c_str(),
                    millions(m.stage_start).c_str());
        std::string file = m.name;
        for (char& c : file)
            if (c == ' ' || c == ',') c = '_';
        draw_picture(m, pictures + "/" + file + ".bmp", floor_instr);
        measured.push_back(m);
    }
    double start_up = -1, with_prologue = -1, without_prologue = -1;
    std::string without_name;
    for (const Measured& m : measured) {
        if (m.start_up >= 0) start_up = std::max(start_up, m.start_up);
        if (m.stage_start < 0) continue;
        if (m.prologue) {
            with_prologue = std::max(with_prologue, m.stage_start);
        } else if (m.stage_start > without_prologue) {
            without_prologue = m.stage_start;
            without_name = m.name;
        }
    }
    std::printf("\n%-52s %12s\n", "once", "instructions");
    std::printf("%-52s %12.0f\n", "floor: a plain 320 x 200 copy", floor_instr);
    std::printf("%-52s %12.0f\n", "program start to the logo", start_up);
    std::printf("%-52s %12.0f\n", "stage start, stage 1 from a new game (the prologue)", with_prologue);
    std::printf("%-52s %12.0f\n", ("stage start without the prologue (most: " + without_name + ")").c_str(),
                without_prologue);
    std::printf("\nthe sound mixer, 16-bit stereo at %d Hz, one %d ms frame (%d samples), by voices sounding:\n", MIX_RATE,
                FRAME_MS, SAMPLES_PER_FRAME);
    for (const auto& [voices, n] : mixer) std::printf("  %d voices: %.0f\n", voices, n);
    std::printf("\npictures of instructions per frame: %s/*.bmp\n", pictures.c_str());
    if (keep)
        std::printf("the counts are kept in %s\n", top.c_str());
    else
        remove_tree(top);
    return all_ok && floor_instr > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--play" && argc >= 4) return inner_play(argv[2], argv[3], argc >= 6 ? std::atoi(argv[5]) : 0);
    if (mode == "--layout" && argc >= 5) return inner_layout(std::atoi(argv[2]), argv[3], argv[4]);
    if (mode == "--calibrate" && argc >= 3) return inner_calibrate(argv[2]);
    return outer(argc, argv);
}
