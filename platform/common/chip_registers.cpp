/*
 * Gives bounds-checked 16-bit and 32-bit access to mapped register windows, backed by "/dev/mem"
 * when REAL_CHIP is set and by ordinary memory otherwise. The read and write functions check the
 * offset first; in the simulation they add side effects: a retrace bit that flips, a palette port,
 * a write log and a blitter that runs when its status register is written. That simulated state is
 * file-wide, so windows with the same physical address share it, and the functions at the end
 * inspect, steer or reset it. On the handheld open_chip() has to succeed before map_chip_window()
 * can.
 */
#include "platform/common/chip_registers.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr bool REAL_CHIP = QX_GP2X_HANDHELD != 0;

int mem_fd = -1;

// The simulated chip: one block of memory per physical window, so that two
// mappings of one window see the same registers, as on the handheld.
struct SimulatedWindow {
    uint32_t physical;
    std::vector<unsigned char> memory;
};
std::vector<SimulatedWindow> simulated_windows;
SimulatedChipStats stats{};

constexpr uint32_t RETRACE_REGISTER = 0x1182;
constexpr uint16_t RETRACE_BIT = 0x10;
// Once 65536 writes are logged, later ones still take effect but are not recorded, so the log
// keeps the oldest.
constexpr size_t IO_WRITE_LOG_LIMIT = 1u << 16;
constexpr unsigned long SIMULATED_FRAMEBUFFER_SIZE = 320ul * 240ul * 2ul;

struct LoggedWrite {
    uint32_t offset;
    uint16_t value;
};
std::vector<LoggedWrite> io_write_log;
std::vector<SimulatedBlit> blit_log;
constexpr size_t BLIT_LOG_LIMIT = 1024;
std::vector<std::string> missing_framebuffers;
std::vector<uint32_t> refused_windows;

constexpr uint32_t GPIO_INPUT_FIRST = 0x1180;  // port A
constexpr uint32_t GPIO_INPUT_LAST = 0x119C;   // port O
constexpr uint32_t PALETTE_INDEX = 0x2958;
constexpr uint32_t PALETTE_DATA = 0x295A;
constexpr uint32_t DISPLAY_START[4] = {0x290E, 0x2910, 0x2912, 0x2914};  // low, high, twice
constexpr int PALETTE_HALVES = 2 * 256;

uint32_t palette_memory[256];
int palette_cursor = 0;  // the next half entry the data port fills
ChipObserver observer = nullptr;

void store16(unsigned char* io, uint32_t offset, uint16_t value) { std::memcpy(io + offset, &value, sizeof value); }

// What the I/O block reads before the program writes anything: released
// pins and the display where the handheld's start-up leaves it.
void preset_io_block(unsigned char* io) {
    for (uint32_t port = GPIO_INPUT_FIRST; port <= GPIO_INPUT_LAST; port += 2) store16(io, port, 0xFFFF);
    // The four registers are two low/high pairs, hence the step of 2. Both pairs get the same
    // address: 0x03101000 is stored as 0x1000 and then 0x0310.
    for (int k = 0; k < 4; k += 2) {
        store16(io, DISPLAY_START[k], static_cast<uint16_t>(VIDEO_MEMORY_PHYSICAL & 0xFFFF));
        store16(io, DISPLAY_START[k + 1], static_cast<uint16_t>(VIDEO_MEMORY_PHYSICAL >> 16));
    }
}

bool is_gpio_input(uint32_t offset) { return offset >= GPIO_INPUT_FIRST && offset <= GPIO_INPUT_LAST; }

void feed_palette_port(uint32_t offset, uint16_t value) {
    if (offset == PALETTE_INDEX) {
        // The cursor counts half entries, so index 5 puts it at 10, the low half of entry 5. The
        // upper byte of the value is ignored.
        palette_cursor = 2 * (value & 0xFF);
        return;
    }
    uint32_t& entry = palette_memory[palette_cursor / 2];
    // Even positions replace the low 16 bits, odd ones the top byte, and the other half is kept:
    // 0x1234 followed by 0x0056 makes 0x561234.
    if (palette_cursor % 2 == 0)
        entry = (entry & 0xFF0000u) | value;
    else
        entry = (entry & 0xFFFFu) | (uint32_t{value & 0xFFu} << 16);
    palette_cursor = (palette_cursor + 1) % PALETTE_HALVES;
    // The cursor wraps from 511 to 0 after the high half of entry 255, so a load that stops
    // earlier raises no event. Selecting index 0 returned above and raises none either.
    if (palette_cursor == 0 && observer) observer(ChipEvent::palette_loaded, offset, nullptr);
}

