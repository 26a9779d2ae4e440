#pragma once
// The handheld's joystick driver: its eight-way stick and eleven buttons as
// joystick 0 with one digital stick, read from the chip's GPIO input levels
// (a pin reads 0 while its button is held) whenever poll_joystick is called.

#include <allegro.h>

#include <cstdint>

inline constexpr int JOY_TYPE_GP2X = AL_ID('G', 'P', '2', 'X');

// GPIO input level registers of the I/O window, 16 bits each.
constexpr uint32_t gp2x_gpio_input_register(char port) {
    return 0x1180u + 2u * static_cast<uint32_t>(port - 'A');
}

struct Gp2xButton {
    int32_t port;  // the port letter in the low byte
    int bit;
    const char* name;  // nullptr ends the table
};
// Row i is button i of joy[0].
extern const Gp2xButton gp2x_button_table[];

extern JOYSTICK_DRIVER gp2x_joystick_driver;

// The joystick drivers the handheld's system driver offers: this one, then
// the library's "no joystick".
_DRIVER_INFO* gp2x_joystick_driver_list();
