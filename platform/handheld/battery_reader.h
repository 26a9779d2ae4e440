#pragma once
// The handheld's battery level, read from its battery device.

inline constexpr char GP2X_BATTERY_DEVICE[] = "/dev/mmsp2adc";

// The battery value of GP2X_BATTERY_DEVICE, or -1 when it cannot be read.
int read_gp2x_battery_level();
// The same from another device path: the value of the first two of four
// bytes, -1 unless all four are read.
int read_battery_level_from(const char* device);
