/*
 * Records what a program shows and plays while it runs without a display, and feeds it scripted
 * input. Work happens in observe_scripted_run, reached from the program's looks and from the
 * wrappers put into the screen's own drawing table: it records the present picture, then lets the
 * script advance on the counters so far. All state sits in three globals, the recorder, the saved
 * drawing calls and the line sweep, so there is one run at a time. start_scripted_run must come
 * first, since it resets the recorder and sets the source and the clock that the rest relies on.
 */
#include "platform/headless/scripted_run.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/common/silent_sound.h"
#include "platform/headless/headless_script.h"
#include "platform/headless/run_clock.h"

namespace {

// Segments are numbered from 1, so segment 4000 still gets a picture; from 4001 on the log line
// says "file -".
constexpr int MAX_IMAGES = 4000;

struct Recorder {
    RunScreenSource source = nullptr;
    std::string out_dir;
    // Null without an output folder, when the file could not be opened, and after the run has
    // closed it; log_scripted_run then drops its lines.
    std::FILE* log = nullptr;
    bool images = true;

    // The pixel and palette pointers belong to the source, so anything kept beyond the look is
    // copied into the vectors and arrays below.
    RunScreen shown;  // as the source gave it at the last look

    bool have_segment = false;
    uint64_t screen_hash = 0;
    uint64_t palette_hash = 0;
    // Counts screen contents, while changes also counts palette steps: a still picture faded in
    // over 10 palettes adds 1 here and 10 to changes.
    long segments = 0;
    long changes = 0;
    long segment_start_ms = 0;
    // Brightness of segment_palette, or -1 while the segment has no palette yet.
    int segment_light = -1;
    int segment_w = 0, segment_h = 0;
    RGB segment_palette[PAL_SIZE] = {};
    std::vector<unsigned char> segment_pixels;
    std::vector<unsigned char> last_look;  // the screen and palette at the last look
    RGB last_palette[PAL_SIZE] = {};

