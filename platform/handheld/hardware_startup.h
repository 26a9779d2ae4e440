#pragma once
// What both programs do to the handheld before the graphics library starts,
// and how they leave: by replacing themselves with the handheld's menu.

#include <cstddef>

inline constexpr int HARDWARE_READY = 0;
inline constexpr int HARDWARE_NO_IO_WINDOW = 1;   // "/dev/mem" or the I/O block unavailable
inline constexpr int HARDWARE_NO_BLITTER = 2;     // the blitter block could not be mapped
inline constexpr int HARDWARE_NOT_A_HANDHELD = 3; // the handheld's own devices are missing

// The devices only the handheld has (its battery reader and its two
// framebuffers); a handheld build looks for them before it maps anything.
inline constexpr const char* GP2X_DEVICES[] = {"/dev/mmsp2adc", "/dev/fb0", "/dev/fb1"};

// The first of the `count` devices that is not a character device, or
// nullptr when all are there.
const char* first_missing_device(const char* const* devices, size_t count);

// Opens the chip, maps the I/O block once and writes its two start-up
// registers, then maps the blitter block, runs one flush on it and releases
// it again. No register is written through a window that failed to map; on
// the real chip nothing is mapped at all unless this is the handheld.
int prepare_gp2x_hardware();

// A line that says why the hardware could not be prepared.
const char* hardware_failure_text(int result);

// chdir("/usr/gp2x") and exec of the handheld's menu; returns only when that
// fails, which it does everywhere but on the handheld.
void exec_gp2x_menu();
