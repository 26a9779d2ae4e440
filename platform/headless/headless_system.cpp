#include "platform/headless/headless_system.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_script.h"
#include "platform/common/pad.h"
#include "platform/common/silent_sound.h"

namespace {

constexpr int GFX_HEADLESS = AL_ID('H', 'D', 'G', 'F');
constexpr int GFX_HEADLESS_WINDOW = AL_ID('H', 'D', 'G', 'W');
constexpr int KEYBOARD_HEADLESS = AL_ID('H', 'D', 'K', 'B');
constexpr int JOY_TYPE_HEADLESS = AL_ID('H', 'D', 'J', 'S');
constexpr int TIMERDRV_HEADLESS = AL_ID('H', 'D', 'T', 'M');
constexpr int MAX_SCREEN_W = 640;
constexpr int MAX_SCREEN_H = 480;
constexpr int MAX_IMAGES = 4000;
constexpr unsigned int REST_SLICE_MS = 4;

// ---- the recorder: what the screen showed, in order -------------------------

struct Recorder {
    std::string out_dir;
    std::FILE* log = nullptr;
    bool images = true;
    std::chrono::steady_clock::time_point start;

    std::vector<unsigned char> screen_memory;  // the screen bitmap's pixels
    int screen_w = 0, screen_h = 0, pitch = 0;
    RGB palette[PAL_SIZE] = {};

    bool have_segment = false;
    uint64_t screen_hash = 0;
    uint64_t palette_hash = 0;
    long segments = 0;
    long changes = 0;
    long segment_start_ms = 0;
    int segment_light = -1;
    RGB segment_palette[PAL_SIZE] = {};
    std::vector<unsigned char> segment_pixels;

    long voices = 0;
    std::vector<long> voice_lengths;
    long presents = 0;
    bool record = true;  // log every change of the screen
    HeadlessHooks hooks;
    ScriptRunner script;
    PadState pad{};
    bool observing = false;
};

Recorder rec;

long now_ms() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - rec.start).count());
}

void log_line(const std::string& text) {
    if (!rec.log) return;
    std::fprintf(rec.log, "%ld %s\n", now_ms(), text.c_str());
    std::fflush(rec.log);
}

uint64_t fnv1a(const unsigned char* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

uint64_t hash_screen() {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < rec.screen_h; ++y)
        h = fnv1a(rec.screen_memory.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.pitch),
                  static_cast<size_t>(rec.screen_w), h);
    return h;
}

uint64_t hash_palette() {
    unsigned char rgb[PAL_SIZE * 3];
    for (int i = 0; i < PAL_SIZE; ++i) {
        rgb[i * 3] = rec.palette[i].r;
        rgb[i * 3 + 1] = rec.palette[i].g;
        rgb[i * 3 + 2] = rec.palette[i].b;
    }
    return fnv1a(rgb, sizeof rgb);
}

// Mean brightness of what is shown, 0 to 255.
int screen_light() {
    long histogram[PAL_SIZE] = {};
    for (int y = 0; y < rec.screen_h; ++y) {
        const unsigned char* row = rec.screen_memory.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.pitch);
        for (int x = 0; x < rec.screen_w; ++x) ++histogram[row[x]];
    }
    long long total = 0;
    for (int i = 0; i < PAL_SIZE; ++i)
        total += histogram[i] * (rec.palette[i].r + rec.palette[i].g + rec.palette[i].b);
    const long long pixels = static_cast<long long>(rec.screen_w) * rec.screen_h;
    return pixels ? static_cast<int>(total * 255 / (pixels * 3 * 63)) : 0;
}

void copy_visible(std::vector<unsigned char>& out) {
    out.resize(static_cast<size_t>(rec.screen_w) * static_cast<size_t>(rec.screen_h));
    for (int y = 0; y < rec.screen_h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.screen_w),
                    rec.screen_memory.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.pitch),
                    static_cast<size_t>(rec.screen_w));
}

void put16(std::FILE* f, unsigned v) {
    std::fputc(static_cast<int>(v & 0xFF), f);
    std::fputc(static_cast<int>((v >> 8) & 0xFF), f);
}

