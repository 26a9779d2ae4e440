#include "platform/common/chip_registers.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

// A window's memory never moves once made: mappings keep pointers into it.
unsigned char* simulated_memory(uint32_t physical, uint32_t size) {
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == physical) return w.memory.size() >= size ? w.memory.data() : nullptr;
    simulated_windows.push_back({physical, std::vector<unsigned char>(size, 0)});
    return simulated_windows.back().memory.data();
}

bool in_window(const ChipWindow& w, uint32_t offset, uint32_t width) {
    return w.address && offset % width == 0 && offset <= w.size && width <= w.size - offset;
}

void store32(const ChipWindow& w, uint32_t offset, uint32_t value) {
    *reinterpret_cast<volatile uint32_t*>(w.address + offset) = value;
}

// A pixel of the simulated video memory by physical address, or nullptr
// when it is not wholly inside it: the simulated blitter reaches nothing else.
unsigned char* simulated_pixel(int64_t physical, int bytes) {
    if (physical < VIDEO_MEMORY_PHYSICAL || physical + bytes > int64_t{VIDEO_MEMORY_PHYSICAL} + VIDEO_MEMORY_SIZE)
        return nullptr;
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == VIDEO_MEMORY_PHYSICAL && w.memory.size() >= VIDEO_MEMORY_SIZE)
            return w.memory.data() + (physical - VIDEO_MEMORY_PHYSICAL);
    return nullptr;
}

uint32_t load_pixel(const unsigned char* p, int bytes) {
    if (bytes == 1) return *p;
    uint16_t v;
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
    for (uint32_t k = 0; k < 8; ++k) {
        if (!((code >> k) & 1u)) continue;
        result |= ((k & 4u) ? p : ~p) & ((k & 2u) ? s : ~s) & ((k & 1u) ? d : ~d);
    }
    return result;
}

bool reads_source(uint32_t code) { return ((code >> 2) & 0x33u) != (code & 0x33u); }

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
    const int64_t step = (control & 0x100u) ? bytes : -bytes;
    const uint32_t code = control & 0xFFu;
    const bool transparent = (control & 0x800u) != 0;
    const uint32_t transparent_colour = (control >> 16) & pixel_mask;
    const uint32_t pattern = read_register32(b, BLIT_PATTERN_COLOUR_1) & pixel_mask;
    const bool with_source = reads_source(code);
    if (code == 0xAAu) return;  // leaves the destination as it is (the flush)
    const int64_t width = size & 0xFFFFu;
    const int64_t height = size >> 16;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            unsigned char* d = simulated_pixel(dest + y * dest_stride + x * step, bytes);
            uint32_t s = 0;
            if (with_source) {
                const unsigned char* sp = simulated_pixel(source + y * source_stride + x * step, bytes);
                if (sp) s = load_pixel(sp, bytes);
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
    if (blit_log.size() < BLIT_LOG_LIMIT) {
        auto r = [&](uint32_t offset) { return read_register32(blitter, offset); };
        blit_log.push_back({r(BLIT_DEST_CONTROL), r(BLIT_DEST_ADDRESS), r(BLIT_DEST_STRIDE), r(BLIT_SOURCE_CONTROL),
                            r(BLIT_SOURCE_ADDRESS), r(BLIT_SOURCE_STRIDE), r(BLIT_PATTERN_CONTROL),
                            r(BLIT_PATTERN_COLOUR_1), r(BLIT_PATTERN_COLOUR_2), r(BLIT_SIZE), r(BLIT_CONTROL)});
    }
    carry_out_simulated_blit(blitter);
    store32(blitter, BLIT_STATUS, read_register32(blitter, BLIT_STATUS) & ~1u);
}

bool is_simulated_io(const ChipWindow& w) { return !REAL_CHIP && w.physical == IO_REGISTERS_PHYSICAL; }

}  // namespace

bool chip_is_real() { return REAL_CHIP; }