// A window's memory never moves once made: mappings keep pointers into it.
unsigned char* simulated_memory(uint32_t physical, uint32_t size) {
    // The first mapping of an address fixes its size: a later request may be smaller, but a larger
    // one gets nullptr. Entries stay listed after unmapping, so mapping again finds the old
    // contents.
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == physical) return w.memory.size() >= size ? w.memory.data() : nullptr;
    // Growing the outer vector may move the entries, but a moved entry hands over its buffer, so
    // earlier pointers stay good. Resizing `memory` itself would break them.
    simulated_windows.push_back({physical, std::vector<unsigned char>(size, 0)});
    unsigned char* memory = simulated_windows.back().memory.data();
    if (physical == IO_REGISTERS_PHYSICAL && size >= IO_REGISTERS_SIZE) preset_io_block(memory);
    return memory;
}

// The offset is compared before the subtraction so that the subtraction cannot wrap. In a window
// of 0x100 bytes a 32-bit access at 0xFC passes, as 4 bytes remain, while 0x100 fails with 0
// remaining.
bool in_window(const ChipWindow& w, uint32_t offset, uint32_t width) {
    return w.address && offset % width == 0 && offset <= w.size && width <= w.size - offset;
}

// A register of a window. Windows start on a page and in_window() keeps
// offsets to multiples of the register's width, so it is always aligned.
template <typename Register>
volatile Register* register_at(const ChipWindow& w, uint32_t offset) {
    return static_cast<volatile Register*>(static_cast<volatile void*>(w.address + offset));
}

void store32(const ChipWindow& w, uint32_t offset, uint32_t value) {
    *register_at<uint32_t>(w, offset) = value;
}

// A pixel of the simulated video memory by physical address, or nullptr
// when it is not wholly inside it: the simulated blitter reaches nothing else.
unsigned char* simulated_pixel(int64_t physical, int bytes) {
    // The address is 64 bits wide because strides and steps may be negative: a walk that leaves
    // the memory gives a plain out-of-range number instead of wrapping round.
    if (physical < VIDEO_MEMORY_PHYSICAL || physical + bytes > int64_t{VIDEO_MEMORY_PHYSICAL} + VIDEO_MEMORY_SIZE)
        return nullptr;
    // Until video memory has been mapped at its full size there is nothing to draw into, and the
    // blitter counts the pixels as dropped.
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == VIDEO_MEMORY_PHYSICAL && w.memory.size() >= VIDEO_MEMORY_SIZE)
            return w.memory.data() + (physical - VIDEO_MEMORY_PHYSICAL);
    return nullptr;
}

uint32_t load_pixel(const unsigned char* p, int bytes) {
    if (bytes == 1) return *p;
    uint16_t v;
    // Copied bytewise because the control registers' byte bits can give a 16-bit pixel an odd
    // address.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store_pixel(unsigned char* p, int bytes, uint32_t value) {
    if (bytes == 1) {
        *p = static_cast<unsigned char>(value);
        return;
    }
    const auto v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, sizeof v);
}

// A raster operation on pattern, source and destination, bit by bit: bit
// (4p + 2s + d) of the operation code is the result for those inputs.
uint32_t raster_operation(uint32_t code, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    // Code 0xCC has bits 2, 3, 6 and 7 set, the four cases where s is 1, so the result is s, a
    // plain copy. Code 0xF0 gives p, a fill. The complements also set bits above the pixel's
    // width, which the caller masks off.
    for (uint32_t k = 0; k < 8; ++k) {
        if (!((code >> k) & 1u)) continue;
        result |= ((k & 4u) ? p : ~p) & ((k & 2u) ? s : ~s) & ((k & 1u) ? d : ~d);
    }
    return result;
}

// Compares the results for s = 1 (bits 2, 3, 6, 7) with those for s = 0 (bits 0, 1, 4, 5); the
// source matters when they differ. 0xCC compares 0x33 with 0 and reads it; 0xF0 compares 0x30 with
// 0x30 and does not.
bool reads_source(uint32_t code) { return ((code >> 2) & 0x33u) != (code & 0x33u); }