    long voices = 0;
    // One entry for each voice counted above, in order of start; the script reads it through a
    // pointer at each look.
    std::vector<long> voice_lengths;
    long presents = 0;
    long looks = 0;  // times the program looked at its input or waited
    bool record = true;  // log every change of the screen
    HeadlessHooks hooks;
    ScriptRunner script;
    PadState pad{};
    // Set while a look is being handled, so that a call back into observe_scripted_run from a hook
    // or a script step returns at once.
    bool observing = false;
};

Recorder rec;

long now_ms() { return run_clock_ms(); }

// The running hash can be passed back in as h, so several pieces hash as one stream.
uint64_t fnv1a(const unsigned char* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    // 16 hex digits and the closing zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

const unsigned char* shown_row(int y) {
    return rec.shown.pixels + static_cast<size_t>(y) * static_cast<size_t>(rec.shown.pitch);
}

// Goes row by row over the visible width, so that bytes between the width and the pitch cannot
// make equal pictures differ.
uint64_t hash_screen() {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < rec.shown.h; ++y) h = fnv1a(shown_row(y), static_cast<size_t>(rec.shown.w), h);
    return h;
}

uint64_t hash_palette() {
    unsigned char rgb[PAL_SIZE * 3];
    for (int i = 0; i < PAL_SIZE; ++i) {
        rgb[i * 3] = rec.shown.palette[i].r;
        rgb[i * 3 + 1] = rec.shown.palette[i].g;
        rgb[i * 3 + 2] = rec.shown.palette[i].b;
    }
    return fnv1a(rgb, sizeof rgb);
}

// Mean brightness of what is shown, 0 to 255.
int screen_light() {
    // Counting pixels per colour first means the palette is looked up 256 times rather than once
    // per pixel.
    long histogram[PAL_SIZE] = {};
    for (int y = 0; y < rec.shown.h; ++y) {
        const unsigned char* row = shown_row(y);
        for (int x = 0; x < rec.shown.w; ++x) ++histogram[row[x]];
    }
    long long total = 0;
    const RGB* pal = rec.shown.palette;
    for (int i = 0; i < PAL_SIZE; ++i) total += histogram[i] * (pal[i].r + pal[i].g + pal[i].b);
    const long long pixels = static_cast<long long>(rec.shown.w) * rec.shown.h;
    // Components run from 0 to 63, so a white pixel adds 189. A white screen gives 189 * 255 / 189
    // = 255, and one half white, half black gives 127, rounded down. A screen without pixels gives
    // 0.
    return pixels ? static_cast<int>(total * 255 / (pixels * 3 * 63)) : 0;
}

// Packs the rows without the pitch's gap, the layout save_pixels and same_as_last_look expect.
void copy_visible(std::vector<unsigned char>& out) {
    out.resize(static_cast<size_t>(rec.shown.w) * static_cast<size_t>(rec.shown.h));
    for (int y = 0; y < rec.shown.h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(rec.shown.w), shown_row(y),
                    static_cast<size_t>(rec.shown.w));
}

// Low byte first whatever the machine's own order, as BMP wants it: 0x1234 is written as 34 12.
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
void save_pixels(const std::string& name, const std::vector<unsigned char>& pixels, int w, int h, const RGB* pal) {
    if (rec.out_dir.empty()) return;
    const std::string path = rec.out_dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    // BMP rows are padded to a multiple of 4 bytes: a width of 321 gives 324, while 320 stays 320.
    const unsigned long row = (static_cast<unsigned long>(w) + 3) & ~3ul;
    const unsigned long image = row * static_cast<unsigned long>(h);
    // File header, info header and 256 palette entries of 4 bytes: the pixels begin at byte 1078.
    const unsigned long offset = 14 + 40 + 256 * 4;
    std::fputs("BM", f);
    put32(f, offset + image);
    put32(f, 0);
    put32(f, offset);
    put32(f, 40);
    put32(f, static_cast<unsigned long>(w));
    put32(f, static_cast<unsigned long>(h));
    put16(f, 1);
    put16(f, 8);
    put32(f, 0);
    put32(f, image);
    put32(f, 2835);
    put32(f, 2835);
    put32(f, 256);
    put32(f, 256);
    for (int i = 0; i < PAL_SIZE; ++i) {
        // Spreads 6 bits over 8 by repeating the top bits at the bottom, so that 63 becomes 252 +
        // 3 = 255 and 0 stays 0; a plain shift would leave white at 252.
        const auto widen = [](int c) { return (c << 2) | (c >> 4); };
        std::fputc(widen(pal[i].b), f);
        std::fputc(widen(pal[i].g), f);
        std::fputc(widen(pal[i].r), f);
        std::fputc(0, f);
    }
    // A positive height in the header means the bottom row comes first in the file.
    for (int y = h - 1; y >= 0; --y) {
        std::fwrite(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w), 1, static_cast<size_t>(w), f);
        for (unsigned long pad = static_cast<unsigned long>(w); pad < row; ++pad) std::fputc(0, f);
    }
    std::fclose(f);
}

// Closes the picture of the screen content shown until now.
void end_segment() {
    // Both the end of a screen mode and the end of the run close the segment, so a second call
    // must write nothing.
    if (!rec.have_segment) return;
    std::string file = "-";
    if (rec.images && !rec.out_dir.empty() && rec.segments <= MAX_IMAGES) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04ld.bmp", rec.segments);
        file = name;
        save_pixels(file, rec.segment_pixels, rec.segment_w, rec.segment_h, rec.segment_palette);
    }
    std::ostringstream s;
    s << "segment " << rec.segments << " from " << rec.segment_start_ms << " screen " << hex(rec.screen_hash)
      << " light " << rec.segment_light << " file " << file;
    log_scripted_run(s.str());
    rec.have_segment = false;
}

// Refreshes rec.shown as a side effect; the helpers that read rec.shown rely on a successful call
// before them.
bool look_at_screen() { return rec.source && rec.source(rec.shown) && rec.shown.pixels && rec.shown.palette; }

// Whether the screen and its palette are as the last look saw them; the
// look is kept for the next. Most looks find nothing new, and comparing is
// far cheaper than hashing.
bool same_as_last_look() {
    const size_t w = static_cast<size_t>(rec.shown.w);
    // The size is compared first, so that the row comparison below cannot read past the end of the
    // kept look.
    bool same = rec.last_look.size() == w * static_cast<size_t>(rec.shown.h) &&
                std::memcmp(rec.last_palette, rec.shown.palette, sizeof rec.last_palette) == 0;
    for (int y = 0; y < rec.shown.h && same; ++y)
        same = std::memcmp(rec.last_look.data() + static_cast<size_t>(y) * w, shown_row(y), w) == 0;
    if (!same) {
        copy_visible(rec.last_look);
        std::memcpy(rec.last_palette, rec.shown.palette, sizeof rec.last_palette);
    }
    return same;
}

