#pragma once
// The register windows and video memory that the handheld's graphics and
// joystick drivers share, all reached through the chip register layer.

#include <cstdint>

#include "platform/common/chip_registers.h"

// Colour depth and sizes of the mode the graphics driver set.
struct Gp2xMode {
    int color_depth;
    int virtual_w, virtual_h;
    int screen_w, screen_h;
};

extern ChipWindow gp2x_registers;     // the I/O block: GPIO ports, display, palette
extern ChipWindow gp2x_blitter;       // the blitter's registers
extern ChipWindow gp2x_video_memory;  // the 5 MB of video memory, mapped by the graphics driver
extern Gp2xMode gp2x_mode;

// Display controller registers of the I/O window, 16 bits each.
inline constexpr uint32_t DISPLAY_FORMAT = 0x28DA;       // (bytes per pixel << 9) | 0xAB
inline constexpr uint32_t DISPLAY_ROW_LENGTH = 0x290C;   // bytes
inline constexpr uint32_t DISPLAY_START_LOW_1 = 0x290E;  // the display's start address, twice
inline constexpr uint32_t DISPLAY_START_HIGH_1 = 0x2910;
inline constexpr uint32_t DISPLAY_START_LOW_2 = 0x2912;
inline constexpr uint32_t DISPLAY_START_HIGH_2 = 0x2914;
inline constexpr uint32_t PALETTE_INDEX = 0x2958;
inline constexpr uint32_t PALETTE_DATA = 0x295A;
inline constexpr uint32_t RETRACE_STATUS = 0x1182;  // bit 0x10 during the vertical retrace
inline constexpr uint16_t RETRACE_BIT = 0x10;
inline constexpr uint32_t DISPLAY_ENABLE = 0x0904;
inline constexpr uint16_t DISPLAY_ENABLE_BIT = 0x0400;
inline constexpr uint32_t DISPLAY_MASK = 0x090A;

// Bytes per pixel at a colour depth: 1 at 8 bits, 2 at 15 and 16.
constexpr int gp2x_bytes_per_pixel(int color_depth) { return (color_depth + 7) / 8; }

inline constexpr int GP2X_REGISTERS_MAPPED = 0;
inline constexpr int GP2X_NO_IO_WINDOW = 1;
inline constexpr int GP2X_NO_BLITTER_WINDOW = 2;

// Maps the I/O and blitter windows for the drivers; 0, or 1 or 2 with the
// reason in allegro_error (after a failure of the blitter window the I/O
// window is released again). The windows stay mapped for the run.
int map_gp2x_registers();

// The address of a byte offset in the I/O window; nullptr while it is not
// mapped or when the offset lies outside it.
volatile unsigned char* get_gp2x_register_address(int offset);

// Lets the blitter finish, then runs one dummy operation on it.
void flush_gp2x_blitter();
