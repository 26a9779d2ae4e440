/*
 * Calls the blitter's drawing routines directly on a small screen bitmap laid over simulated video
 * memory, then checks two things: the pixels that arrived there and the register values recorded
 * for each blit. The fixture maps the registers first, then the video memory, and builds the
 * bitmap last because it needs the mapped address. The expected pictures are built as text, so a
 * failure shows the shape that was drawn. Other tests pin down when a routine must start no blit
 * at all, either because a bitmap lies in ordinary memory or because the copy would run outside a
 * bitmap.
 */
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/handheld/blitter_drawing.h"
#include "platform/common/chip_registers.h"
#include "platform/handheld/driver_registers.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int W = 64;  // a small screen over the start of video memory
constexpr int H = 16;

// A screen bitmap over the simulated video memory, as the graphics driver
// makes it, with the blitter's registers mapped.
class BlitterDrawing : public ::testing::Test {
protected:
    GFX_DRIVER driver{};
    BITMAP* bmp = nullptr;
    int depth = 8;

    // The check for a real chip comes first, since everything after it writes to registers and
    // video memory. With linear set, _make_bitmap lays the rows one after another from the start
    // address, which is the layout pixel() and put() compute for themselves.
    void SetUp() override {
        driver.linear = TRUE;
        ASSERT_FALSE(chip_is_real());
        reset_simulated_chip();
        ASSERT_EQ(map_gp2x_registers(), GP2X_REGISTERS_MAPPED);
        // The window stays mapped after a test ends, so it is mapped here just when no earlier
        // test has done so.
        if (!gp2x_video_memory.address) {
            ASSERT_TRUE(map_chip_window(gp2x_video_memory, VIDEO_MEMORY_PHYSICAL, VIDEO_MEMORY_SIZE));
        }
        make_screen(8);
    }
    // _make_bitmap returns one malloc block that no graphics driver owns, so plain free releases
    // it.
    void TearDown() override { std::free(bmp); }

    // Replaces the bitmap, so a pointer taken from bmp earlier is dead afterwards. depth,
    // gp2x_mode and the bitmap have to change together: pixel() and put() go by depth, and a row
    // is 64 bytes long at 8 bits but 128 at 16.
    void make_screen(int color_depth) {
        std::free(bmp);
        depth = color_depth;
        gp2x_mode = {depth, W, H, W, H};
        bmp = _make_bitmap(W, H, reinterpret_cast<uintptr_t>(gp2x_video_memory.address), &driver, depth,
                           W * gp2x_bytes_per_pixel(depth));
        ASSERT_NE(bmp, nullptr);
        ASSERT_EQ(bmp->vtable, &_screen_vtable);
    }

    // Reads video memory without going through the bitmap, so neither the clip nor the library's
    // drawing code can affect the result. Sixteen-bit pixels are stored low byte first.
    int pixel(int x, int y) const {
        const auto* row = gp2x_video_memory.address + y * W * gp2x_bytes_per_pixel(depth);
        if (depth == 8) return row[x];
        return row[2 * x] | (row[2 * x + 1] << 8);
    }
    void put(int x, int y, int value) const {
        auto* row = gp2x_video_memory.address + y * W * gp2x_bytes_per_pixel(depth);
        if (depth == 8) {
            row[x] = static_cast<unsigned char>(value);
        } else {
            row[2 * x] = static_cast<unsigned char>(value & 0xFF);
            row[2 * x + 1] = static_cast<unsigned char>(value >> 8);
        }
    }
    // The screen as text: '.' for 0, '#' for the colour, '?' for anything else.
    std::string picture(int colour) const {
        std::string s;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) s += pixel(x, y) == 0 ? '.' : pixel(x, y) == colour ? '#' : '?';
            s += '\n';
        }
        return s;
    }
    // Gives the text picture() should return for a filled rectangle, both corners included. When
    // x2 < x1 no column matches and the result is a blank screen, which is how the cases say that
    // nothing is drawn.
    static std::string rectangle(int x1, int y1, int x2, int y2) {
        std::string s;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) s += (x >= x1 && x <= x2 && y >= y1 && y <= y2) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

struct FillCase {
    const char* what;
    bool clip;
    std::function<void(BITMAP*)> draw;
    int x1, y1, x2, y2;  // the rectangle expected filled; x2 < x1 for nothing
};

