/*
 * Drives Allegro without a display: pictures go to a block of memory, input comes from the script
 * and time from the run's clock. system_init starts the scripted run and readies the timer list,
 * so it must succeed before the mode, pad and timer drivers are of use. After that the program's
 * own calls carry the run: a retrace wait, a palette change, a pad poll or a yield first honours a
 * stop signal and then gives the script or the clock its turn. The graphics functions share one
 * screen record, which the scripted run reads through a callback.
 */
#include "platform/headless/headless_system.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/pad.h"
#include "platform/common/safe_file.h"
#include "platform/common/silent_sound.h"
#include "platform/common/stop_signals.h"
#include "platform/headless/run_clock.h"
#include "platform/headless/scripted_run.h"

namespace {

constexpr int GFX_HEADLESS = AL_ID('H', 'D', 'G', 'F');
constexpr int GFX_HEADLESS_WINDOW = AL_ID('H', 'D', 'G', 'W');
constexpr int KEYBOARD_HEADLESS = AL_ID('H', 'D', 'K', 'B');
constexpr int JOY_TYPE_HEADLESS = AL_ID('H', 'D', 'J', 'S');
constexpr int MAX_SCREEN_W = 640;
constexpr int MAX_SCREEN_H = 480;

// ---- graphics: the screen in memory -----------------------------------------

struct MemoryScreen {
    // The bitmap handed to Allegro points straight into this block, so it must not be resized
    // while a mode is set.
    std::vector<unsigned char> memory;  // the screen bitmap's pixels
    // w and h are the visible size; pitch is the virtual width, in bytes because a pixel is one
    // byte.
    int w = 0, h = 0, pitch = 0;
    RGB palette[PAL_SIZE] = {};
};
MemoryScreen shown;

// Given to the scripted run at its start. It is false while no mode is set; otherwise the pointers
// it hands out hold only until the next mode change or gfx_exit.
bool memory_screen(RunScreen& out) {
    if (shown.memory.empty()) return false;
    out = RunScreen{shown.memory.data(), shown.w, shown.h, shown.pitch, shown.palette};
    return true;
}

BITMAP* gfx_init_fullscreen(int w, int h, int v_w, int v_h, int depth);
BITMAP* gfx_init_window(int w, int h, int v_w, int v_h, int depth);
void gfx_exit(BITMAP*);
void gfx_vsync() {
    end_if_stop_signalled();
    observe_scripted_run();
    wait_for_run_retrace();
}

// Like the handheld's, a palette set in step with the retrace waits for it;
// a fade is a loop of these.
void gfx_set_palette(const RGB* p, int from, int to, int retracesync) {
    // The wait comes before the copy, so the new colours appear after the retrace, and the look
    // comes last, so the run sees the finished palette. Both ends of the range are included, and
    // entries from PAL_SIZE on are dropped.
    end_if_stop_signalled();
    if (retracesync) wait_for_run_retrace();
    for (int i = from; i <= to && i < PAL_SIZE; ++i) shown.palette[i] = p[i];
    observe_scripted_run();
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
    // The pixels lie in one unbroken block, row after row.
    d.linear = TRUE;
    d.windowed = windowed;
    return d;
}

// Two objects that are not const: an init function is not told which driver it serves, and
// make_screen writes the mode's size into the one it is given.
GFX_DRIVER headless_gfx = make_gfx_driver(GFX_HEADLESS, FALSE);
GFX_DRIVER headless_gfx_window = make_gfx_driver(GFX_HEADLESS_WINDOW, TRUE);

// Sets up either kind of mode. A refusal leaves its reason in allegro_error and returns null
// before the current screen is touched.
BITMAP* make_screen(GFX_DRIVER* drv, int w, int h, int v_w, int v_h, int depth) {
    if (depth != 8) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
        return nullptr;
    }
    if (w < 1 || h < 1 || w > MAX_SCREEN_W || h > MAX_SCREEN_H) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Resolution not supported"));
        return nullptr;
    }
    // A virtual size smaller than the visible one, such as 0, is raised to it: 320x200 with
    // virtual 0x400 gives 320x400, a pitch of 320 and 128000 bytes, all cleared to colour 0.
    const int vw = v_w > w ? v_w : w;
    const int vh = v_h > h ? v_h : h;
    shown.memory.assign(static_cast<size_t>(vw) * static_cast<size_t>(vh), 0);
    shown.w = w;
    shown.h = h;
    shown.pitch = vw;
    drv->w = w;
    drv->h = h;
    drv->vid_mem = vw * vh;
    BITMAP* b = _make_bitmap(vw, vh, reinterpret_cast<uintptr_t>(shown.memory.data()), drv, 8, vw);
    watch_scripted_screen(b);
    log_scripted_run("mode " + std::to_string(w) + "x" + std::to_string(h) + " virtual " + std::to_string(vw) + "x" +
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
    // The run is told before the pixels go; once the block is empty, memory_screen reports no
    // screen.
    end_scripted_screen();
    shown.memory.clear();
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
// The look comes before the publishing, so a button the script presses in it shows in this same
// poll. Counting the poll comes last: in a long row of polls without a wait it moves the clock,
// and input set by that later look reaches the pad at the next poll.
int joystick_poll() {
    end_if_stop_signalled();
    observe_scripted_run();
    publish_pad_state(scripted_pad());
    note_run_poll();
    return 0;
}

JOYSTICK_DRIVER headless_joystick = {
    JOY_TYPE_HEADLESS, "", "", "Headless pad", joystick_init, joystick_exit, joystick_poll,
    nullptr, nullptr, nullptr, nullptr,
};

_DRIVER_INFO joystick_list[] = {{JOY_TYPE_HEADLESS, &headless_joystick, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO digi_list[] = {{DIGI_SILENT, &silent_digi_driver, TRUE}, {0, nullptr, 0}};

// ---- saves held for a stop signal ------------------------------------------

// QX_HEADLESS_HOLD_SAVES=1: every save, once its new contents are written and
// before they replace the old file, logs "save NAME held" and waits until a
// stop signal is pending (held back by the save) or taken, or for at most
// SAVE_HOLD_LIMIT, so that a test can send one in the middle of a save.
constexpr auto SAVE_HOLD_LIMIT = std::chrono::seconds(20);

// Sees signals that are blocked but already sent. If the query fails it answers false, and the
// hold runs on to its other ends.
bool stop_signal_pending() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (int s : STOP_SIGNALS)
        if (sigismember(&pending, s) == 1) return true;
    return false;
}

void hold_save_for_a_signal(const char* path) {
    log_scripted_run(std::string("save ") + path + " held");
    // Wall time is needed here: the run's clock moves only when the program waits on it, so a
    // limit measured by it would never be reached.
    const auto until = std::chrono::steady_clock::now() + SAVE_HOLD_LIMIT;
    // A thread that does not hold the signals back may have taken it.
    while (!stop_signal_pending() && stop_signal() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    log_scripted_run(std::string("save ") + path + " goes on");
}

// ---- the system driver -----------------------------------------------------

_DRIVER_INFO timer_list[] = {{0, nullptr, TRUE}, {0, nullptr, 0}};

void yield() {
    end_if_stop_signalled();
    yield_run_time_slice();
}

int system_init() {
    if (!headless_platform_requested()) return -1;
    // Clears the picture and palette of an earlier start before the run gets its callback.
    shown = MemoryScreen{};
    if (!start_scripted_run(memory_screen)) return -1;
    TIMER_DRIVER* timer = run_clock_timer();
    // Until this is filled the list is empty, as a zero id ends it; the second entry stays as the
    // end mark.
    timer_list[0] = {timer->id, timer, TRUE};
    _unix_bg_man = &_bg_man_pthreads;
    if (_unix_bg_man->init()) return -1;
    const char* hold_saves = std::getenv("QX_HEADLESS_HOLD_SAVES");
    if (hold_saves && std::string(hold_saves) == "1") set_replacement_observer(hold_save_for_a_signal);
    return 0;
}

void system_exit() {
    // The observer writes to the run's log, so it is taken away before the run stops.
    set_replacement_observer(nullptr);
    stop_scripted_run();
    if (_unix_bg_man) _unix_bg_man->exit();
    _unix_bg_man = nullptr;
}

void system_message(const char* msg) { std::fputs(msg, stderr); }
// Matches the one depth make_screen accepts.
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

bool headless_run_script(const char* script_text) { return replace_run_script(script_text); }
bool headless_set_input(const char* input_name, bool down) { return set_run_input(input_name, down); }
long headless_screen_changes() { return run_screen_changes(); }
long headless_voices_started() { return run_voices_started(); }
long headless_presents() { return run_presents(); }
void headless_set_hooks(const HeadlessHooks& hooks) { set_run_hooks(hooks); }

// The entries are matched by position, so the nulls must keep their places; the two in the last
// row stand for the MIDI and mouse lists.
SYSTEM_DRIVER headless_system_driver = {
    SYSTEM_HEADLESS, "", "", "Headless",
    system_init, system_exit,
    _unix_get_executable_name, _unix_find_resource,
    nullptr, nullptr, system_message, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    desktop_depth, desktop_resolution, nullptr,
    yield,
    _unix_create_mutex, _unix_destroy_mutex, _unix_lock_mutex, _unix_unlock_mutex,
    gfx_drivers, digi_drivers, nullptr, keyboard_drivers, nullptr, joystick_drivers, timer_drivers,
};
