#include "platform/handheld/hardware_startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include "platform/common/chip_registers.h"
#include "platform/common/system_choice.h"

namespace {

constexpr uint32_t IO_START_UP_MASK = 0x090A;   // written with 0xFFFF
constexpr uint32_t IO_START_UP_ENABLE = 0x0904;  // bit 0x0400 set
constexpr uint16_t IO_ENABLE_BIT = 0x0400;

// Mapped once for the whole run, as the drivers expect the block to stay.
ChipWindow io_window;

}  // namespace

const char* first_missing_device(const char* const* devices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        struct stat s {};
        if (stat(devices[i], &s) != 0 || !S_ISCHR(s.st_mode)) return devices[i];
    }
    return nullptr;
}

int prepare_gp2x_hardware() {
    // A handheld build run headless (its tests under emulation) has no chip
    // behind it, and nothing may reach into the memory of the machine it
    // runs on; nor may one started on a machine that is not the handheld.
    if (chip_is_real() && headless_platform_requested()) return HARDWARE_READY;
    if (chip_is_real() && first_missing_device(GP2X_DEVICES, std::size(GP2X_DEVICES))) return HARDWARE_NOT_A_HANDHELD;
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
        case HARDWARE_NOT_A_HANDHELD:
            return "This is not a GP2X (no /dev/mmsp2adc, /dev/fb0 and /dev/fb1): nothing is mapped through /dev/mem.";
        default: return "";
    }
}

void exec_gp2x_menu() {
    // The menu is started by its full name, so a failed chdir does not stop it.
    [[maybe_unused]] const int moved = chdir("/usr/gp2x");
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
}