bool open_chip() {
    if (REAL_CHIP) {
        if (mem_fd < 0) mem_fd = open("/dev/mem", O_RDWR);
        if (mem_fd < 0) return false;
    }
    ++stats.device_opens;
    return true;
}

bool map_chip_window(ChipWindow& window, uint32_t physical, uint32_t size) {
    window = ChipWindow{};
    if (REAL_CHIP) {
        if (mem_fd < 0) return false;
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, mem_fd, static_cast<off_t>(physical));
        if (p == MAP_FAILED) return false;
        window.address = static_cast<volatile unsigned char*>(p);
    } else {
        window.address = simulated_memory(physical, size);
        if (!window.address) return false;
    }
    window.physical = physical;
    window.size = size;
    ++stats.windows_mapped;
    return true;
}

void unmap_chip_window(ChipWindow& window) {
    if (!window.address) return;
    if (REAL_CHIP) munmap(const_cast<unsigned char*>(window.address), window.size);
    --stats.windows_mapped;
    window = ChipWindow{};
}

uint16_t read_register16(const ChipWindow& window, uint32_t offset) {
    if (!in_window(window, offset, 2)) return 0;
    auto* reg = reinterpret_cast<volatile uint16_t*>(window.address + offset);
    const uint16_t value = *reg;
    if (is_simulated_io(window) && offset == RETRACE_REGISTER) *reg = static_cast<uint16_t>(value ^ RETRACE_BIT);
    return value;
}

void write_register16(const ChipWindow& window, uint32_t offset, uint16_t value) {
    if (!in_window(window, offset, 2)) return;
    *reinterpret_cast<volatile uint16_t*>(window.address + offset) = value;
    if (is_simulated_io(window) && io_write_log.size() < IO_WRITE_LOG_LIMIT) io_write_log.push_back({offset, value});
}

uint32_t read_register32(const ChipWindow& window, uint32_t offset) {
    if (!in_window(window, offset, 4)) return 0;
    return *reinterpret_cast<volatile const uint32_t*>(window.address + offset);
}

void write_register32(const ChipWindow& window, uint32_t offset, uint32_t value) {
    if (!in_window(window, offset, 4)) return;
    store32(window, offset, value);
    if (!REAL_CHIP && window.physical == BLITTER_PHYSICAL && offset == BLIT_STATUS && (value & 1u))
        run_simulated_blit(window);
}

void flush_blitter(const ChipWindow& blitter) {
    while (read_register32(blitter, BLIT_STATUS) & 1u) {
    }
    write_register32(blitter, BLIT_DEST_CONTROL, 0x60);
    write_register32(blitter, BLIT_DEST_ADDRESS, VIDEO_MEMORY_PHYSICAL);
    write_register32(blitter, BLIT_SOURCE_CONTROL, 0x100);
    write_register32(blitter, BLIT_PATTERN_CONTROL, 0);
    write_register32(blitter, BLIT_SIZE, 0x00010008);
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
    for (SimulatedWindow& w : simulated_windows) std::fill(w.memory.begin(), w.memory.end(), 0);
    stats.blits_started = 0;
    stats.device_opens = 0;
    stats.pixels_dropped = 0;
    io_write_log.clear();
    blit_log.clear();
    missing_framebuffers.clear();
}

std::vector<uint16_t> simulated_io_writes(uint32_t offset) {
    std::vector<uint16_t> values;
    for (const LoggedWrite& w : io_write_log)
        if (w.offset == offset) values.push_back(w.value);
    return values;
}

std::vector<SimulatedBlit> simulated_blits() { return blit_log; }

void set_simulated_framebuffer_missing(const char* name, bool missing) {
    auto at = std::find(missing_framebuffers.begin(), missing_framebuffers.end(), name);
    if (missing && at == missing_framebuffers.end()) missing_framebuffers.emplace_back(name);
    if (!missing && at != missing_framebuffers.end()) missing_framebuffers.erase(at);
}
