#include "platform/desktop/desktop_window.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/common/stop_signals.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration REFRESH = std::chrono::microseconds(1000000 / DESKTOP_REFRESH_HZ);

GFX_DRIVER* backend = nullptr;

struct Window {
    BITMAP* shown = nullptr;   // the backend's screen: the window, scale times the screen
    BITMAP* scaled = nullptr;  // the screen scaled up in memory, before it is copied to the window
    BITMAP* screen = nullptr;  // what the program draws on
    void* own_write_bank = nullptr;  // the bitmap's own, put back before it is freed
    int w = 0, h = 0;          // the visible part
    int scroll_x = 0, scroll_y = 0;
    int scale = 1;
    bool dirty = false;
    Clock::time_point next_refresh{};
};
Window window;

void show() {
    if (!window.screen || !window.shown) return;
    if (window.scale == 1) {
        blit(window.screen, window.shown, window.scroll_x, window.scroll_y, 0, 0, window.w, window.h);
    } else {
        stretch_blit(window.screen, window.scaled, window.scroll_x, window.scroll_y, window.w, window.h, 0, 0,
                     window.scaled->w, window.scaled->h);
        blit(window.scaled, window.shown, 0, 0, 0, 0, window.scaled->w, window.scaled->h);
    }
    window.dirty = false;
}

// Waits for the next tick of the refresh. A frame that comes late starts the
// beat again from now rather than hurrying the next ones.
void wait_for_refresh() {
    Clock::time_point now = Clock::now();
    if (now < window.next_refresh) {
        std::this_thread::sleep_until(window.next_refresh);
        now = window.next_refresh;
    }
    window.next_refresh = now - window.next_refresh > REFRESH ? now + REFRESH : window.next_refresh + REFRESH;
}

// Every drawing on the screen asks the library for the address of each row
// it writes; that is how the window learns that it has something new.
uintptr_t write_row(BITMAP* b, int row) {
    window.dirty = true;
    return reinterpret_cast<uintptr_t>(b->line[row]);
}

void watch_screen_rows(BITMAP* b) {
    window.own_write_bank = b->write_bank;
    b->write_bank = reinterpret_cast<void*>(write_row);  // the library calls it as a C function here
}

// The library frees the screen itself once the mode ends; it gets back a
// plain memory bitmap.
void release_window() {
    if (window.screen) {
        window.screen->write_bank = window.own_write_bank;
        window.screen->id &= ~BMP_ID_VIDEO;
    }
    if (window.scaled) destroy_bitmap(window.scaled);
    if (window.shown) {
        // As the library ends a mode: the driver's exit, then the bitmap.
        if (backend && backend->exit) backend->exit(window.shown);
        destroy_bitmap(window.shown);
    }
    window = Window{};
}

// The largest scale up to the one asked for whose window fits the desktop.
int fitting_scale(int w, int h) {
    int scale = requested_window_scale();
    int desk_w = 0, desk_h = 0;
    if (get_desktop_resolution(&desk_w, &desk_h) == 0 && desk_w > 0 && desk_h > 0)
        while (scale > 1 && (w * scale > desk_w || h * scale > desk_h)) --scale;
    return scale;
}

BITMAP* window_init(int w, int h, int v_w, int v_h, int depth) {
    if (!backend) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "no X11 window driver");
        return nullptr;
    }
    release_window();
    const int scale = fitting_scale(w, h);
    window.shown = backend->init(w * scale, h * scale, 0, 0, depth);
    if (!window.shown) return nullptr;
    window.scale = scale;
    window.w = w;
    window.h = h;
    window.screen = create_bitmap_ex(depth, std::max(v_w, w), std::max(v_h, h));
    window.scaled = scale > 1 ? create_bitmap_ex(depth, w * scale, h * scale) : nullptr;
    if (!window.screen || (scale > 1 && !window.scaled)) {
        if (window.screen) destroy_bitmap(window.screen);
        window.screen = nullptr;
        release_window();
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
        return nullptr;
    }
    // Marked as the display's, so that the library's drawing on it goes
    // through its rows' addresses rather than straight into memory.
    window.screen->id |= BMP_ID_VIDEO;
    watch_screen_rows(window.screen);
    clear_bitmap(window.screen);
    desktop_window_driver.w = w;
    desktop_window_driver.h = h;
    desktop_window_driver.vid_mem = window.screen->w * window.screen->h * ((depth + 7) / 8);
    window.next_refresh = Clock::now();
    show();
    return window.screen;
}

void window_exit(BITMAP*) { release_window(); }

void window_vsync() {
    end_if_stop_signalled();
    wait_for_refresh();
    if (window.dirty) show();
}

// A fade is a loop of palette loads on the retrace count.
void window_set_palette(const RGB* p, int from, int to, int vsync) {
    end_if_stop_signalled();
    if (vsync) wait_for_refresh();
    if (backend && backend->set_palette) backend->set_palette(p, from, to, 0);
    show();  // the window's colours come from the palette as the screen is copied
}

int window_scroll(int x, int y) {
    if (!window.screen) return -1;
    window.scroll_x = std::clamp(x, 0, window.screen->w - window.w);
    window.scroll_y = std::clamp(y, 0, window.screen->h - window.h);
    show();
    return 0;
}

GFX_DRIVER make_window_driver() {
    GFX_DRIVER d{};
    d.id = GFX_DESKTOP_WINDOW;
    d.name = d.desc = "";
    d.ascii_name = "Desktop window";
    d.init = window_init;
    d.exit = window_exit;
    d.scroll = window_scroll;
    d.vsync = window_vsync;
    d.set_palette = window_set_palette;
    d.linear = TRUE;
    d.windowed = TRUE;
    return d;
}

}  // namespace

GFX_DRIVER desktop_window_driver = make_window_driver();

void set_desktop_window_backend(GFX_DRIVER* x11_window) { backend = x11_window; }

int requested_window_scale() {
    const char* text = std::getenv("QX_WINDOW_SCALE");
    if (!text || !*text) return DEFAULT_WINDOW_SCALE;
    char* end = nullptr;
    const long scale = std::strtol(text, &end, 10);
    if (*end || scale < 1 || scale > MAX_WINDOW_SCALE) return DEFAULT_WINDOW_SCALE;
    return static_cast<int>(scale);
}

void present_desktop_window() {
    if (!window.dirty) return;
    wait_for_refresh();
    show();
}
