/*
 * Turns rectangle copies and fills into blitter register writes. The line, rectangle and sprite
 * routines first cut their shape to the drawable area, then hand it to fill_with_gp2x_blitter or
 * copy_with_gp2x_blitter, which translate mapped addresses to physical ones and refuse what falls
 * outside video memory. Each operation is set up while the blitter is idle and has ended before
 * the routine returns. The mode's colour depth decides the bytes per pixel, so gp2x_mode and the
 * windows must be set before anything is drawn.
 */
#include "platform/handheld/blitter_drawing.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>

#include "platform/handheld/driver_registers.h"

// While these two are null, sprites and masked copies from ordinary memory draw nothing.
void (*saved_draw_sprite)(BITMAP*, BITMAP*, int, int) = nullptr;
void (*saved_masked_blit)(BITMAP*, BITMAP*, int, int, int, int, int, int) = nullptr;

namespace {

constexpr uint32_t PIXELS_16_BITS = 0x20;
constexpr uint32_t SOURCE_CONTROL_COPY = 0x180;
constexpr uint32_t ROP_SOURCE_COPY = 0xCC;
constexpr uint32_t WALK_FORWARD = 0x700;
constexpr uint32_t WALK_BACKWARD = 0x400;
constexpr uint32_t TRANSPARENCY = 0x800;
constexpr uint32_t FILL_PATTERN_CONTROL = 0x30;
constexpr uint32_t FILL_CONTROL = 0x3F0;

void wait_until_idle() {
    while (read_register32(gp2x_blitter, BLIT_STATUS) & 1u) {
    }
}

// Returns only once the operation is over, so the next caller finds the registers free and the
// pixels written. The registers that describe the operation must be filled in before.
void start_and_finish() {
    wait_until_idle();
    write_register32(gp2x_blitter, BLIT_STATUS, 1);
    wait_until_idle();
    flush_gp2x_blitter();
}

// Physical address of a byte that lies in the video memory mapping; false for
// any other byte, which the blitter must never be given.
bool physical_address(int64_t mapped, uint32_t& physical) {
    const auto base = static_cast<int64_t>(reinterpret_cast<uintptr_t>(gp2x_video_memory.address));
    if (!gp2x_video_memory.address || mapped < base || mapped >= base + int64_t{VIDEO_MEMORY_SIZE}) return false;
    physical = static_cast<uint32_t>(VIDEO_MEMORY_PHYSICAL + (mapped - base));
    return true;
}

// Worked out in 64 bits, so that an address beyond the mapping stays out of range instead of
// wrapping round to a valid one.
int64_t mapped_pixel(const BITMAP* b, int x, int y, int bytes) {
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(b->line[y])) + int64_t{x} * bytes;
}

// Distance between rows 0 and 1; a bitmap of one row has no second row, and
// its stride never matters for an operation one row high.
int64_t row_distance(const BITMAP* b, int bytes) {
    if (b->h < 2) return int64_t{b->w} * bytes;
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(b->line[1])) -
           static_cast<int64_t>(reinterpret_cast<uintptr_t>(b->line[0]));
}

// Compares with the room left rather than adding x + w, which could overflow. The caller has
// already ruled out sizes of zero or less.
bool inside(const BITMAP* b, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && w <= b->w - x && h <= b->h - y;
}

// The part of a bitmap a routine may draw on: the bitmap itself, narrowed to
// its clip rectangle when clipping is on.
struct Area {
    int left, top, right, bottom;  // inclusive
};

// The bitmap's cr and cb lie one past the edge, hence the - 1: cr = 320 gives right = 319. An
// empty clip rectangle gives right < left or bottom < top, which the callers treat as nothing to
// draw.
Area drawable_area(const BITMAP* b) {
    Area a{0, 0, b->w - 1, b->h - 1};
    if (b->clip) {
        a.left = std::max(a.left, b->cl);
        a.top = std::max(a.top, b->ct);
        a.right = std::min(a.right, b->cr - 1);
        a.bottom = std::min(a.bottom, b->cb - 1);
    }
    return a;
}

// The blitter takes a word address and the pixel's bit position within that word: 0x1006 becomes
// word 0x1004 and bit 16.
uint32_t word_address(uint32_t physical) { return physical & ~3u; }
uint32_t byte_in_word(uint32_t physical) { return (physical & 3u) << 3; }
// Negative strides go in as two's complement: -320 becomes 0xFFFFFEC0.
uint32_t as_register(int64_t value) { return static_cast<uint32_t>(value & 0xFFFFFFFF); }

}  // namespace