void put32(std::FILE* f, unsigned long v) {
    put16(f, static_cast<unsigned>(v & 0xFFFF));
    put16(f, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

// An 8-bit BMP written with stdio: the library's own writer goes through
// packfiles, which would encrypt it while the program has a password set.
void save_pixels(const std::string& name, const std::vector<unsigned char>& pixels, const RGB* pal) {
    if (rec.out_dir.empty()) return;
    const std::string path = rec.out_dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    const unsigned long row = (static_cast<unsigned long>(rec.screen_w) + 3) & ~3ul;
    const unsigned long image = row * static_cast<unsigned long>(rec.screen_h);
    const unsigned long offset = 14 + 40 + 256 * 4;
    std::fputs("BM", f);
    put32(f, offset + image);
    put32(f, 0);
    put32(f, offset);
    put32(f, 40);
    put32(f, static_cast<unsigned long>(rec.screen_w));
    put32(f, static_cast<unsigned long>(rec.screen_h));
    put16(f, 1);
    put16(f, 8);
    put32(f, 0);
    put32(f, image);
    put32(f, 2835);
    put32(f, 2835);
    put32(f, 256);
    put32(f, 256);
    for (int i = 0; i < PAL_SIZE; ++i) {
        const auto widen = [](int c) { return (c << 2) | (c >> 4); };
        std::fputc(widen(pal[i].b), f);
        std::fputc(widen(pal[i].g), f);
        std::fputc(widen(pal[i].r), f);
        std::fputc(0, f);
    }
    for (int y = rec.screen_h - 1; y >= 0; --y) {
        std::fwrite(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.screen_w), 1,
                    static_cast<size_t>(rec.screen_w), f);
        for (unsigned long pad = static_cast<unsigned long>(rec.screen_w); pad < row; ++pad) std::fputc(0, f);
    }
    std::fclose(f);
}

// Closes the picture of the screen content shown until now.
void end_segment() {
    if (!rec.have_segment) return;
    std::string file = "-";
    if (rec.images && !rec.out_dir.empty() && rec.segments <= MAX_IMAGES) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04ld.bmp", rec.segments);
        file = name;
        save_pixels(file, rec.segment_pixels, rec.segment_palette);
    }
    std::ostringstream s;
    s << "segment " << rec.segments << " from " << rec.segment_start_ms << " screen " << hex(rec.screen_hash)
      << " light " << rec.segment_light << " file " << file;
    log_line(s.str());
    rec.have_segment = false;
}

void record_screen() {
    if (rec.screen_memory.empty()) return;
    const uint64_t sh = hash_screen();
    const uint64_t ph = hash_palette();
    if (rec.have_segment && sh == rec.screen_hash && ph == rec.palette_hash) return;
    const int light = screen_light();
    if (!rec.have_segment || sh != rec.screen_hash) {
        end_segment();
        ++rec.segments;
        rec.have_segment = true;
        rec.screen_hash = sh;
        rec.segment_start_ms = now_ms();
        rec.segment_light = -1;
        copy_visible(rec.segment_pixels);
    }
    rec.palette_hash = ph;
    ++rec.changes;
    if (light > rec.segment_light) {
        rec.segment_light = light;
        std::memcpy(rec.segment_palette, rec.palette, sizeof rec.palette);
    }
    std::ostringstream s;
    s << "frame " << rec.changes << " segment " << rec.segments << " screen " << hex(sh) << " palette " << hex(ph)
      << " light " << light;
    log_line(s.str());
}

void set_script_input(const ScriptInput& in, bool down) {
    log_line(std::string("input ") + std::to_string(static_cast<int>(in.kind)) + " " + std::to_string(in.code) +
             (down ? " down" : " up"));
    switch (in.kind) {
        case InputKind::Button: rec.pad.buttons[in.code] = down; break;
        case InputKind::Direction: rec.pad.directions[in.code] = down; break;
        case InputKind::Key:
            if (!keyboard_driver) break;
            if (down)
                _handle_key_press(scancode_to_ascii(in.code), in.code);
            else
                _handle_key_release(in.code);
            break;
    }
}

void dump_screen(const std::string& file) {
    if (rec.screen_memory.empty()) return;
    std::vector<unsigned char> pixels;
    copy_visible(pixels);
    save_pixels(file, pixels, rec.palette);
    log_line("dump " + file);
}

void mark(const std::string& text) {
    log_line("mark " + text);
    if (rec.hooks.mark) rec.hooks.mark(text.c_str());
}

// A step of the script ends the run: what the log holds so far stays.
void finish_run(int code, const std::string& why) {
    const std::string line = "end " + std::to_string(code) + " " + why;
    log_line(line);
    if (rec.hooks.mark) rec.hooks.mark(line.c_str());
    if (rec.log) std::fclose(rec.log);
    rec.log = nullptr;
    std::fflush(nullptr);
    std::_Exit(code);
}