// Strides are held in unsigned registers but may run upwards: 0xFFFFFEC0 becomes -320.
int32_t as_signed(uint32_t v) {
    int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

// Carries out the operation the registers describe: rows `size` high of
// pixels `size` wide; addresses are word addresses with the byte in the
// control registers' bits 3 and 4; bit 0x100 of the control word walks a row
// to the right, else to the left; bit 0x800 skips source pixels of the
// transparent colour in bits 16 to 31.
void carry_out_simulated_blit(const ChipWindow& b) {
    const uint32_t dest_control = read_register32(b, BLIT_DEST_CONTROL);
    const uint32_t source_control = read_register32(b, BLIT_SOURCE_CONTROL);
    const uint32_t control = read_register32(b, BLIT_CONTROL);
    const uint32_t size = read_register32(b, BLIT_SIZE);
    const int bytes = (dest_control & 0x20u) ? 2 : 1;
    const uint32_t pixel_mask = bytes == 2 ? 0xFFFFu : 0xFFu;
    const int64_t dest = int64_t{read_register32(b, BLIT_DEST_ADDRESS)} + ((dest_control >> 3) & 3u);
    const int64_t source = int64_t{read_register32(b, BLIT_SOURCE_ADDRESS)} + ((source_control >> 3) & 3u);
    const int64_t dest_stride = as_signed(read_register32(b, BLIT_DEST_STRIDE));
    const int64_t source_stride = as_signed(read_register32(b, BLIT_SOURCE_STRIDE));
    // In a leftward walk the start address names the rightmost pixel of the first row, and x
    // counts away from it.
    const int64_t step = (control & 0x100u) ? bytes : -bytes;
    const uint32_t code = control & 0xFFu;
    const bool transparent = (control & 0x800u) != 0;
    const uint32_t transparent_colour = (control >> 16) & pixel_mask;
    const uint32_t pattern = read_register32(b, BLIT_PATTERN_COLOUR_1) & pixel_mask;
    const bool with_source = reads_source(code);
    // Returning before the loops keeps a flush from touching memory or adding to the dropped
    // pixels.
    if (code == 0xAAu) return;  // leaves the destination as it is (the flush)
    const int64_t width = size & 0xFFFFu;
    const int64_t height = size >> 16;
    // Pixels are read and written one at a time, so an overlapping copy sees what earlier steps
    // stored. Copying a row one pixel to the right has to walk left; walking right would repeat
    // the first pixel along the row.
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            unsigned char* d = simulated_pixel(dest + y * dest_stride + x * step, bytes);
            uint32_t s = 0;
            if (with_source) {
                const unsigned char* sp = simulated_pixel(source + y * source_stride + x * step, bytes);
                if (sp) s = load_pixel(sp, bytes);
                // Tested before transparency, so a pixel with either end outside counts as dropped
                // once, even if its source has the transparent colour.
                if (!sp || !d) {
                    ++stats.pixels_dropped;
                    continue;
                }
                if (transparent && s == transparent_colour) continue;
            }
            if (!d) {
                ++stats.pixels_dropped;
                continue;
            }
            store_pixel(d, bytes, raster_operation(code, pattern, s, load_pixel(d, bytes)) & pixel_mask);
        }
    }
}

// The simulated blitter completes an operation the moment it is started.
void run_simulated_blit(const ChipWindow& blitter) {
    ++stats.blits_started;
    auto r = [&](uint32_t offset) { return read_register32(blitter, offset); };
    const SimulatedBlit blit{r(BLIT_DEST_CONTROL),   r(BLIT_DEST_ADDRESS),   r(BLIT_DEST_STRIDE),
                             r(BLIT_SOURCE_CONTROL), r(BLIT_SOURCE_ADDRESS), r(BLIT_SOURCE_STRIDE),
                             r(BLIT_PATTERN_CONTROL), r(BLIT_PATTERN_COLOUR_1), r(BLIT_PATTERN_COLOUR_2),
                             r(BLIT_SIZE),           r(BLIT_CONTROL)};
    // The log and the observer come before the operation, so an observer still finds the
    // destination as it was. Starts beyond the log's limit are counted and carried out, but not
    // logged.
    if (blit_log.size() < BLIT_LOG_LIMIT) blit_log.push_back(blit);
    if (observer) observer(ChipEvent::blit_started, BLIT_STATUS, &blit);
    carry_out_simulated_blit(blitter);
    // Clearing bit 0 is what ends the busy waits in flush_blitter().
    store32(blitter, BLIT_STATUS, read_register32(blitter, BLIT_STATUS) & ~1u);
}

bool is_simulated_io(const ChipWindow& w) { return !REAL_CHIP && w.physical == IO_REGISTERS_PHYSICAL; }

}  // namespace

bool chip_is_real() { return REAL_CHIP; }

bool open_chip() {
    if (REAL_CHIP) {
        // Repeated calls reuse the descriptor that is already open.
        if (mem_fd < 0) mem_fd = open("/dev/mem", O_RDWR);
        if (mem_fd < 0) return false;
    }
    ++stats.device_opens;
    return true;
}

