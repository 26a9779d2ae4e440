#include "platform/handheld/hardware_startup.h"

#include <unistd.h>

#include "platform/common/chip_registers.h"
#include "platform/common/system_choice.h"

namespace {

constexpr uint32_t IO_START_UP_MASK = 0x090A;   // written with 0xFFFF
constexpr uint32_t IO_START_UP_ENABLE = 0x0904;  // bit 0x0400 set
constexpr uint16_t IO_ENABLE_BIT = 0x0400;

// Mapped once for the whole run, as the drivers expect the block to stay.
ChipWindow io_window;

}  // namespace

int prepare_gp2x_hardware() {
    // A handheld build run headless (its tests under emulation) has no chip
    // behind it, and nothing may reach into the memory of the machine it
    // runs on.
    if (chip_is_real() && headless_platform_requested()) return HARDWARE_READY;
    if (!open_chip()) return HARDWARE_NO_IO_WINDOW;
    if (!io_window.address && !map_chip_window(io_window, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE))
        return HARDWARE_NO_IO_WINDOW;
    write_register16(io_window, IO_START_UP_MASK, 0xFFFF);
    write_register16(io_window, IO_START_UP_ENABLE,
                     static_cast<uint16_t>(read_register16(io_window, IO_START_UP_ENABLE) | IO_ENABLE_BIT));

    ChipWindow blitter;
    if (!map_chip_window(blitter, BLITTER_PHYSICAL, BLITTER_SIZE)) return HARDWARE_NO_BLITTER;
    flush_blitter(blitter);
    unmap_chip_window(blitter);
    return HARDWARE_READY;
}

const char* hardware_failure_text(int result) {
    switch (result) {
        case HARDWARE_NO_IO_WINDOW: return "Cannot map the chip's I/O registers through /dev/mem.";
        case HARDWARE_NO_BLITTER: return "Cannot map the chip's blitter registers through /dev/mem.";
        default: return "";
    }
}

void exec_gp2x_menu() {
    // The menu is started by its full name, so a failed chdir does not stop it.
    [[maybe_unused]] const int moved = chdir("/usr/gp2x");
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
}