void record_screen() {
    if (!look_at_screen()) return;
    // The comparison stands first because it also stores the look. An unchanged picture still goes
    // on when no segment is open, as after a mode change, so that it gets a segment of its own.
    if (same_as_last_look() && rec.have_segment) return;
    const uint64_t sh = hash_screen();
    const uint64_t ph = hash_palette();
    // The byte comparison above includes the filler byte of each RGB entry, which the palette hash
    // leaves out; a difference there alone is no change.
    if (rec.have_segment && sh == rec.screen_hash && ph == rec.palette_hash) return;
    const int light = screen_light();
    // New pixels open a new segment; a change of palette alone stays in the present one and just
    // adds a frame line.
    if (!rec.have_segment || sh != rec.screen_hash) {
        end_segment();
        ++rec.segments;
        rec.have_segment = true;
        rec.screen_hash = sh;
        rec.segment_start_ms = now_ms();
        // Below any real brightness, so the first palette is taken even when the screen is black.
        rec.segment_light = -1;
        rec.segment_w = rec.shown.w;
        rec.segment_h = rec.shown.h;
        copy_visible(rec.segment_pixels);
    }
    rec.palette_hash = ph;
    ++rec.changes;
    // The picture is saved with the brightest palette its pixels were shown with. With lights of
    // 0, 60, 120 and 40 during a fade in and out, the palette at 120 is kept, not the dark last
    // one.
    if (light > rec.segment_light) {
        rec.segment_light = light;
        std::memcpy(rec.segment_palette, rec.shown.palette, sizeof rec.segment_palette);
    }
    std::ostringstream s;
    s << "frame " << rec.changes << " segment " << rec.segments << " screen " << hex(sh) << " palette " << hex(ph)
      << " light " << light << " looks " << rec.looks;
    log_scripted_run(s.str());
}

void set_script_input(const ScriptInput& in, bool down) {
    log_scripted_run(std::string("input ") + std::to_string(static_cast<int>(in.kind)) + " " +
                     std::to_string(in.code) + (down ? " down" : " up"));
    switch (in.kind) {
        case InputKind::Button: rec.pad.buttons[in.code] = down; break;
        case InputKind::Direction: rec.pad.directions[in.code] = down; break;
        case InputKind::Key:
            // Without an installed keyboard the key has nowhere to go; the step is logged all the
            // same.
            if (!keyboard_driver) break;
            // These are Allegro's own entry points for keyboard drivers, so the program sees the
            // key in key[] and in the readkey buffer as if it had been typed.
            if (down)
                _handle_key_press(scancode_to_ascii(in.code), in.code);
            else
                _handle_key_release(in.code);
            break;
    }
}

// Takes the screen as it is now with its present palette, unlike a segment's picture, and applies
// neither the images switch nor MAX_IMAGES.
void dump_screen(const std::string& file) {
    if (!look_at_screen()) return;
    std::vector<unsigned char> pixels;
    copy_visible(pixels);
    save_pixels(file, pixels, rec.shown.w, rec.shown.h, rec.shown.palette);
    log_scripted_run("dump " + file);
}

void mark(const std::string& text) {
    log_scripted_run("mark " + text);
    if (rec.hooks.mark) rec.hooks.mark(text.c_str());
}

// A step of the script ends the run: what the log holds so far stays.
void finish_run(int code, const std::string& why) {
    const std::string line = "end " + std::to_string(code) + " " + why;
    log_scripted_run(line);
    if (rec.hooks.mark) rec.hooks.mark(line.c_str());
    if (rec.log) std::fclose(rec.log);
    rec.log = nullptr;
    // _Exit runs no exit handlers or destructors and need not flush stdio, so output still
    // buffered in other streams has to be written out first.
    std::fflush(nullptr);
    std::_Exit(code);
}

void on_voice_start(const SAMPLE* s) {
    ++rec.voices;
    rec.voice_lengths.push_back(s ? static_cast<long>(s->len) : 0);
    std::ostringstream line;
    line << "voice " << rec.voices << " length " << (s ? s->len : 0) << " freq " << (s ? s->freq : 0);
    log_scripted_run(line.str());
}