bool map_chip_window(ChipWindow& window, uint32_t physical, uint32_t size) {
    // Cleared first so that each failure below leaves it unmapped. The old address is lost here,
    // so a window still in use has to be unmapped beforehand.
    window = ChipWindow{};
    if (REAL_CHIP) {
        if (mem_fd < 0) return false;
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, mem_fd, static_cast<off_t>(physical));
        if (p == MAP_FAILED) return false;
        window.address = static_cast<volatile unsigned char*>(p);
    } else {
        if (std::find(refused_windows.begin(), refused_windows.end(), physical) != refused_windows.end()) return false;
        window.address = simulated_memory(physical, size);
        if (!window.address) return false;
    }
    window.physical = physical;
    window.size = size;
    ++stats.windows_mapped;
    return true;
}

void unmap_chip_window(ChipWindow& window) {
    // Makes a second unmap harmless and keeps the count of held mappings right.
    if (!window.address) return;
    if (REAL_CHIP) munmap(const_cast<unsigned char*>(window.address), window.size);
    --stats.windows_mapped;
    window = ChipWindow{};
}

uint16_t read_register16(const ChipWindow& window, uint32_t offset) {
    if (!in_window(window, offset, 2)) return 0;
    // Called before the load, so levels the observer sets now are the ones this read returns.
    if (observer && is_simulated_io(window) && is_gpio_input(offset)) observer(ChipEvent::gpio_input_read, offset, nullptr);
    volatile uint16_t* reg = register_at<uint16_t>(window, offset);
    const uint16_t value = *reg;
    // The caller gets the value from before the flip: starting from 0, successive reads give 0,
    // 0x10, 0. A loop waiting for either state therefore ends.
    if (is_simulated_io(window) && offset == RETRACE_REGISTER) {
        if (observer && (value & RETRACE_BIT)) observer(ChipEvent::retrace_begins, offset, nullptr);
        *reg = static_cast<uint16_t>(value ^ RETRACE_BIT);
    }
    return value;
}

void write_register16(const ChipWindow& window, uint32_t offset, uint16_t value) {
    if (!in_window(window, offset, 2)) return;
    *register_at<uint16_t>(window, offset) = value;
    // The log and the palette port belong to the simulated I/O window; writes to other windows
    // stop at the plain store.
    if (!is_simulated_io(window)) return;
    if (io_write_log.size() < IO_WRITE_LOG_LIMIT) io_write_log.push_back({offset, value});
    if (offset == PALETTE_INDEX || offset == PALETTE_DATA) feed_palette_port(offset, value);
}

uint32_t read_register32(const ChipWindow& window, uint32_t offset) {
    if (!in_window(window, offset, 4)) return 0;
    return *register_at<const uint32_t>(window, offset);
}

void write_register32(const ChipWindow& window, uint32_t offset, uint32_t value) {
    if (!in_window(window, offset, 4)) return;
    store32(window, offset, value);
    // Writing the status register starts the operation with whatever the other registers hold, so
    // they have to be written first.
    if (!REAL_CHIP && window.physical == BLITTER_PHYSICAL && offset == BLIT_STATUS && (value & 1u))
        run_simulated_blit(window);
}

void flush_blitter(const ChipWindow& blitter) {
    // An unmapped window reads as 0, so both waits end at once for it.
    while (read_register32(blitter, BLIT_STATUS) & 1u) {
    }
    write_register32(blitter, BLIT_DEST_CONTROL, 0x60);
    write_register32(blitter, BLIT_DEST_ADDRESS, VIDEO_MEMORY_PHYSICAL);
    write_register32(blitter, BLIT_SOURCE_CONTROL, 0x100);
    write_register32(blitter, BLIT_PATTERN_CONTROL, 0);
    // Height 1 in the upper half, width 8 in the lower.
    write_register32(blitter, BLIT_SIZE, 0x00010008);
    // The low byte 0xAA is the operation that yields the destination unchanged, so the blit alters
    // no pixels.
    write_register32(blitter, BLIT_CONTROL, 0x7AA);
    write_register32(blitter, BLIT_STATUS, 1);
    while (read_register32(blitter, BLIT_STATUS) & 1u) {
    }
}

