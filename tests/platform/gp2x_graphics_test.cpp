/*
 * Runs the handheld's display driver on the simulated chip and checks what a mode change does to
 * registers, video memory and the library's own state. The fixture puts the driver's list into the
 * system driver, so an ordinary set_gfx_mode call picks it and ordinary drawing calls pass through
 * it. Refused modes, palette changes and scrolling are tested by calling the driver's functions
 * directly. Registers are read back as values, except the palette ports, whose writes are taken
 * from the chip's log.
 */
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/handheld/blitter_drawing.h"
#include "platform/common/chip_registers.h"
#include "platform/handheld/driver_registers.h"
#include "platform/handheld/gp2x_graphics.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The handheld's display driver as the handheld's system driver offers it,
// on the simulated chip: set_gfx_mode lands in it and its video memory is
// plain memory the test reads.
class Gp2xGraphics : public ::testing::Test {
protected:
    // The system driver's own list, kept because system_driver is shared by the whole program.
    _DRIVER_INFO* (*own_list)() = nullptr;

    void SetUp() override {
        ASSERT_FALSE(chip_is_real());
        reset_simulated_chip();
        ASSERT_EQ(map_gp2x_registers(), GP2X_REGISTERS_MAPPED);
        own_list = system_driver->gfx_drivers;
        system_driver->gfx_drivers = gp2x_gfx_driver_list;
    }
    // Text mode comes first so that the GP2X driver shuts down before its list is taken away.
    void TearDown() override {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        system_driver->gfx_drivers = own_list;
    }

    static uint16_t io(uint32_t offset) { return read_register16(gp2x_registers, offset); }
    // Takes a byte offset, y * 632 + x in the 8-bit wide mode. It needs a mode to be set, since
    // the address is null once the driver has shut down.
    static unsigned char video_byte(size_t offset) { return gp2x_video_memory.address[offset]; }
};

TEST_F(Gp2xGraphics, TheEditorsModeMakesAWideScreenOverVideoMemoryAndDrawsOnTheBlitter) {
    // A known starting value: the mode must add 0x0400 to it, giving 0x0421, and leaving the mode
    // must bring 0x0021 back.
    write_register16(gp2x_registers, 0x0904, 0x0021);
    set_color_depth(8);
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512), 0) << allegro_error;
    EXPECT_EQ(gfx_driver, &gp2x_gfx_driver);
    EXPECT_STREQ(gfx_driver->desc, "GP2X/MMSP2 graphics");
    EXPECT_EQ(SCREEN_W, 320);
    EXPECT_EQ(SCREEN_H, 240);
    ASSERT_EQ(screen->w, 632);
    ASSERT_EQ(screen->h, 512);
    EXPECT_EQ(screen->line[0], gp2x_video_memory.address);
    // Rows are spaced by the virtual width of 632 bytes, not by the 320 pixels on show.
    EXPECT_EQ(screen->line[1] - screen->line[0], 632);
    EXPECT_EQ(io(0x290C), 632);
    EXPECT_EQ(io(0x28DA), 0x2AB);
    EXPECT_EQ(io(0x0904), 0x0421);
    EXPECT_EQ(io(0x090A), 0xFFFF);
    EXPECT_EQ(gfx_capabilities & 0x30088, 0x30088);
    EXPECT_EQ(simulated_chip_stats().framebuffers_open, 2);

    // Blits are counted because the pixels alone would look the same if the library's own fills
    // had drawn them.
    const int blits_before = simulated_chip_stats().blits_started;
    // The rectangle lies outside the visible 320 by 240, so this also shows that the whole virtual
    // screen can be drawn on.
    rectfill(screen, 600, 500, 610, 505, 9);
    hline(screen, 0, 3, 319, 4);
    EXPECT_GT(simulated_chip_stats().blits_started, blits_before) << "fills run on the blitter";
    EXPECT_EQ(video_byte(500u * 632u + 600u), 9);
    EXPECT_EQ(video_byte(505u * 632u + 610u), 9);
    EXPECT_EQ(video_byte(505u * 632u + 611u), 0);
    EXPECT_EQ(video_byte(3u * 632u + 319u), 4);

    // A copy from a memory bitmap keeps the library's own routine.
    BITMAP* art = create_bitmap(4, 4);
    clear_to_color(art, 6);
    const int blits_after_fills = simulated_chip_stats().blits_started;
    blit(art, screen, 0, 0, 10, 10, 4, 4);
    draw_sprite(screen, art, 20, 10);
    EXPECT_EQ(simulated_chip_stats().blits_started, blits_after_fills);
    EXPECT_EQ(video_byte(10u * 632u + 10u), 6);
    EXPECT_EQ(video_byte(13u * 632u + 23u), 6);
    destroy_bitmap(art);

    // A copy inside video memory runs on the blitter.
    blit(screen, screen, 10, 10, 100, 200, 4, 4);
    EXPECT_GT(simulated_chip_stats().blits_started, blits_after_fills);
    // The source at (10, 10) holds the 6s blitted from art above. Its last pixel, (13, 13),
    // arrives at (103, 203).
    EXPECT_EQ(video_byte(203u * 632u + 103u), 6);

    // Leaving the mode has to undo everything checked above: registers, framebuffers and the video
    // memory mapping.
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    EXPECT_EQ(io(0x28DA), 0x4AB);
    EXPECT_EQ(io(0x290C), 640);
    EXPECT_EQ(io(0x0904), 0x0021);
    EXPECT_EQ(simulated_chip_stats().framebuffers_open, 0);
    EXPECT_EQ(gp2x_video_memory.address, nullptr);
}