// ---- the screen's covering calls --------------------------------------------

// The screen's own routines for the calls that cover much of it; ours look at
// the screen first.
struct ScreenWatch {
    // The table the saved routines were taken from; null until the watch is installed.
    GFX_VTABLE* vtable = nullptr;
    void (*clear_to_color)(BITMAP*, int) = nullptr;
    void (*blit_from_memory)(BITMAP*, BITMAP*, int, int, int, int, int, int) = nullptr;
    void (*blit_to_self)(BITMAP*, BITMAP*, int, int, int, int, int, int) = nullptr;
    void (*do_stretch_blit)(BITMAP*, BITMAP*, int, int, int, int, int, int, int, int, int) = nullptr;
};
ScreenWatch watch;

// A whole picture copied to the screen: the last step of a frame of play.
void count_present(int w, int h) {
    // Compared with the size at the last look: on a 320x240 screen a copy of 320x200 is not
    // counted.
    if (w < rec.shown.w || h < rec.shown.h) return;
    ++rec.presents;
    if (rec.hooks.present) rec.hooks.present(rec.presents);
}

// The library stretches a memory bitmap onto the screen line by line
// through the screen's write bank, in no call of the screen's own table: a
// sweep down (nearly) every line of the screen to its last is a whole
// picture. Lines a shaken view leaves out at the top are allowed for.
constexpr int SWEEP_SLACK_LINES = 16;
struct Sweep {
    BITMAP* screen = nullptr;
    uintptr_t (*write_bank)(BITMAP*, int) = nullptr;
    int next_line = -1;
    int lines = 0;
    bool paused = false;  // inside a watched call of the screen's table
};
Sweep sweep;

// Stands in for the screen's write_bank, which is asked for a line's address before that line is
// drawn. It counts consecutive lines and then passes the call on unchanged.
uintptr_t watched_write_bank(BITMAP* b, int line) {
    if (!sweep.paused) {
        if (line == sweep.next_line) {
            ++sweep.lines;
        } else {
            sweep.lines = line < SWEEP_SLACK_LINES ? 1 : 0;
        }
        sweep.next_line = line + 1;
        if (line == rec.shown.h - 1 && sweep.lines >= rec.shown.h - SWEEP_SLACK_LINES) {
            sweep.lines = 0;
            count_present(rec.shown.w, rec.shown.h);
        }
    }
    return sweep.write_bank(b, line);
}

void watch_screen_lines(BITMAP* b) {
    // Already watched: going on would save our own routine as the original, which would then call
    // itself without end, and would also lose the count of a sweep under way.
    if (sweep.screen == b && b->write_bank == reinterpret_cast<void*>(watched_write_bank)) return;
    sweep = Sweep{};
    sweep.screen = b;
    // The field is a plain pointer to the C bank routine on this machine.
    sweep.write_bank = reinterpret_cast<uintptr_t (*)(BITMAP*, int)>(b->write_bank);
    b->write_bank = reinterpret_cast<void*>(watched_write_bank);
}

// Runs a call of the screen's table without counting its lines as a sweep.
template <typename Call>
void unswept(Call call) {
    sweep.paused = true;
    call();
    sweep.paused = false;
    // A sweep broken by such a call must not be continued by the lines after it, so the next line
    // starts a fresh count.
    sweep.next_line = -1;
}

void watched_clear(BITMAP* b, int colour) {
    // Must come before the drawing: the old picture is recorded while it is still on the screen.
    observe_scripted_run();
    unswept([&] { watch.clear_to_color(b, colour); });
}
void watched_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    observe_scripted_run();
    unswept([&] { watch.blit_from_memory(src, dst, sx, sy, dx, dy, w, h); });
    // Counted after the copy, so that the present hook finds the new picture in place.
    count_present(w, h);
}
void watched_blit_to_self(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    observe_scripted_run();
    unswept([&] { watch.blit_to_self(src, dst, sx, sy, dx, dy, w, h); });
}
void watched_stretch(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                     int masked) {
    observe_scripted_run();
    unswept([&] { watch.do_stretch_blit(src, dst, sx, sy, sw, sh, dx, dy, dw, dh, masked); });
    count_present(dw, dh);
}