FramebufferOpen open_chip_framebuffer(const char* name, ChipFramebuffer& framebuffer) {
    framebuffer = ChipFramebuffer{};
    if (!REAL_CHIP) {
        if (std::find(missing_framebuffers.begin(), missing_framebuffers.end(), name) != missing_framebuffers.end())
            return FramebufferOpen::cannot_open;
        framebuffer.length = SIMULATED_FRAMEBUFFER_SIZE;
        static unsigned char simulated_mark;  // nothing is drawn through the mapping
        // A non-null mapping is how close_chip_framebuffer() recognises an open device, so the
        // simulation needs some address here.
        framebuffer.mapping = &simulated_mark;
        ++stats.framebuffers_open;
        return FramebufferOpen::opened;
    }
    const int fd = open(name, O_RDWR);
    if (fd < 0) return FramebufferOpen::cannot_open;
    fb_fix_screeninfo fixed{};
    if (ioctl(fd, FBIOGET_FSCREENINFO, &fixed) != 0) {
        close(fd);
        return FramebufferOpen::no_screen_info;
    }
    void* p = mmap(nullptr, fixed.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        close(fd);
        return FramebufferOpen::cannot_map;
    }
    framebuffer.descriptor = fd;
    framebuffer.mapping = p;
    framebuffer.length = fixed.smem_len;
    return FramebufferOpen::opened;
}

void close_chip_framebuffer(ChipFramebuffer& framebuffer) {
    if (!framebuffer.mapping) return;
    if (REAL_CHIP) {
        munmap(framebuffer.mapping, framebuffer.length);
        close(framebuffer.descriptor);
    } else {
        --stats.framebuffers_open;
    }
    framebuffer = ChipFramebuffer{};
}

SimulatedChipStats simulated_chip_stats() { return stats; }

void reset_simulated_chip() {
    // Mappings may outlive a reset, so the memory stays where it is.
    for (SimulatedWindow& w : simulated_windows) {
        std::fill(w.memory.begin(), w.memory.end(), 0);
        // Has to follow the clearing: input pins left at 0 would read as held buttons.
        if (w.physical == IO_REGISTERS_PHYSICAL && w.memory.size() >= IO_REGISTERS_SIZE) preset_io_block(w.memory.data());
    }
    std::fill(std::begin(palette_memory), std::end(palette_memory), 0u);
    palette_cursor = 0;
    // The counts of held windows and open framebuffers are left alone, because those outlive the
    // reset and their release still counts down.
    stats.blits_started = 0;
    stats.device_opens = 0;
    stats.pixels_dropped = 0;
    io_write_log.clear();
    blit_log.clear();
    missing_framebuffers.clear();
    refused_windows.clear();
}

std::vector<uint16_t> simulated_io_writes(uint32_t offset) {
    std::vector<uint16_t> values;
    for (const LoggedWrite& w : io_write_log)
        if (w.offset == offset) values.push_back(w.value);
    return values;
}

std::vector<SimulatedBlit> simulated_blits() { return blit_log; }

void set_simulated_framebuffer_missing(const char* name, bool missing) {
    // The list holds strings, so names are compared by their text, and a name is added at most
    // once, so one erase removes it.
    auto at = std::find(missing_framebuffers.begin(), missing_framebuffers.end(), name);
    if (missing && at == missing_framebuffers.end()) missing_framebuffers.emplace_back(name);
    if (!missing && at != missing_framebuffers.end()) missing_framebuffers.erase(at);
}

void set_simulated_input_levels(uint32_t gpio_register, uint16_t levels) {
    if (REAL_CHIP || !is_gpio_input(gpio_register)) return;
    // Does nothing until the whole I/O window has been mapped; the first mapping then presets the
    // pins to released, so levels have to be set after it.
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == IO_REGISTERS_PHYSICAL && w.memory.size() >= IO_REGISTERS_SIZE)
            store16(w.memory.data(), gpio_register, levels);
}

uint32_t simulated_palette_entry(int index) { return index >= 0 && index < 256 ? palette_memory[index] : 0u; }

const unsigned char* simulated_physical_memory(uint32_t physical, uint32_t size) {
    if (REAL_CHIP) return nullptr;
    // Subtracting instead of adding `physical` and `size` avoids a 32-bit wrap near the top of the
    // address range.
    for (const SimulatedWindow& w : simulated_windows)
        if (physical >= w.physical && physical - w.physical <= w.memory.size() &&
            size <= w.memory.size() - (physical - w.physical))
            return w.memory.data() + (physical - w.physical);
    return nullptr;
}

// The observer survives reset_simulated_chip(); passing nullptr stops the reports.
void set_simulated_chip_observer(ChipObserver o) { observer = o; }

void set_simulated_window_refused(uint32_t physical, bool refused) {
    // Affects later mappings; a window already mapped keeps working.
    auto at = std::find(refused_windows.begin(), refused_windows.end(), physical);
    if (refused && at == refused_windows.end()) refused_windows.push_back(physical);
    if (!refused && at != refused_windows.end()) refused_windows.erase(at);
}