TEST_F(BlitterDrawing, FillsLandOnTheirPixelsInsideTheClipAndTheBitmap) {
    constexpr int C = 7;
    const FillCase cases[] = {
        {"rectangle given in reverse", false, [](BITMAP* b) { rectfill_gp2x(b, 10, 12, 5, 3, C); }, 5, 3, 10, 12},
        {"rectangle clipped", true, [](BITMAP* b) { rectfill_gp2x(b, 0, 0, 30, 30, C); }, 2, 1, 19, 9},
        {"rectangle wholly outside the clip", true, [](BITMAP* b) { rectfill_gp2x(b, 25, 0, 30, 5, C); }, 1, 0, 0, 0},
        {"hline clipped at both ends", true, [](BITMAP* b) { hline_gp2x(b, 40, 4, -3, C); }, 2, 4, 19, 4},
        {"hline on a row below the clip", true, [](BITMAP* b) { hline_gp2x(b, 3, 10, 8, C); }, 1, 0, 0, 0},
        {"hline on a row above the clip", true, [](BITMAP* b) { hline_gp2x(b, 3, 0, 8, C); }, 1, 0, 0, 0},
        {"vline in reverse, clipped", true, [](BITMAP* b) { vline_gp2x(b, 5, 14, 0, C); }, 5, 1, 5, 9},
        {"vline at the clip's right edge", true, [](BITMAP* b) { vline_gp2x(b, 20, 2, 5, C); }, 1, 0, 0, 0},
        {"vline left of the clip", true, [](BITMAP* b) { vline_gp2x(b, 1, 2, 5, C); }, 1, 0, 0, 0},
        // With clipping off the blitter is still held to the bitmap: it
        // writes physical memory, where nothing would stop it.
        {"rectangle past the bitmap, clipping off", false,
         [](BITMAP* b) { rectfill_gp2x(b, -20, -20, 500, 500, C); }, 0, 0, W - 1, H - 1},
        {"hline past the bitmap, clipping off", false, [](BITMAP* b) { hline_gp2x(b, -9, 3, 999, C); }, 0, 3, W - 1, 3},
        {"hline below the bitmap, clipping off", false, [](BITMAP* b) { hline_gp2x(b, 0, H, 9, C); }, 1, 0, 0, 0},
        {"clear ignores the clip", true, [](BITMAP* b) { clear_to_color_gp2x(b, C); }, 0, 0, W - 1, H - 1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole screen is compared, so each case depends on starting from zero pixels; a fill
        // left from the case before would show up as a difference.
        reset_simulated_chip();
        // set_clip_rect takes inclusive corners while the bitmap keeps its right and bottom limits
        // one past the edge. That is why the vline at x 20 and the hline at y 10 are expected to
        // draw nothing.
        set_clip_rect(bmp, 2, 1, 19, 9);  // cl 2, ct 1, cr 20, cb 10
        set_clip_state(bmp, c.clip);
        c.draw(bmp);
        EXPECT_EQ(picture(C), rectangle(c.x1, c.y1, c.x2, c.y2));
        EXPECT_EQ(simulated_chip_stats().pixels_dropped, 0);
    }
}

TEST_F(BlitterDrawing, AFillGivesTheChipTheWordAddressAndTheByteWithinIt) {
    rectfill_gp2x(bmp, 6, 2, 9, 3, 0x55);
    const std::vector<SimulatedBlit> blits = simulated_blits();
    ASSERT_EQ(blits.size(), 2u) << "the fill and the flush after it";
    const SimulatedBlit& f = blits[0];
    // Pixel (6, 2) is byte 2 * 64 + 6 = 134. The address is rounded down to 132, and the 2 bytes
    // left over go into dest_control as 2 << 3 = 16.
    EXPECT_EQ(f.dest_control, 16u);
    EXPECT_EQ(f.dest_address, VIDEO_MEMORY_PHYSICAL + 2 * W + 4);
    EXPECT_EQ(f.dest_stride, static_cast<uint32_t>(W));
    EXPECT_EQ(f.pattern_control, 0x30u);
    EXPECT_EQ(f.colour_1, 0x55u);
    EXPECT_EQ(f.colour_2, 0x55u);
    // The height, 2 rows, goes in the upper half and the width, 4 pixels, in the lower.
    EXPECT_EQ(f.size, (2u << 16) | 4u);
    EXPECT_EQ(f.control, 0x3F0u);
    EXPECT_EQ(blits[1].control, 0x7AAu);
    EXPECT_EQ(read_register32(gp2x_blitter, BLIT_STATUS) & 1u, 0u);
}

TEST_F(BlitterDrawing, SixteenBitFillsWriteWholePixels) {
    make_screen(16);
    // The two bytes of 0xF81F differ, so a swapped or half-written pixel would not read back
    // equal.
    rectfill_gp2x(bmp, 3, 1, 4, 1, 0xF81F);
    EXPECT_EQ(pixel(2, 1), 0);
    EXPECT_EQ(pixel(3, 1), 0xF81F);
    EXPECT_EQ(pixel(4, 1), 0xF81F);
    EXPECT_EQ(pixel(5, 1), 0);
    const SimulatedBlit f = simulated_blits().at(0);
    // Pixel (3, 1) is byte 128 + 6 = 134, so the address is 132 and the 2 bytes over become 2 <<
    // 3, the same as 1 << 4. The 0x20 is added at 16 bits; the 8-bit fill above has just the
    // offset.
    EXPECT_EQ(f.dest_control, (1u << 4) | 0x20u);
    EXPECT_EQ(f.dest_address, VIDEO_MEMORY_PHYSICAL + 2 * W * 1 + 4);
    EXPECT_EQ(f.dest_stride, static_cast<uint32_t>(2 * W));
}

TEST_F(BlitterDrawing, OverlappingCopiesInOneRowRunTheWayThatKeepsThePixels) {
    struct Case {
        const char* what;
        int sx, dx;
        bool forward;
        const char* row;  // the first 14 pixels afterwards, as digits
    };
    // Eight pixels move by four, so source and destination share four. Copying 0 to 4 from the
    // left would overwrite 5678 with 1234 before they were read, so that copy has to start at the
    // right-hand end. Moving 4 to 0 has the opposite need and runs forward.
    const Case cases[] = {
        {"destination after the source", 0, 4, false, "12341234567800"},
        {"destination before the source", 4, 0, true, "12345678567800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_simulated_chip();
        const int start = c.sx;
        for (int x = 0; x < 8; ++x) put(start + x, 0, x + 1);
        blit_to_self_gp2x(bmp, bmp, c.sx, 0, c.dx, 0, 8, 2);
        std::string row;
        for (int x = 0; x < 14; ++x) row += static_cast<char>('0' + pixel(x, 0));
        EXPECT_EQ(row, c.row);
        const SimulatedBlit b = simulated_blits().at(0);
        // A backward copy of 8 by 2 pixels starts at its last pixel, one row and seven pixels on:
        // 64 + 7 = 71.
        const uint32_t last = c.forward ? 0u : static_cast<uint32_t>(W + 7);  // last pixel of the last row
        EXPECT_EQ(b.control, c.forward ? 0x7CCu : 0x4CCu);
        // Adding the byte offset from the control register back to the word address gives the
        // exact starting pixel. For the backward copy the source is byte 71, held as word 68 plus
        // 3.
        EXPECT_EQ(b.source_address + ((b.source_control >> 3) & 3u), VIDEO_MEMORY_PHYSICAL + static_cast<uint32_t>(c.sx) + last);
        EXPECT_EQ(b.dest_address + ((b.dest_control >> 3) & 3u), VIDEO_MEMORY_PHYSICAL + static_cast<uint32_t>(c.dx) + last);
        EXPECT_EQ(b.source_control & 0x1E0u, 0x180u);
        // A backward copy also goes up the rows, so its stride is -64 stored as an unsigned 32-bit
        // value.
        const uint32_t stride = c.forward ? static_cast<uint32_t>(W) : static_cast<uint32_t>(-W);
        EXPECT_EQ(b.source_stride, stride);
        EXPECT_EQ(b.dest_stride, stride);
        EXPECT_EQ(b.size, (2u << 16) | 8u);
        clear_to_color_gp2x(bmp, 0);
    }
}

// A sprite kept in the video memory below the visible rows.
TEST_F(BlitterDrawing, SpritesInVideoMemoryAreCopiedWithoutTheirMaskColourAndClipped) {
    // A sub-bitmap shares the screen's memory and its vtable, so the sprite counts as video
    // memory. Rows 12 and 13 lie below the clip set further down, out of reach of the sprites
    // drawn.
    BITMAP* sprite = create_sub_bitmap(bmp, 0, 12, 4, 2);
    ASSERT_EQ(sprite->vtable, &_screen_vtable);
    const int art[2][4] = {{1, 0, 2, 3}, {4, 5, 0, 6}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) put(x, 12 + y, art[y][x]);
    // A background of 9 makes skipped pixels visible: where the art holds 0, a 9 must remain.
    for (int x = 0; x < 12; ++x) put(x, 5, 9), put(x, 6, 9);

    set_clip_rect(bmp, 0, 0, W - 1, 9);
    set_clip_state(bmp, TRUE);
    draw_sprite_gp2x(bmp, sprite, 2, 5);
    // Just art columns 2 and 3 land, at x 0 and 1. Row 5 begins 2 3, and row 6 begins 9 6 because
    // the 0 is skipped.
    draw_sprite_gp2x(bmp, sprite, -2, 5);  // half beyond the left edge
    draw_sprite_gp2x(bmp, sprite, 8, 9);   // cut off by the clip's bottom row
    std::string rows;
    for (int y = 5; y <= 10; ++y) {
        for (int x = 0; x < 12; ++x) rows += static_cast<char>('0' + pixel(x, y));
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "231923999999\n"
              "964596999999\n"
              "000000000000\n"
              "000000000000\n"
              "000000001023\n"
              "000000000000\n");
    // Compared with 0x7CC for an opaque forward copy this adds 0x800, and the upper half is 0, the
    // mask colour of 8-bit bitmaps.
    EXPECT_EQ(simulated_blits().at(0).control, (0u << 16) | 0xFCCu);
    EXPECT_EQ(simulated_chip_stats().pixels_dropped, 0);
    destroy_bitmap(sprite);
}

TEST_F(BlitterDrawing, SpritesAndMaskedCopiesFromOrdinaryMemoryTakeTheScreensOwnRoutines) {
    // A lambda without captures is needed to convert to a plain function pointer, and it can reach
    // these counters because they are static. Being static they also keep their values if the test
    // is repeated, hence the reset.
    static int sprite_calls, masked_calls;
    sprite_calls = masked_calls = 0;
    saved_draw_sprite = [](BITMAP*, BITMAP*, int, int) { ++sprite_calls; };
    saved_masked_blit = [](BITMAP*, BITMAP*, int, int, int, int, int, int) { ++masked_calls; };
    BITMAP* memory_sprite = create_bitmap_ex(depth, 4, 4);
    clear_to_color(memory_sprite, 3);
    draw_sprite_gp2x(bmp, memory_sprite, 1, 1);
    masked_blit_gp2x(memory_sprite, bmp, 0, 0, 1, 1, 4, 4);
    EXPECT_EQ(sprite_calls, 1);
    EXPECT_EQ(masked_calls, 1);
    EXPECT_EQ(simulated_chip_stats().blits_started, 0);
    EXPECT_EQ(picture(3), rectangle(1, 0, 0, 0));
    destroy_bitmap(memory_sprite);
    // These pointers are globals that outlive the test, so the counting stubs must not stay in
    // them.
    saved_draw_sprite = nullptr;
    saved_masked_blit = nullptr;
}

// Such a copy is refused whole, not trimmed to fit. The first asks for 8 pixels of a 4-pixel
// source, the second would end at x 62 + 4 = 66 in a 64-pixel bitmap, and the third starts one row
// above the top.
TEST_F(BlitterDrawing, ACopyThatWouldLeaveABitmapIsNotStarted) {
    BITMAP* part = create_sub_bitmap(bmp, 0, 12, 4, 2);
    masked_blit_gp2x(part, bmp, 0, 0, 0, 0, 8, 2);  // wider than the source
    blit_to_self_gp2x(bmp, bmp, 0, 0, W - 2, 0, 4, 1);
    blit_to_self_gp2x(bmp, bmp, 0, 0, 0, -1, 4, 1);
    EXPECT_EQ(simulated_chip_stats().blits_started, 0);
    destroy_bitmap(part);
}

TEST_F(BlitterDrawing, RegisterAddressesLieInTheIoWindow) {
    ASSERT_NE(get_gp2x_register_address(0x1184), nullptr);
    EXPECT_EQ(get_gp2x_register_address(0x1184), gp2x_registers.address + 0x1184);
    // The window's size is the first offset past its end, so it is refused just as a negative
    // offset is.
    EXPECT_EQ(get_gp2x_register_address(static_cast<int>(IO_REGISTERS_SIZE)), nullptr);
    EXPECT_EQ(get_gp2x_register_address(-2), nullptr);
}

}  // namespace