TEST_F(Gp2xGraphics, SixteenBitsUseFiveSixFiveColoursAndTwoBytesAPixel) {
    set_color_depth(16);
    // A virtual size of 0 by 0 gives a screen as large as the visible one, so a row is 320 * 2 =
    // 640 bytes.
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 0, 0), 0) << allegro_error;
    ASSERT_EQ(screen->w, 320);
    ASSERT_EQ(screen->h, 240);
    EXPECT_EQ(io(0x28DA), 0x4AB);
    EXPECT_EQ(io(0x290C), 640);
    EXPECT_EQ(makecol16(255, 0, 0), 0xF800);
    EXPECT_EQ(makecol16(0, 255, 0), 0x07E0);
    clear_to_color(screen, makecol16(0, 0, 255));
    uint16_t last;
    // The last pixel starts at byte 2 * (320 * 240 - 1) = 153598. memcpy does not accept a
    // volatile pointer, hence the const_cast.
    std::memcpy(&last, const_cast<unsigned char*>(gp2x_video_memory.address) + 2 * (320 * 240 - 1), sizeof last);
    EXPECT_EQ(last, 0x001F);
    // The colour depth is a library global, and later tests set a mode without choosing a depth.
    set_color_depth(8);
}

TEST_F(Gp2xGraphics, RefusedModesSayWhyAndLeaveNothingOpen) {
    struct Case {
        int w, h, v_w, v_h, depth;
        const char* missing_device;
        const char* error;
    };
    // The negative size needs its own case: -640 times -480 is 307200, which a check on the
    // product alone would accept.
    const Case cases[] = {
        {320, 240, 0, 0, 32, nullptr, "GP2X only supports 8bpp or 16bpp"},
        {320, 200, 0, 0, 8, nullptr, "GP2X only supports 320x240"},
        {320, 240, 2048, 2048, 16, nullptr, "Insufficient video memory"},
        {320, 240, 0, 100000, 8, nullptr, "Insufficient video memory"},  // the height alone is too much
        {320, 240, -640, -480, 8, nullptr, "Insufficient video memory"},
        {320, 240, 0, 0, 8, "/dev/fb0", "GP2X gfx driver failed to open /dev/fb0"},
        {320, 240, 0, 0, 8, "/dev/fb1", "GP2X gfx driver failed to open /dev/fb1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // This also makes the devices available again; otherwise a missing /dev/fb0 would carry
        // over into the /dev/fb1 case.
        reset_simulated_chip();
        if (c.missing_device) set_simulated_framebuffer_missing(c.missing_device, true);
        EXPECT_EQ(gp2x_gfx_driver.init(c.w, c.h, c.v_w, c.v_h, c.depth), nullptr);
        EXPECT_STREQ(allegro_error, c.error);
        // A device opened before the failure must be closed again, such as /dev/fb0 when /dev/fb1
        // is missing.
        EXPECT_EQ(simulated_chip_stats().framebuffers_open, 0);
        EXPECT_EQ(gp2x_video_memory.address, nullptr);
    }
}

// The palette's data port, as the 32-bit entries it was given.
std::vector<uint32_t> palette_entries() {
    // Covers the writes logged since the last reset, so tests reset the chip just before the
    // change they look at. Each entry arrives as two 16-bit writes, low half first, and an odd
    // write at the end is ignored.
    const std::vector<uint16_t> halves = simulated_io_writes(0x295A);
    std::vector<uint32_t> entries;
    for (size_t i = 0; i + 1 < halves.size(); i += 2) entries.push_back(halves[i] | (uint32_t{halves[i + 1]} << 16));
    return entries;
}

TEST_F(Gp2xGraphics, EveryPaletteChangeWritesAllEntriesWidenedToEightBits) {
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 0, 0), 0) << allegro_error;
    PALETTE p;
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = RGB{static_cast<unsigned char>(i & 63), 0, 0, 0};
    set_palette(p);
    reset_simulated_chip();

    PALETTE change;
    std::memset(change, 0, sizeof change);
    change[5] = RGB{63, 32, 1, 0};
    change[6] = RGB{40, 40, 40, 0};  // outside the range: not taken
    // Just entry 5 is in the range, yet all 256 are written; the rest must come from the driver's
    // own copy and not from change.
    gp2x_gfx_driver.set_palette(change, 5, 5, 1);
    const std::vector<uint32_t> entries = palette_entries();
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(simulated_io_writes(0x2958), std::vector<uint16_t>{0});
    // Six bits widen by shifting left two and repeating the top two bits below: 32 gives 128 + 2 =
    // 130. Red ends up in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    EXPECT_EQ(entries[5], 0xFF8204u);           // 63 -> 255, 32 -> 130, 1 -> 4
    EXPECT_EQ(entries[6], (0x18u | 0) << 16);   // the driver's copy: red 6
    EXPECT_EQ(entries[63], 0xFFu << 16);
    EXPECT_EQ(entries[64], 0u);
    // The driver's copy keeps the six-bit value, not the widened 130.
    EXPECT_EQ(gp2x_palette[5].g, 32);

    // A component above six bits does not reach the next colour.
    change[7] = RGB{0, 64 + 1, 0, 0};
    reset_simulated_chip();
    gp2x_gfx_driver.set_palette(change, 7, 7, 0);
    // Green 65 is cut to its low six bits, 1, and widened to 4. Uncut, 65 * 4 = 260 would carry
    // into red.
    EXPECT_EQ(palette_entries().at(7), 0x0400u);
}

