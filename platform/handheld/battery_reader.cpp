/*
 * Reads four bytes from a device opened afresh for each call and makes a number of the first two.
 */
#include "platform/handheld/battery_reader.h"

#include <fcntl.h>
#include <unistd.h>

int read_gp2x_battery_level() { return read_battery_level_from(GP2X_BATTERY_DEVICE); }

int read_battery_level_from(const char* device) {
    const int fd = open(device, O_RDONLY);
    if (fd < 0) return -1;
    unsigned char buffer[4] = {};
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got != static_cast<ssize_t>(sizeof buffer)) return -1;
    // Low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
    return buffer[0] | (buffer[1] << 8);
}