void install_screen_watch();

// Every look of the program at its input or its clock passes here, and every
// drawing call that is about to cover the screen: what was shown until then
// is recorded even when the program never waited while it showed.
void observe() {
    if (rec.observing) return;
    rec.observing = true;
    install_screen_watch();
    if (rec.record) record_screen();
    ScriptWorld world{now_ms(), rec.segments, rec.voices, rec.presents, &rec.voice_lengths};
    rec.script.advance(world, ScriptActions{set_script_input, dump_screen, mark, finish_run});
    rec.observing = false;
}

void on_voice_start(const SAMPLE* s) {
    ++rec.voices;
    rec.voice_lengths.push_back(s ? static_cast<long>(s->len) : 0);
    std::ostringstream line;
    line << "voice " << rec.voices << " length " << (s ? s->len : 0) << " freq " << (s ? s->freq : 0);
    log_line(line.str());
}

// ---- graphics: the screen in memory -----------------------------------------

// The screen's own routines for the calls that cover much of it; ours look at
// the screen first.
struct ScreenWatch {
    GFX_VTABLE* vtable = nullptr;
    void (*clear_to_color)(BITMAP*, int) = nullptr;
    void (*blit_from_memory)(BITMAP*, BITMAP*, int, int, int, int, int, int) = nullptr;
    void (*blit_to_self)(BITMAP*, BITMAP*, int, int, int, int, int, int) = nullptr;
    void (*do_stretch_blit)(BITMAP*, BITMAP*, int, int, int, int, int, int, int, int, int) = nullptr;
};
ScreenWatch watch;

// A whole picture copied to the screen: the last step of a frame of play.
void count_present(int w, int h) {
    if (w < rec.screen_w || h < rec.screen_h) return;
    ++rec.presents;
    if (rec.hooks.present) rec.hooks.present(rec.presents);
}

// The library stretches a memory bitmap onto the screen line by line
// through the screen's write bank, in no call of the screen's own table: a
// sweep down (nearly) every line of the screen to its last is a whole
// picture. Lines a shaken view leaves out at the top are allowed for.
constexpr int SWEEP_SLACK_LINES = 16;
struct Sweep {
    uintptr_t (*write_bank)(BITMAP*, int) = nullptr;
    int next_line = -1;
    int lines = 0;
    bool paused = false;  // inside a watched call of the screen's table
};
Sweep sweep;

uintptr_t watched_write_bank(BITMAP* b, int line) {
    if (!sweep.paused) {
        if (line == sweep.next_line) {
            ++sweep.lines;
        } else {
            sweep.lines = line < SWEEP_SLACK_LINES ? 1 : 0;
        }
        sweep.next_line = line + 1;
        if (line == rec.screen_h - 1 && sweep.lines >= rec.screen_h - SWEEP_SLACK_LINES) {
            sweep.lines = 0;
            count_present(rec.screen_w, rec.screen_h);
        }
    }
    return sweep.write_bank(b, line);
}

// Runs a call of the screen's table without counting its lines as a sweep.
template <typename Call>
void unswept(Call call) {
    sweep.paused = true;
    call();
    sweep.paused = false;
    sweep.next_line = -1;
}

void watched_clear(BITMAP* b, int colour) {
    observe();
    unswept([&] { watch.clear_to_color(b, colour); });
}
void watched_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    observe();
    unswept([&] { watch.blit_from_memory(src, dst, sx, sy, dx, dy, w, h); });
    count_present(w, h);
}
void watched_blit_to_self(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    observe();
    unswept([&] { watch.blit_to_self(src, dst, sx, sy, dx, dy, w, h); });
}
void watched_stretch(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                     int masked) {
    observe();
    unswept([&] { watch.do_stretch_blit(src, dst, sx, sy, sw, sh, dx, dy, dw, dh, masked); });
    count_present(dw, dh);
}

void install_screen_watch() {
    if (!screen || rec.screen_memory.empty()) return;
    GFX_VTABLE* v = screen->vtable;
    if (v == watch.vtable && v->clear_to_color == watched_clear) return;
    watch.vtable = v;
    watch.clear_to_color = v->clear_to_color;
    watch.blit_from_memory = v->blit_from_memory;
    watch.blit_to_self = v->blit_to_self;
    watch.do_stretch_blit = v->do_stretch_blit;
    v->clear_to_color = watched_clear;
    v->blit_from_memory = watched_blit;
    v->blit_to_self = watched_blit_to_self;
    v->do_stretch_blit = watched_stretch;
}