// Copies all of the rectangle or nothing: it does no clipping, and a rectangle that sticks out of
// either bitmap is dropped, so callers clip beforehand.
void copy_with_gp2x_blitter(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int width,
                            int height, int masked) {
    if (width <= 0 || height <= 0 || !inside(source, sx, sy, width, height) ||
        !inside(destination, dx, dy, width, height))
        return;
    const int bytes = gp2x_bytes_per_pixel(gp2x_mode.color_depth);
    int64_t src = mapped_pixel(source, sx, sy, bytes);
    int64_t dst = mapped_pixel(destination, dx, dy, bytes);
    int64_t source_stride = row_distance(source, bytes);
    int64_t dest_stride = row_distance(destination, bytes);
    const int64_t to_last = int64_t{width - 1} * bytes;
    // Going forward is right when the source lies later in memory than the destination. Otherwise,
    // copying three pixels from x = 0 to x = 1 must move pixel 2 first, then 1, then 0, or pixel 0
    // would be smeared over the rest.
    const bool forward = src > dst;
    if (!forward) {
        // From the last pixel back, so that a copy onto an overlapping place
        // further on reads each pixel before it is overwritten.
        src += int64_t{height - 1} * source_stride + to_last;
        dst += int64_t{height - 1} * dest_stride + to_last;
        source_stride = -source_stride;
        dest_stride = -dest_stride;
    }
    uint32_t src_first, src_last, dst_first, dst_last;
    // Checks the first and last pixel of both rectangles in walking order, before any register is
    // touched. Going backward the strides are already negative, so the last pixel is the top left
    // one.
    if (!physical_address(src, src_first) || !physical_address(dst, dst_first) ||
        !physical_address(src + int64_t{height - 1} * source_stride + (forward ? to_last : -to_last), src_last) ||
        !physical_address(dst + int64_t{height - 1} * dest_stride + (forward ? to_last : -to_last), dst_last))
        return;

    uint32_t control = ROP_SOURCE_COPY + (forward ? WALK_FORWARD : WALK_BACKWARD);
    // The mask colour fills the upper 16 bits, above the control flags. A plain forward copy has
    // 0x7CC in the lower half, a masked one 0xFCC.
    if (masked) control |= TRANSPARENCY | (static_cast<uint32_t>(source->vtable->mask_color) << 16);
    const uint32_t depth_bits = bytes == 2 ? PIXELS_16_BITS : 0;

    wait_until_idle();
    write_register32(gp2x_blitter, BLIT_DEST_CONTROL, byte_in_word(dst_first) | depth_bits);
    write_register32(gp2x_blitter, BLIT_DEST_ADDRESS, word_address(dst_first));
    write_register32(gp2x_blitter, BLIT_DEST_STRIDE, as_register(dest_stride));
    write_register32(gp2x_blitter, BLIT_SOURCE_CONTROL, byte_in_word(src_first) | depth_bits | SOURCE_CONTROL_COPY);
    write_register32(gp2x_blitter, BLIT_SOURCE_ADDRESS, word_address(src_first));
    write_register32(gp2x_blitter, BLIT_SOURCE_STRIDE, as_register(source_stride));
    write_register32(gp2x_blitter, BLIT_PATTERN_CONTROL, 0);
    // Height above, width below: 16 x 8 pixels give 0x00080010.
    write_register32(gp2x_blitter, BLIT_SIZE, (static_cast<uint32_t>(height) << 16) | static_cast<uint32_t>(width));
    write_register32(gp2x_blitter, BLIT_CONTROL, control);
    start_and_finish();
}

// Depths other than 8, 15 and 16 are ignored. The rectangle is held to the bitmap but not to its
// clip rectangle, which is the caller's task; corners out of order draw nothing.
void fill_with_gp2x_blitter(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour) {
    const int depth = gp2x_mode.color_depth;
    if (depth != 8 && depth != 15 && depth != 16) return;
    const int bytes = gp2x_bytes_per_pixel(depth);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap->w - 1);
    y2 = std::min(y2, bitmap->h - 1);
    if (x2 < x1 || y2 < y1) return;
    // The row distance comes from the mode, 320 pixels at 16 bits making 640 bytes, so the
    // bitmap's rows must lie that far apart in video memory.
    const int64_t stride = int64_t{gp2x_mode.virtual_w} * bytes;
    const int64_t first = mapped_pixel(bitmap, x1, y1, bytes);
    uint32_t dst, last;
    if (!physical_address(first, dst) ||
        !physical_address(first + int64_t{y2 - y1} * stride + int64_t{x2 - x1} * bytes, last))
        return;

    wait_until_idle();
    write_register32(gp2x_blitter, BLIT_DEST_CONTROL, byte_in_word(dst) | (bytes == 2 ? PIXELS_16_BITS : 0));
    write_register32(gp2x_blitter, BLIT_DEST_ADDRESS, word_address(dst));
    write_register32(gp2x_blitter, BLIT_DEST_STRIDE, as_register(stride));
    write_register32(gp2x_blitter, BLIT_PATTERN_CONTROL, FILL_PATTERN_CONTROL);
    // Both pattern colours are the same, which makes the fill solid.
    write_register32(gp2x_blitter, BLIT_PATTERN_COLOUR_1, static_cast<uint32_t>(colour));
    write_register32(gp2x_blitter, BLIT_PATTERN_COLOUR_2, static_cast<uint32_t>(colour));
    write_register32(gp2x_blitter, BLIT_SIZE,
                     (static_cast<uint32_t>(y2 - y1 + 1) << 16) | static_cast<uint32_t>(x2 - x1 + 1));
    write_register32(gp2x_blitter, BLIT_CONTROL, FILL_CONTROL);
    start_and_finish();
}

