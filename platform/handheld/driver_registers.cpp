/*
 * Holds the register windows, video memory window and mode that the drivers share, and maps the
 * two register windows. map_gp2x_registers must succeed before the address lookup or the blitter
 * flush has any effect.
 */
#include "platform/handheld/driver_registers.h"

#include <allegro.h>

ChipWindow gp2x_registers;
ChipWindow gp2x_blitter;
ChipWindow gp2x_video_memory;
Gp2xMode gp2x_mode{};

namespace {

void set_error(const char* text) { ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, text); }

}  // namespace

int map_gp2x_registers() {
    // Later calls succeed without mapping again, so several drivers may call this.
    if (gp2x_registers.address && gp2x_blitter.address) return GP2X_REGISTERS_MAPPED;  // mapped once per run
    if (!open_chip() || !map_chip_window(gp2x_registers, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE)) {
        set_error("gp2x: failed to map GPIO region");
        return GP2X_NO_IO_WINDOW;
    }
    if (!map_chip_window(gp2x_blitter, BLITTER_PHYSICAL, BLITTER_SIZE)) {
        set_error("gp2x: failed to map MMSP2 blit registers");
        // Both windows or neither, so a later call starts afresh.
        unmap_chip_window(gp2x_registers);
        return GP2X_NO_BLITTER_WINDOW;
    }
    return GP2X_REGISTERS_MAPPED;
}

volatile unsigned char* get_gp2x_register_address(int offset) {
    // The sign is tested before the cast, which would turn -1 into 0xFFFFFFFF.
    if (!gp2x_registers.address || offset < 0 || static_cast<uint32_t>(offset) >= gp2x_registers.size)
        return nullptr;
    return gp2x_registers.address + offset;
}

void flush_gp2x_blitter() { flush_blitter(gp2x_blitter); }