BITMAP* gfx_init_fullscreen(int w, int h, int v_w, int v_h, int depth);
BITMAP* gfx_init_window(int w, int h, int v_w, int v_h, int depth);
void gfx_exit(BITMAP*);
void gfx_vsync() { observe(); }

void gfx_set_palette(const RGB* p, int from, int to, int /*retracesync*/) {
    for (int i = from; i <= to && i < PAL_SIZE; ++i) rec.palette[i] = p[i];
    observe();
}

GFX_DRIVER make_gfx_driver(int id, int windowed) {
    GFX_DRIVER d{};
    d.id = id;
    d.name = d.desc = "";
    d.ascii_name = windowed ? "Headless window" : "Headless";
    d.init = windowed ? gfx_init_window : gfx_init_fullscreen;
    d.exit = gfx_exit;
    d.vsync = gfx_vsync;
    d.set_palette = gfx_set_palette;
    d.linear = TRUE;
    d.windowed = windowed;
    return d;
}

GFX_DRIVER headless_gfx = make_gfx_driver(GFX_HEADLESS, FALSE);
GFX_DRIVER headless_gfx_window = make_gfx_driver(GFX_HEADLESS_WINDOW, TRUE);

BITMAP* make_screen(GFX_DRIVER* drv, int w, int h, int v_w, int v_h, int depth) {
    if (depth != 8) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
        return nullptr;
    }
    if (w < 1 || h < 1 || w > MAX_SCREEN_W || h > MAX_SCREEN_H) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Resolution not supported"));
        return nullptr;
    }
    const int vw = v_w > w ? v_w : w;
    const int vh = v_h > h ? v_h : h;
    rec.screen_memory.assign(static_cast<size_t>(vw) * static_cast<size_t>(vh), 0);
    rec.screen_w = w;
    rec.screen_h = h;
    rec.pitch = vw;
    rec.have_segment = false;
    drv->w = w;
    drv->h = h;
    drv->vid_mem = vw * vh;
    BITMAP* b = _make_bitmap(vw, vh, reinterpret_cast<uintptr_t>(rec.screen_memory.data()), drv, 8, vw);
    if (b) {
        sweep = Sweep{};
        // The field is a plain pointer to the C bank routine on this machine.
        sweep.write_bank = reinterpret_cast<uintptr_t (*)(BITMAP*, int)>(b->write_bank);
        b->write_bank = reinterpret_cast<void*>(watched_write_bank);
    }
    log_line("mode " + std::to_string(w) + "x" + std::to_string(h) + " virtual " + std::to_string(vw) + "x" +
             std::to_string(vh));
    return b;
}

BITMAP* gfx_init_fullscreen(int w, int h, int v_w, int v_h, int depth) {
    return make_screen(&headless_gfx, w, h, v_w, v_h, depth);
}

BITMAP* gfx_init_window(int w, int h, int v_w, int v_h, int depth) {
    return make_screen(&headless_gfx_window, w, h, v_w, v_h, depth);
}

void gfx_exit(BITMAP*) {
    observe();
    end_segment();
    rec.screen_memory.clear();
    watch = ScreenWatch{};
}

_DRIVER_INFO gfx_list[] = {
    {GFX_HEADLESS, &headless_gfx, TRUE},
    {GFX_HEADLESS_WINDOW, &headless_gfx_window, TRUE},
    {0, nullptr, 0},
};

// ---- keyboard and pad from the script --------------------------------------

int keyboard_init() { return 0; }
void keyboard_exit() {}