void install_screen_watch() {
    // The look also sets the screen's size, which the counting of sweeps and presents needs even
    // when recording is off.
    if (!screen || !look_at_screen()) return;
    watch_screen_lines(screen);
    GFX_VTABLE* v = screen->vtable;
    // clear_to_color stands for all four entries, as they are replaced together. Saving them a
    // second time would make each wrapper call itself; a table that was filled anew fails this
    // test and is wrapped again.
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

std::string read_file(const char* path, bool& ok) {
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool start_scripted_run(RunScreenSource source) {
    // The hooks outlive the reset, so they may be set before the run starts.
    const HeadlessHooks hooks = rec.hooks;
    rec = Recorder{};
    rec.hooks = hooks;
    sweep = Sweep{};
    rec.source = source;
    // Before the first log line, which is stamped with this clock's time.
    start_run_clock();
    if (const char* out = std::getenv("QX_HEADLESS_OUT")) {
        rec.out_dir = out;
        // The folder must already exist, as fopen creates none; without a log the run still goes
        // on.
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
            return false;
        }
        rec.script.load(std::move(steps));
    }
    set_voice_start_hook(on_voice_start);
    log_scripted_run("start");
    return true;
}

void stop_scripted_run() {
    // While the log is still open, so that the last picture gets its line before "exit".
    end_segment();
    log_scripted_run("exit");
    set_voice_start_hook(nullptr);
    stop_run_clock();
    if (rec.log) std::fclose(rec.log);
    rec.log = nullptr;
    // Later looks find nothing to record; the counters keep their values and can still be read
    // after the run.
    rec.source = nullptr;
}

void observe_scripted_run() {
    if (rec.observing) return;
    rec.observing = true;
    ++rec.looks;
    // The order matters: the screen is recorded before the script moves on, so its steps see the
    // counts with the present picture included, and input they give can affect just what is drawn
    // later.
    install_screen_watch();
    if (rec.record) record_screen();
    // The counts are copied for this look; the voice lengths are passed by pointer and stay the
    // recorder's.
    ScriptWorld world{now_ms(), rec.segments, rec.voices, rec.presents, sounding_voices(), &rec.voice_lengths};
    rec.script.advance(world, ScriptActions{set_script_input, dump_screen, mark, finish_run});
    rec.observing = false;
}

void watch_scripted_screen(BITMAP* screen_bitmap) {
    if (!screen_bitmap) return;
    // Called for its side effect: the new height must be known before the first sweep is judged.
    look_at_screen();
    watch_screen_lines(screen_bitmap);
}

void end_scripted_screen() {
    // Takes in the last picture of the old mode before its segment is closed.
    observe_scripted_run();
    end_segment();
    // The bitmap must still exist here, so this has to be called before the screen is destroyed.
    // Nothing is put back if no screen was watched.
    if (sweep.screen && sweep.write_bank) sweep.screen->write_bank = reinterpret_cast<void*>(sweep.write_bank);
    sweep = Sweep{};
    watch = ScreenWatch{};
}

const PadState& scripted_pad() { return rec.pad; }

void log_scripted_run(const std::string& text) {
    if (!rec.log) return;
    std::fprintf(rec.log, "%ld %s\n", now_ms(), text.c_str());
    // Flushed line by line, so that the log is complete up to the last event even if the program
    // dies.
    std::fflush(rec.log);
}

bool replace_run_script(const char* script_text) {
    std::vector<ScriptStep> steps;
    std::string error;
    // On a bad line the message goes to stderr and the script now running is left as it was.
    if (!parse_headless_script(script_text, steps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    rec.script.load(std::move(steps));
    return true;
}

bool set_run_input(const char* input_name, bool down) {
    // Takes effect at once, without waiting for a look; an unknown name changes and logs nothing.
    ScriptInput in{};
    if (!parse_script_input(input_name, in)) return false;
    set_script_input(in, down);  // the pad shows it at the next poll, as a real one would
    return true;
}

// Counts segments, so a palette change on the same pixels does not raise it; it stays 0 with
// recording off.
long run_screen_changes() { return rec.segments; }
long run_presents() { return rec.presents; }
void set_run_hooks(const HeadlessHooks& hooks) { rec.hooks = hooks; }
long run_voices_started() { return rec.voices; }
