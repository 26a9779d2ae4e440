/*
 * Sets up the handheld's screen as an Allegro graphics driver and takes it down again.
 * init_gp2x_gfx checks the request, maps the registers and the video memory, wraps that memory in
 * a bitmap, programs the display and puts the blitter's routines into the bitmap's table;
 * exit_gp2x_gfx hands the display back with the console's settings. gp2x_mode, filled during init,
 * gives the scroll routine its limits, so scrolling needs a mode set first. Palette loads pass
 * through gp2x_palette, which keeps the full table between partial changes.
 */
#include "platform/handheld/gp2x_graphics.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/stop_signals.h"
#include "platform/handheld/blitter_drawing.h"
#include "platform/handheld/console_switching.h"
#include "platform/handheld/driver_registers.h"

RGB gp2x_palette[PAL_SIZE];

namespace {

constexpr int DISPLAY_W = 320;
constexpr int DISPLAY_H = 240;

// The pixel size in bytes is added above this value, from bit 9: one byte gives 0x2AB and two
// bytes give 0x4AB.
constexpr uint16_t FORMAT_BASE = 0xAB;
constexpr uint16_t CONSOLE_FORMAT = 0x4AB;  // what the handheld's console expects back
constexpr uint16_t CONSOLE_ROW_LENGTH = 640;

ChipFramebuffer framebuffers[2];

void set_error(const char* text) { ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, text); }

// "<what> <device name>"
void set_error_about(const char* what, const char* name) {
    set_error((std::string(what) + " " + name).c_str());
}

// The framebuffer devices are held open and mapped while the mode is set;
// nothing is drawn through them.
int open_gp2x_framebuffer(int n) {
    char name[] = "/dev/fb0";
    // sizeof counts the closing null, so for the nine bytes of this name the index is 7, the
    // digit. n must be 0 or 1, the bounds of framebuffers.
    name[sizeof name - 2] = static_cast<char>('0' + n);
    switch (open_chip_framebuffer(name, framebuffers[n])) {
        case FramebufferOpen::opened: return 0;
        case FramebufferOpen::cannot_open: set_error_about("GP2X gfx driver failed to open", name); break;
        case FramebufferOpen::no_screen_info:
            set_error_about("GP2X gfx driver failed to get fixed screen info on", name);
            break;
        case FramebufferOpen::cannot_map: set_error_about("GP2X gfx driver failed to mmap", name); break;
    }
    return -1;
}

void close_gp2x_framebuffer(int n) { close_chip_framebuffer(framebuffers[n]); }

void clear_video_memory() {
    if (gp2x_video_memory.address)
        std::memset(const_cast<unsigned char*>(gp2x_video_memory.address), 0, gp2x_video_memory.size);
}

void write_io(uint32_t offset, uint32_t value) {
    write_register16(gp2x_registers, offset, static_cast<uint16_t>(value & 0xFFFF));
}

// Fades wait here too: each palette load of a fade waits for the retrace.
void wait_gp2x_vsync() {
    end_if_stop_signalled();
    if (!gp2x_registers.address) return;  // nothing would ever change the bit
    // The first loop waits for the bit to rise and the second for it to fall, so a call returns as
    // a retrace ends; a call that finds the bit already set waits just for that retrace to finish.
    while (!(read_register16(gp2x_registers, RETRACE_STATUS) & RETRACE_BIT)) {
    }
    while (read_register16(gp2x_registers, RETRACE_STATUS) & RETRACE_BIT) {
    }
}

// 6-bit component to 8 bits, 63 to 255; bits above the six are not the
// component's and would spill into the next colour byte.
uint32_t widen(unsigned char c) {
    const uint32_t v = c & 63u;
    // The top two bits are repeated at the bottom so that the whole range is reached: 32 becomes
    // 128 | 2 = 130, and 0 stays 0.
    return (v << 2) | (v >> 4);
}

void set_gp2x_palette(const RGB* palette, int from, int to, int vsync) {
    // Entries outside the table are skipped at both ends. The source is indexed by the entry's own
    // number, not counted from the first one changed.
    for (int i = std::max(from, 0); i <= to && i < PAL_SIZE; ++i) gp2x_palette[i] = palette[i];
    if (vsync) wait_gp2x_vsync();
    // The index is set once, to 0, and the whole table follows, so even a change of one entry
    // sends all of them again from the stored copy.
    write_io(PALETTE_INDEX, 0);
    // The palette port is 16 bits wide: an entry's 32-bit value reaches it
    // as its low half (green, blue) and then its high half (red).
    for (const RGB& c : gp2x_palette) {
        // Red 63, green 32 and blue 0 make 0xFF8200, sent as 0x8200 and then 0x00FF.
        const uint32_t entry = (widen(c.r) << 16) | (widen(c.g) << 8) | widen(c.b);
        write_io(PALETTE_DATA, entry & 0xFFFF);
        write_io(PALETTE_DATA, entry >> 16);
    }
}

