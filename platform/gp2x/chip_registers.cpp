/*
 * Gives bounds-checked access to memory-mapped chip registers, either on the device through
 * /dev/mem or on blocks of ordinary memory, a choice fixed at build time. On the device open_chip
 * must come before map_chip_window, which needs its descriptor; the mapped ChipWindow is then
 * handed to the read and write functions. An unmapped window or a bad offset reads as 0 and
 * ignores writes. In the simulation the write that starts the blitter also finishes it, so code
 * that polls the status goes on at once.
 */
#include "platform/gp2x/chip_registers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

// A window's memory never moves once made: mappings keep pointers into it.
unsigned char* simulated_memory(uint32_t physical, uint32_t size) {
    // A known window asked for with a larger size than it was made with gives nullptr, since
    // growing it could move memory that mappings point into. Adding an entry may move the list's
    // elements, but a moved vector keeps its buffer.
    for (SimulatedWindow& w : simulated_windows)
        if (w.physical == physical) return w.memory.size() >= size ? w.memory.data() : nullptr;
    simulated_windows.push_back({physical, std::vector<unsigned char>(size, 0)});
    return simulated_windows.back().memory.data();
}

// Subtracting only after offset <= size keeps the unsigned arithmetic from wrapping. In a window
// of 0x100 bytes a 16-bit access at 0xFE passes (2 <= 2), one at 0x100 fails (2 <= 0) and one at
// 0x81 fails on alignment.
bool in_window(const ChipWindow& w, uint32_t offset, uint32_t width) {
    return w.address && offset % width == 0 && offset <= w.size && width <= w.size - offset;
}

void store32(const ChipWindow& w, uint32_t offset, uint32_t value) {
    *reinterpret_cast<volatile uint32_t*>(w.address + offset) = value;
}

// The simulated blitter completes an operation the moment it is started.
void run_simulated_blit(const ChipWindow& blitter) {
    ++stats.blits_started;
    store32(blitter, BLIT_STATUS, read_register32(blitter, BLIT_STATUS) & ~1u);
}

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
    // Cleared first, so that after a failure the caller holds an unmapped window.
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
    // A second call on the same window stops here and cannot lower the count twice. Simulated
    // registers keep their values for the next mapping.
    if (!window.address) return;
    if (REAL_CHIP) munmap(const_cast<unsigned char*>(window.address), window.size);
    --stats.windows_mapped;
    window = ChipWindow{};
}

uint16_t read_register16(const ChipWindow& window, uint32_t offset) {
    if (!in_window(window, offset, 2)) return 0;
    return *reinterpret_cast<volatile const uint16_t*>(window.address + offset);
}

void write_register16(const ChipWindow& window, uint32_t offset, uint16_t value) {
    if (!in_window(window, offset, 2)) return;
    *reinterpret_cast<volatile uint16_t*>(window.address + offset) = value;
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

// Waits for the running operation, sets up a dummy one of 1 row by 8 pixels (height in the upper
// half of BLIT_SIZE), starts it and waits again. On an unmapped window the status reads 0, so
// neither loop hangs.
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

SimulatedChipStats simulated_chip_stats() { return stats; }

void reset_simulated_chip() {
    // Mappings may outlive a reset, so the memory stays where it is.
    for (SimulatedWindow& w : simulated_windows) std::fill(w.memory.begin(), w.memory.end(), 0);
    // windows_mapped is left alone, because it counts mappings that are still in use.
    stats.blits_started = 0;
    stats.device_opens = 0;
}