KEYBOARD_DRIVER headless_keyboard = {
    KEYBOARD_HEADLESS, "", "", "Headless keyboard", FALSE, keyboard_init, keyboard_exit,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

_DRIVER_INFO keyboard_list[] = {{KEYBOARD_HEADLESS, &headless_keyboard, TRUE}, {0, nullptr, 0}};

int joystick_init() {
    describe_pad();
    return 0;
}
void joystick_exit() {}
int joystick_poll() {
    observe();
    publish_pad_state(rec.pad);
    return 0;
}

JOYSTICK_DRIVER headless_joystick = {
    JOY_TYPE_HEADLESS, "", "", "Headless pad", joystick_init, joystick_exit, joystick_poll,
    nullptr, nullptr, nullptr, nullptr,
};

_DRIVER_INFO joystick_list[] = {{JOY_TYPE_HEADLESS, &headless_joystick, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO digi_list[] = {{DIGI_SILENT, &silent_digi_driver, TRUE}, {0, nullptr, 0}};

// ---- time: Allegro's pthread timer, with rests cut into observed slices ----

TIMER_DRIVER headless_timer;

void timer_rest(unsigned int ms, void (*callback)()) {
    do {
        observe();
        const unsigned int slice = ms < REST_SLICE_MS ? ms : REST_SLICE_MS;
        timerdrv_unix_pthreads.rest(slice, callback);
        ms -= slice;
    } while (ms > 0);
}

_DRIVER_INFO timer_list[] = {{TIMERDRV_HEADLESS, &headless_timer, TRUE}, {0, nullptr, 0}};

// ---- the system driver -----------------------------------------------------

std::string read_file(const char* path, bool& ok) {
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int system_init() {
    if (!std::getenv("QX_HEADLESS")) return -1;
    const HeadlessHooks hooks = rec.hooks;
    rec = Recorder{};
    rec.hooks = hooks;
    rec.start = std::chrono::steady_clock::now();
    if (const char* out = std::getenv("QX_HEADLESS_OUT")) {
        rec.out_dir = out;
        rec.log = std::fopen((rec.out_dir + "/headless.log").c_str(), "w");
    }
    if (const char* images = std::getenv("QX_HEADLESS_IMAGES")) rec.images = std::strcmp(images, "0") != 0;
    if (const char* record = std::getenv("QX_HEADLESS_RECORD")) rec.record = std::strcmp(record, "0") != 0;
    if (const char* script = std::getenv("QX_HEADLESS_SCRIPT")) {
        bool ok = false;
        const std::string text = read_file(script, ok);
        std::vector<ScriptStep> steps;
        std::string error;
        if (!ok || !parse_headless_script(text, steps, error)) {
            std::fprintf(stderr, "%s\n", ok ? error.c_str() : "headless script cannot be read");
            return -1;
        }
        rec.script.load(std::move(steps));
    }
    headless_timer = timerdrv_unix_pthreads;
    headless_timer.id = TIMERDRV_HEADLESS;
    headless_timer.rest = timer_rest;
    set_voice_start_hook(on_voice_start);
    _unix_bg_man = &_bg_man_pthreads;
    if (_unix_bg_man->init()) return -1;
    log_line("start");
    return 0;
}

void system_exit() {
    end_segment();
    log_line("exit");
    set_voice_start_hook(nullptr);
    if (_unix_bg_man) _unix_bg_man->exit();
    _unix_bg_man = nullptr;
    if (rec.log) std::fclose(rec.log);
    rec.log = nullptr;
}

void system_message(const char* msg) { std::fputs(msg, stderr); }
int desktop_depth() { return 8; }
int desktop_resolution(int* w, int* h) {
    *w = 320;
    *h = 240;
    return 0;
}
_DRIVER_INFO* gfx_drivers() { return gfx_list; }
_DRIVER_INFO* digi_drivers() { return digi_list; }
_DRIVER_INFO* keyboard_drivers() { return keyboard_list; }
_DRIVER_INFO* joystick_drivers() { return joystick_list; }
_DRIVER_INFO* timer_drivers() { return timer_list; }

}  // namespace

void prepare_sdl_for_platform() {
    if (!std::getenv("QX_HEADLESS")) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool headless_run_script(const char* script_text) {
    std::vector<ScriptStep> steps;
    std::string error;
    if (!parse_headless_script(script_text, steps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    rec.script.load(std::move(steps));
    return true;
}

bool headless_set_input(const char* input_name, bool down) {
    ScriptInput in{};
    if (!parse_script_input(input_name, in)) return false;
    set_script_input(in, down);  // the pad shows it at the next poll, as a real one would
    return true;
}

long headless_screen_changes() { return rec.segments; }
long headless_presents() { return rec.presents; }
void headless_set_hooks(const HeadlessHooks& hooks) { rec.hooks = hooks; }
long headless_voices_started() { return rec.voices; }

SYSTEM_DRIVER headless_system_driver = {
    SYSTEM_HEADLESS, "", "", "Headless",
    system_init, system_exit,
    _unix_get_executable_name, _unix_find_resource,
    nullptr, nullptr, system_message, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    desktop_depth, desktop_resolution, nullptr,
    _unix_yield_timeslice,
    _unix_create_mutex, _unix_destroy_mutex, _unix_lock_mutex, _unix_unlock_mutex,
    gfx_drivers, digi_drivers, nullptr, keyboard_drivers, nullptr, joystick_drivers, timer_drivers,
};