void install_blitter_routines(GFX_VTABLE* v) {
    // Kept once: a second mode set must not keep our own routine as the
    // fallback it calls.
    if (v->draw_sprite != draw_sprite_gp2x) saved_draw_sprite = v->draw_sprite;
    if (v->masked_blit != masked_blit_gp2x) saved_masked_blit = v->masked_blit;
    v->vline = vline_gp2x;
    v->hline = hline_gp2x;
    v->rectfill = rectfill_gp2x;
    // This must come before draw_sprite is replaced: the comparison finds tables where both
    // entries are one routine, and with the new draw_sprite in place it would no longer match.
    if (v->draw_256_sprite == v->draw_sprite) v->draw_256_sprite = draw_sprite_gp2x;
    v->draw_sprite = draw_sprite_gp2x;
    // One routine serves all three entries, so it is not told by the entry which way an
    // overlapping copy has to run.
    v->blit_to_self = blit_to_self_gp2x;
    v->blit_to_self_forward = blit_to_self_gp2x;
    v->blit_to_self_backward = blit_to_self_gp2x;
    v->masked_blit = masked_blit_gp2x;
    v->clear_to_color = clear_to_color_gp2x;
}

BITMAP* init_gp2x_gfx(int w, int h, int v_w, int v_h, int depth) {
    // Starting from an empty text lets the bitmap step further down keep a more exact message and
    // fall back on its own only when there is none.
    allegro_error[0] = 0;
    if (depth != 8 && depth != 16) {
        set_error("GP2X only supports 8bpp or 16bpp");
        return nullptr;
    }
    if (w != DISPLAY_W || h != DISPLAY_H) {
        set_error("GP2X only supports 320x240");
        return nullptr;
    }
    const int bytes = gp2x_bytes_per_pixel(depth);
    // Checked on the sizes the bitmap will have, in 64 bits, so that no
    // virtual size can make a screen larger than video memory.
    if (v_w < 0 || v_h < 0 ||
        int64_t{std::max(v_w, w)} * std::max(v_h, h) * bytes > int64_t{VIDEO_MEMORY_SIZE}) {
        set_error("Insufficient video memory");
        return nullptr;
    }
    if (map_gp2x_registers() != GP2X_REGISTERS_MAPPED) return nullptr;
    if (open_gp2x_framebuffer(0) != 0) return nullptr;
    // A virtual size of 0, or one smaller than the screen, grows to 320 x 240.
    v_w = std::max(v_w, w);
    v_h = std::max(v_h, h);
    if (open_gp2x_framebuffer(1) != 0) {
        close_gp2x_framebuffer(0);
        return nullptr;
    }
    // A window still held from an earlier mode set is released before its record is filled again.
    unmap_chip_window(gp2x_video_memory);
    if (!map_chip_window(gp2x_video_memory, VIDEO_MEMORY_PHYSICAL, VIDEO_MEMORY_SIZE)) {
        set_error("gp2x: failed to map video memory");
        close_gp2x_framebuffer(0);
        close_gp2x_framebuffer(1);
        return nullptr;
    }
    gp2x_mode = {depth, v_w, v_h, DISPLAY_W, DISPLAY_H};
    gp2x_gfx_driver.w = DISPLAY_W;
    gp2x_gfx_driver.h = DISPLAY_H;
    gp2x_gfx_driver.vid_mem = VIDEO_MEMORY_SIZE;

    BITMAP* b = _make_bitmap(v_w, v_h, reinterpret_cast<uintptr_t>(gp2x_video_memory.address), &gp2x_gfx_driver,
                             depth, v_w * bytes);
    if (!b) {
        close_gp2x_framebuffer(0);
        close_gp2x_framebuffer(1);
        unmap_chip_window(gp2x_video_memory);
        if (!allegro_error[0]) set_error("Unable to create screen bitmap\n");
        return nullptr;
    }

    // Black colours and cleared memory come before the new format, so that old contents do not
    // show up in the new layout. The default colours follow once format and row length agree with
    // the bitmap.
    set_gp2x_palette(black_palette, 0, PAL_SIZE - 1, 0);
    clear_video_memory();
    write_io(DISPLAY_FORMAT, (static_cast<uint32_t>(bytes) << 9) | FORMAT_BASE);
    write_io(DISPLAY_ROW_LENGTH, static_cast<uint32_t>(v_w * bytes));
    set_gp2x_palette(default_palette, 0, PAL_SIZE - 1, 0);
    // No switch to another terminal while the screen is being drawn on.
    b->vtable->acquire = acquire_gp2x_screen;
    b->vtable->release = release_gp2x_screen;
    gp2x_gfx_driver.desc = "GP2X/MMSP2 graphics";
    // Red in the top five bits, green in the middle six, blue in the low five: Allegro's 16-bit
    // colour functions build their values from these shifts.
    if (depth == 16) {
        _rgb_r_shift_16 = 11;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = 0;
    }
    install_blitter_routines(b->vtable);
    // The register is read back first so that its other bits keep their values.
    write_io(DISPLAY_ENABLE, read_register16(gp2x_registers, DISPLAY_ENABLE) | DISPLAY_ENABLE_BIT);
    gfx_capabilities |= GFX_HW_HLINE | GFX_HW_FILL | GFX_HW_VRAM_BLIT | GFX_HW_VRAM_BLIT_MASKED;
    write_io(DISPLAY_MASK, 0xFFFF);
    return b;
}