void clear_to_color_gp2x(BITMAP* bitmap, int colour) {
    fill_with_gp2x_blitter(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1, colour);
}

// Corners may come in either order; they are sorted before clipping, because afterwards x2 < x1
// has to mean that nothing is left.
void rectfill_gp2x(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const Area a = drawable_area(bitmap);
    x1 = std::max(x1, a.left);
    x2 = std::min(x2, a.right);
    y1 = std::max(y1, a.top);
    y2 = std::min(y2, a.bottom);
    if (x2 < x1 || y2 < y1) return;
    fill_with_gp2x_blitter(bitmap, x1, y1, x2, y2, colour);
}

// A line is a fill one pixel wide. Its x is tested rather than clamped, since clamping would draw
// a line outside the area along the edge.
void vline_gp2x(BITMAP* bitmap, int x, int y1, int y2, int colour) {
    if (y2 < y1) std::swap(y1, y2);
    const Area a = drawable_area(bitmap);
    if (x < a.left || x > a.right) return;
    y1 = std::max(y1, a.top);
    y2 = std::min(y2, a.bottom);
    if (y2 < y1) return;
    fill_with_gp2x_blitter(bitmap, x, y1, x, y2, colour);
}

void hline_gp2x(BITMAP* bitmap, int x1, int y, int x2, int colour) {
    if (x2 < x1) std::swap(x1, x2);
    const Area a = drawable_area(bitmap);
    if (y < a.top || y > a.bottom) return;
    x1 = std::max(x1, a.left);
    x2 = std::min(x2, a.right);
    if (x2 < x1) return;
    fill_with_gp2x_blitter(bitmap, x1, y, x2, y, colour);
}

// The blitter can only read video memory, and a sprite that lies there is known by its screen
// vtable; others go to the saved routine.
void draw_sprite_gp2x(BITMAP* bitmap, BITMAP* sprite, int x, int y) {
    if (sprite->vtable != &_screen_vtable) {
        if (saved_draw_sprite) saved_draw_sprite(bitmap, sprite, x, y);
        return;
    }
    const Area a = drawable_area(bitmap);
    int w = sprite->w, h = sprite->h, sx = 0, sy = 0;
    if (x < a.left) {
        // What is cut off on the left is skipped in the sprite too: x = -5 with a width of 16
        // starts at sprite column 5 and draws 11 pixels from x = 0.
        sx = a.left - x;
        w -= sx;
        x = a.left;
    }
    // With right = 319, a sprite 16 wide at x = 310 keeps 320 - 310 = 10 columns.
    if (x + w > a.right + 1) w = a.right + 1 - x;
    if (w <= 0) return;
    if (y < a.top) {
        sy = a.top - y;
        h -= sy;
        y = a.top;
    }
    if (y + h > a.bottom + 1) h = a.bottom + 1 - y;
    if (h <= 0) return;
    copy_with_gp2x_blitter(sprite, bitmap, sx, sy, x, y, w, h, 1);
}

void masked_blit_gp2x(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int w, int h) {
    if (source->vtable != &_screen_vtable) {
        if (saved_masked_blit) saved_masked_blit(source, destination, sx, sy, dx, dy, w, h);
        return;
    }
    copy_with_gp2x_blitter(source, destination, sx, sy, dx, dy, w, h, 1);
}

void blit_to_self_gp2x(BITMAP* source, BITMAP* destination, int sx, int sy, int dx, int dy, int w, int h) {
    copy_with_gp2x_blitter(source, destination, sx, sy, dx, dy, w, h, 0);
}
