#include "platform/handheld/handheld_system.h"

#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <cstdint>
#include <cstdio>

#include "platform/common/chip_registers.h"
#include "platform/common/silent_sound.h"
#include "platform/common/stop_signals.h"
#include "platform/common/system_choice.h"
#include "platform/handheld/console_switching.h"
#include "platform/handheld/driver_registers.h"
#include "platform/handheld/gp2x_graphics.h"
#include "platform/handheld/gp2x_joystick.h"
#include "platform/headless/run_clock.h"
#include "platform/headless/scripted_run.h"

namespace {

constexpr int MAX_LIST = 16;
constexpr int DISPLAY_W = 320;
constexpr int DISPLAY_H = 240;
constexpr long BLIT_LOG_LINES = 5000;

_DRIVER_INFO no_drivers[] = {{0, nullptr, 0}};
_DRIVER_INFO digi_list[MAX_LIST];
_DRIVER_INFO timer_list[] = {{TIMERDRV_UNIX_PTHREADS, &timerdrv_unix_pthreads, TRUE}, {0, nullptr, 0}};

// The library's pthread timer, whose rests look for a stop signal first.
TIMER_DRIVER stopping_timer;

void stopping_rest(unsigned int ms, void (*callback)()) {
    end_if_stop_signalled();
    timerdrv_unix_pthreads.rest(ms, callback);
}

TIMER_DRIVER* pthread_timer_that_stops() {
    stopping_timer = timerdrv_unix_pthreads;
    stopping_timer.rest = stopping_rest;
    return &stopping_timer;
}

bool simulated() { return !chip_is_real(); }

// ---- the simulated handheld's outside world --------------------------------

RGB display_palette[PAL_SIZE];

struct DisplaySetting {
    uint16_t format = 0;
    uint16_t row = 0;
    uint32_t start = 0;
    bool operator!=(const DisplaySetting& o) const { return format != o.format || row != o.row || start != o.start; }
};
DisplaySetting logged_display;
const BITMAP* logged_screen = nullptr;
long blits_logged = 0;

uint16_t io(uint32_t offset) { return read_register16(gp2x_registers, offset); }

void log_display(const DisplaySetting& d) {
    if (!(d != logged_display)) return;
    logged_display = d;
    char line[96];
    std::snprintf(line, sizeof line, "display format %04x row %u start %08x", d.format, d.row,
                  static_cast<unsigned>(d.start));
    log_scripted_run(line);
}

void log_mode() {
    if (screen == logged_screen) return;
    logged_screen = screen;
    char line[64];
    std::snprintf(line, sizeof line, "mode %dx%d virtual %dx%d", SCREEN_W, SCREEN_H, screen->w, screen->h);
    log_scripted_run(line);
}

// What the display shows: 320 x 240 pixels of video memory from its start
// address, rows the row length apart, while it is on at 8 bits per pixel and
// the library has a screen on it.
DisplaySetting display_setting() {
    DisplaySetting d;
    d.format = io(DISPLAY_FORMAT);
    d.row = io(DISPLAY_ROW_LENGTH);
    d.start = uint32_t{io(DISPLAY_START_LOW_1)} | (uint32_t{io(DISPLAY_START_HIGH_1)} << 16);
    return d;
}

bool simulated_display(RunScreen& out) {
    if (!screen || !gp2x_registers.address || !(io(DISPLAY_ENABLE) & DISPLAY_ENABLE_BIT)) return false;
    const DisplaySetting d = display_setting();
    log_display(d);
    if (((d.format >> 9) & 3u) != 1u || d.row < DISPLAY_W) return false;
    const uint32_t size = uint32_t{d.row} * (DISPLAY_H - 1) + DISPLAY_W;
    const unsigned char* pixels = simulated_physical_memory(d.start, size);
    if (!pixels) return false;
    log_mode();
    for (int i = 0; i < PAL_SIZE; ++i) {
        const uint32_t e = simulated_palette_entry(i);
        display_palette[i].r = static_cast<unsigned char>(((e >> 16) & 0xFF) >> 2);
        display_palette[i].g = static_cast<unsigned char>(((e >> 8) & 0xFF) >> 2);
        display_palette[i].b = static_cast<unsigned char>((e & 0xFF) >> 2);
    }
    out = RunScreen{pixels, DISPLAY_W, DISPLAY_H, d.row, display_palette};
    return true;
}

// The stick's eight contacts, bits 0 to 7 of its port from up clockwise; a
// diagonal closes the contact between its two directions.
uint16_t stick_levels(const PadState& pad) {
    const bool up = pad.directions[PAD_UP], down = pad.directions[PAD_DOWN];
    const bool left = pad.directions[PAD_LEFT], right = pad.directions[PAD_RIGHT];
    uint16_t closed = 0;
    if (up && !left && !right) closed |= 1u << 0;
    if (up && left) closed |= 1u << 1;
    if (left && !up && !down) closed |= 1u << 2;
    if (down && left) closed |= 1u << 3;
    if (down && !left && !right) closed |= 1u << 4;
    if (down && right) closed |= 1u << 5;
    if (right && !up && !down) closed |= 1u << 6;
    if (up && right) closed |= 1u << 7;
    return static_cast<uint16_t>(0xFFFF & ~closed);
}

// The pins as the script holds the pad: a held button's pin reads low.
void drive_pins() {
    const PadState& pad = scripted_pad();
    uint16_t ports[26];
    for (uint16_t& p : ports) p = 0xFFFF;
    for (int b = 0; b < PAD_BUTTON_COUNT && gp2x_button_table[b].name; ++b)
        if (pad.buttons[b]) {
            const int port = (gp2x_button_table[b].port & 0xFF) - 'A';
            ports[port] = static_cast<uint16_t>(ports[port] & ~(1u << gp2x_button_table[b].bit));
        }
    ports['M' - 'A'] = stick_levels(pad);
    for (char port : {'C', 'D', 'M'})
        set_simulated_input_levels(gp2x_gpio_input_register(port), ports[port - 'A']);
}

void log_blit(const SimulatedBlit& b) {
    if (++blits_logged > BLIT_LOG_LINES) return;
    char line[200];
    std::snprintf(line, sizeof line,
                  "blit control %08x dest %08x+%u stride %d source %08x+%u stride %d size %ux%u colour %u",
                  static_cast<unsigned>(b.control), static_cast<unsigned>(b.dest_address),
                  static_cast<unsigned>((b.dest_control >> 3) & 3u), static_cast<int>(b.dest_stride),
                  static_cast<unsigned>(b.source_address), static_cast<unsigned>((b.source_control >> 3) & 3u),
                  static_cast<int>(b.source_stride), static_cast<unsigned>(b.size & 0xFFFF),
                  static_cast<unsigned>(b.size >> 16), static_cast<unsigned>(b.colour_1));
    log_scripted_run(line);
}

void on_chip_event(ChipEvent event, uint32_t offset, const SimulatedBlit* blit) {
    switch (event) {
        case ChipEvent::gpio_input_read:
            // Every poll reads the stick's port first: the program looks at
            // its input, so the script may move on before the pins are read.
            if (offset == gp2x_gpio_input_register('M')) {
                observe_scripted_run();
                note_run_poll();
            }
            drive_pins();
            break;
        case ChipEvent::palette_loaded: observe_scripted_run(); break;
        case ChipEvent::retrace_begins: wait_for_run_retrace(); break;
        case ChipEvent::blit_started:
            if (blit) log_blit(*blit);
            break;
    }
}

bool start_simulated_handheld() {
    logged_display = DisplaySetting{};
    logged_screen = nullptr;
    blits_logged = 0;
    if (!start_scripted_run(simulated_display)) return false;
    set_simulated_chip_observer(on_chip_event);
    drive_pins();
    TIMER_DRIVER* timer = run_clock_timer();
    timer_list[0] = {timer->id, timer, TRUE};
    // Silent, so that a run sounds the same everywhere and its samples are seen.
    digi_list[0] = {DIGI_SILENT, &silent_digi_driver, TRUE};
    digi_list[1] = {0, nullptr, 0};
    return true;
}

// The library's sound drivers that can play, then the silent mixer.
void list_sound_drivers() {
    int n = 0;
    for (const _DRIVER_INFO* d = _unix_digi_driver_list; d && d->driver && n < MAX_LIST - 2; ++d)
        if (d->id != DIGI_NONE) digi_list[n++] = *d;
    digi_list[n++] = {DIGI_SILENT, &silent_digi_driver, TRUE};
    digi_list[n] = {0, nullptr, 0};
}

// ---- the system driver -----------------------------------------------------

int system_init() {
    if (headless_platform_requested() || (simulated() && !simulated_handheld_requested())) return -1;
    // The drivers reach the chip through these windows; without them there
    // is nothing to start (allegro_error says which window failed).
    if (map_gp2x_registers() != GP2X_REGISTERS_MAPPED) return -1;
    if (simulated()) {
        if (!start_simulated_handheld()) return -1;
    } else {
        timer_list[0] = {TIMERDRV_UNIX_PTHREADS, pthread_timer_that_stops(), TRUE};
        _unix_driver_lists_init();
        _unix_load_modules(SYSTEM_GP2X);
        list_sound_drivers();
    }
    open_console();
    _unix_bg_man = &_bg_man_pthreads;
    if (_unix_bg_man->init()) return -1;
    return 0;
}

void system_exit() {
    close_console();
    if (simulated()) {
        // What the program leaves the handheld's display and console with.
        const DisplaySetting d = gp2x_registers.address ? display_setting() : DisplaySetting{};
        char line[128];
        std::snprintf(line, sizeof line, "left with display format %04x row %u start %08x, console %s", d.format,
                      d.row, static_cast<unsigned>(d.start), simulated_console().open ? "held" : "given back");
        log_scripted_run(line);
        set_simulated_chip_observer(nullptr);
        stop_scripted_run();
    } else {
        _unix_unload_modules();
        _unix_driver_lists_shutdown();
    }
    if (_unix_bg_man) _unix_bg_man->exit();
    _unix_bg_man = nullptr;
}

void system_message(const char* msg) { std::fputs(msg, stderr); }
// Over the simulated chip the run's clock has nothing else to run.
void give_up_time_slice() {
    end_if_stop_signalled();
    if (simulated())
        yield_run_time_slice();
    else
        _unix_yield_timeslice();
}
_DRIVER_INFO* digi_drivers() { return digi_list; }
_DRIVER_INFO* keyboard_drivers() { return no_drivers; }  // the handheld has no keyboard
_DRIVER_INFO* mouse_drivers() { return no_drivers; }
_DRIVER_INFO* timer_drivers() { return timer_list; }

}  // namespace

SYSTEM_DRIVER handheld_system_driver = {
    SYSTEM_GP2X, "", "", "GP2X",
    system_init, system_exit,
    _unix_get_executable_name, _unix_find_resource,
    nullptr, nullptr, system_message, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,
    give_up_time_slice,
    _unix_create_mutex, _unix_destroy_mutex, _unix_lock_mutex, _unix_unlock_mutex,
    gp2x_gfx_driver_list, digi_drivers, nullptr, keyboard_drivers, mouse_drivers, gp2x_joystick_driver_list,
    timer_drivers,
};