TEST_F(Gp2xGraphics, ScrollingMovesTheDisplayStartWithinVideoMemory) {
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512), 0) << allegro_error;
    // The start is held so that the view stays inside the virtual screen: x up to 632 - 320 = 312,
    // y up to 512 - 240 = 272, and neither below 0. It is also rounded down to four bytes, so (6,
    // 1) at offset 638 becomes 636.
    const struct {
        int x, y;
        uint32_t start;
    } cases[] = {
        {1000, 1000, (VIDEO_MEMORY_PHYSICAL + 632 * 272 + 312) & ~3u},
        {6, 1, (VIDEO_MEMORY_PHYSICAL + 632 + 6) & ~3u},
        {-50, -50, VIDEO_MEMORY_PHYSICAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(gp2x_gfx_driver.scroll(c.x, c.y), 0);
        EXPECT_EQ(io(0x290E), c.start & 0xFFFF);
        EXPECT_EQ(io(0x2910), c.start >> 16);
        EXPECT_EQ(io(0x2912), c.start & 0xFFFF);
        EXPECT_EQ(io(0x2914), c.start >> 16);
    }
}

TEST_F(Gp2xGraphics, ListsItsTwoModes) {
    GFX_MODE_LIST* list = get_gfx_mode_list(GFX_GP2X);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->num_modes, 2);
    EXPECT_EQ(list->mode[0].width, 320);
    EXPECT_EQ(list->mode[0].height, 240);
    EXPECT_EQ(list->mode[0].bpp, 8);
    EXPECT_EQ(list->mode[1].bpp, 16);
    // A zero entry closes the list and is not counted in num_modes.
    EXPECT_EQ(list->mode[2].width, 0);
    destroy_gfx_mode_list(list);
}

}  // namespace