// Clearing needs the video memory window, so it comes before the unmapping; the register writes
// after it go through the I/O window, which stays mapped.
void exit_gp2x_gfx(BITMAP*) {
    set_gp2x_palette(black_palette, 0, PAL_SIZE - 1, 0);
    clear_video_memory();
    unmap_chip_window(gp2x_video_memory);
    close_gp2x_framebuffer(0);
    close_gp2x_framebuffer(1);
    write_io(DISPLAY_FORMAT, CONSOLE_FORMAT);
    write_io(DISPLAY_ROW_LENGTH, CONSOLE_ROW_LENGTH);
    write_io(DISPLAY_ENABLE, read_register16(gp2x_registers, DISPLAY_ENABLE) & ~uint32_t{DISPLAY_ENABLE_BIT});
}

int scroll_gp2x_screen(int x, int y) {
    // Never before the start of video memory.
    x = std::max(0, std::min(x, gp2x_mode.virtual_w - gp2x_mode.screen_w));
    y = std::max(0, std::min(y, gp2x_mode.virtual_h - gp2x_mode.screen_h));
    const int64_t offset = int64_t{gp2x_bytes_per_pixel(gp2x_mode.color_depth)} *
                           (int64_t{gp2x_mode.virtual_w} * y + x);
    // In a 640 x 480 mode at 8 bits, x = 5 and y = 1 give the offset 645. Dropping the two low
    // address bits can start the picture up to three bytes before the pixel asked for.
    const uint32_t a = static_cast<uint32_t>(VIDEO_MEMORY_PHYSICAL + offset) & ~3u;
    if (_wait_for_vsync) wait_gp2x_vsync();
    write_io(DISPLAY_START_LOW_1, a & 0xFFFF);
    write_io(DISPLAY_START_HIGH_1, a >> 16);
    write_io(DISPLAY_START_LOW_2, a & 0xFFFF);
    write_io(DISPLAY_START_HIGH_2, a >> 16);
    return 0;
}

// The caller owns the result and gives it back through Allegro's destroy_gfx_mode_list, hence two
// separate malloc blocks.
GFX_MODE_LIST* fetch_gp2x_mode_list() {
    auto* list = static_cast<GFX_MODE_LIST*>(std::malloc(sizeof(GFX_MODE_LIST)));
    if (!list) return nullptr;
    list->mode = static_cast<GFX_MODE*>(std::malloc(3 * sizeof(GFX_MODE)));
    if (!list->mode) {
        std::free(list);
        return nullptr;
    }
    list->mode[0] = {DISPLAY_W, DISPLAY_H, 8};
    list->mode[1] = {DISPLAY_W, DISPLAY_H, 16};
    // The row of zeros ends the list and is not counted in num_modes.
    list->mode[2] = {0, 0, 0};
    list->num_modes = 2;
    return list;
}

GFX_DRIVER make_gp2x_gfx_driver() {
    // Entries not set below stay null, which Allegro takes as an operation the driver does not
    // offer.
    GFX_DRIVER d{};
    d.id = GFX_GP2X;
    d.name = "";
    d.desc = "";
    d.ascii_name = "GP2X";
    d.init = init_gp2x_gfx;
    d.exit = exit_gp2x_gfx;
    d.scroll = scroll_gp2x_screen;
    d.vsync = wait_gp2x_vsync;
    d.set_palette = set_gp2x_palette;
    d.fetch_mode_list = fetch_gp2x_mode_list;
    d.linear = TRUE;
    return d;
}

_DRIVER_INFO gfx_list[] = {
    {GFX_GP2X, &gp2x_gfx_driver, TRUE},
    {0, nullptr, 0},
};

}  // namespace

GFX_DRIVER gp2x_gfx_driver = make_gp2x_gfx_driver();

_DRIVER_INFO* gp2x_gfx_driver_list() { return gfx_list; }
