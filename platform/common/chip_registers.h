#pragma once
// Access to the MMSP2 chip's register windows. On the handheld a window is a
// mapping of "/dev/mem"; everywhere else a simulated chip stands in (plain
// memory for the windows and a blitter that finishes what it is started on),
// so that the same start-up and driver code runs and is tested on any
// machine. Every register access goes through this layer.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr uint32_t IO_REGISTERS_PHYSICAL = 0xC0000000u;
inline constexpr uint32_t IO_REGISTERS_SIZE = 0x10000u;
inline constexpr uint32_t BLITTER_PHYSICAL = 0xE0020000u;
inline constexpr uint32_t BLITTER_SIZE = 0x100u;
inline constexpr uint32_t VIDEO_MEMORY_PHYSICAL = 0x03101000u;
inline constexpr uint32_t VIDEO_MEMORY_SIZE = 0x500000u;

// Blitter register offsets.
inline constexpr uint32_t BLIT_DEST_CONTROL = 0x00;
inline constexpr uint32_t BLIT_DEST_ADDRESS = 0x04;
inline constexpr uint32_t BLIT_DEST_STRIDE = 0x08;
inline constexpr uint32_t BLIT_SOURCE_CONTROL = 0x0C;
inline constexpr uint32_t BLIT_SOURCE_ADDRESS = 0x10;
inline constexpr uint32_t BLIT_SOURCE_STRIDE = 0x14;
inline constexpr uint32_t BLIT_PATTERN_CONTROL = 0x20;
inline constexpr uint32_t BLIT_PATTERN_COLOUR_1 = 0x24;
inline constexpr uint32_t BLIT_PATTERN_COLOUR_2 = 0x28;
inline constexpr uint32_t BLIT_SIZE = 0x2C;
inline constexpr uint32_t BLIT_CONTROL = 0x30;
inline constexpr uint32_t BLIT_STATUS = 0x34;  // write 1 to start; bit 0 reads 1 while busy

// True when this build drives the real chip.
bool chip_is_real();

// Opens the chip: "/dev/mem" on the handheld (the descriptor stays open for
// the run), the simulated chip elsewhere. False when the device cannot be
// opened.
bool open_chip();

struct ChipWindow {
    uint32_t physical = 0;
    uint32_t size = 0;
    volatile unsigned char* address = nullptr;  // nullptr while not mapped
};

// Maps a window of the chip; false (and the window left unmapped) on failure.
bool map_chip_window(ChipWindow& window, uint32_t physical, uint32_t size);
void unmap_chip_window(ChipWindow& window);

// Register access by byte offset: I/O registers are 16 bits, blitter
// registers 32 bits wide. Offsets outside the window are ignored (reads give
// 0) rather than reaching beside it.
uint16_t read_register16(const ChipWindow& window, uint32_t offset);
void write_register16(const ChipWindow& window, uint32_t offset, uint16_t value);
uint32_t read_register32(const ChipWindow& window, uint32_t offset);
void write_register32(const ChipWindow& window, uint32_t offset, uint32_t value);

// Runs the dummy one-line blit that lets the blitter finish: waits while it
// is busy, writes the flush sequence, starts it and waits again.
void flush_blitter(const ChipWindow& blitter);

// A framebuffer device ("/dev/fb0", "/dev/fb1"), opened and mapped whole.
struct ChipFramebuffer {
    int descriptor = -1;
    void* mapping = nullptr;
    unsigned long length = 0;  // smem_len of its fixed screen information
};

enum class FramebufferOpen { opened, cannot_open, no_screen_info, cannot_map };

// Opens the named device read-write, reads its fixed screen information and
// maps all of its memory. On any failure nothing stays open.
FramebufferOpen open_chip_framebuffer(const char* name, ChipFramebuffer& framebuffer);
void close_chip_framebuffer(ChipFramebuffer& framebuffer);

// What the simulated chip has seen, for tests and the headless platform.
struct SimulatedChipStats {
    int blits_started;       // starts written to the status register
    int windows_mapped;      // mappings currently held
    int device_opens;        // successful open_chip calls
    int framebuffers_open;   // framebuffer devices currently open
    long pixels_dropped;     // blitter pixels that fell outside video memory
};
SimulatedChipStats simulated_chip_stats();
// Clears the simulated registers, video memory, write log and counters
// (mappings stay valid).
void reset_simulated_chip();

// The simulated chip's stand-ins for the handheld's hardware:
// - the blitter carries out copies and fills in the simulated video memory,
//   pixel by pixel in the order the chip walks them;
// - the vertical retrace bit (0x10 of I/O register 0x1182) changes on every
//   read, so waits for the retrace end (an observer may let time pass first);
// - every 16-bit write to the I/O window is logged, in order, for registers
//   that are ports rather than memory (the palette's data port);
// - a framebuffer device can be made to refuse opening.
// The logged I/O writes to one offset, oldest first.
std::vector<uint16_t> simulated_io_writes(uint32_t offset);
// The blitter registers at each start, oldest first (the flush that follows
// an operation overwrites most of them).
struct SimulatedBlit {
    uint32_t dest_control, dest_address, dest_stride;
    uint32_t source_control, source_address, source_stride;
    uint32_t pattern_control, colour_1, colour_2, size, control;
};
std::vector<SimulatedBlit> simulated_blits();
void set_simulated_framebuffer_missing(const char* name, bool missing);
// A window of the simulated chip that refuses to be mapped (as "/dev/mem"
// refuses a block it does not serve).
void set_simulated_window_refused(uint32_t physical, bool refused);

// The simulated chip's outside world, for a program run on the simulated
// handheld:
// - the pad's pins (GPIO input levels) read high while released; whoever
//   plays the user drives them, without the write being logged as the
//   program's;
// - the palette port (index 0x2958, data 0x295A) fills a palette memory of
//   256 entries of 0xRRGGBB, each entry's low half (green, blue) first;
// - the display's start address begins at video memory, as the handheld's
//   own start-up leaves it;
// - an observer hears of the moments a program looks at the outside world.
void set_simulated_input_levels(uint32_t gpio_register, uint16_t levels);
uint32_t simulated_palette_entry(int index);
// The simulated memory at a physical address, when `size` bytes from there
// lie inside one simulated window; nullptr otherwise.
const unsigned char* simulated_physical_memory(uint32_t physical, uint32_t size);

enum class ChipEvent {
    gpio_input_read,  // before a GPIO input level register is read (offset given)
    palette_loaded,   // the last entry of the palette went through the port
    blit_started,     // the blitter was started (its registers given)
    retrace_begins,   // a read of the retrace bit is about to find it set
};
using ChipObserver = void (*)(ChipEvent event, uint32_t offset, const SimulatedBlit* blit);
void set_simulated_chip_observer(ChipObserver observer);
