/*
 * Presents the handheld's stick and buttons to Allegro as one digital joystick. Init copies the
 * names from gp2x_button_table into joy[0], and each poll reads the port levels and turns low pins
 * into pressed states, row by row in the same order. A poll relies on num_buttons from init to
 * stay inside the table.
 */
#include "platform/handheld/gp2x_joystick.h"

#include "platform/common/stop_signals.h"
#include "platform/handheld/driver_registers.h"

// The simulated handheld indexes these rows with the scripted pad's button numbers, so the order
// has to match those too.
const Gp2xButton gp2x_button_table[] = {
    {'C', 13, "B"},      {'C', 14, "X"},      {'C', 15, "Y"},        {'C', 12, "A"},
    {'C', 11, "R"},      {'C', 10, "L"},      {'C', 9, "Select"},    {'C', 8, "Start"},
    {'D', 6, "Vol Down"}, {'D', 7, "Vol Up"}, {'D', 11, "Click"},    {0, 0, nullptr},
};

namespace {

// The stick's eight contacts sit on port M, bits 0 to 7; a diagonal contact
// closes two directions, so each direction is pressed while any of its
// three contacts reads low.
constexpr uint16_t STICK_LEFT = 0x0E;
constexpr uint16_t STICK_RIGHT = 0xE0;
constexpr uint16_t STICK_UP = 0x83;
constexpr uint16_t STICK_DOWN = 0x38;

// With bit 7 alone low the port reads 0xFF7F: masked with 0xE0 it gives 0x60 and with 0x83 it
// gives 0x03, so right and up are both pressed.
int pressed(uint16_t port, uint16_t contacts) { return (port & contacts) != contacts ? 1 : 0; }

uint16_t read_port(int32_t port) {
    return read_register16(gp2x_registers, gp2x_gpio_input_register(static_cast<char>(port & 0xFF)));
}

int init_gp2x_joystick() {
    num_joysticks = 1;
    JOYSTICK_INFO& j = joy[0];
    j.flags = JOYFLAG_DIGITAL;
    j.num_sticks = 1;
    j.stick[0].flags = JOYFLAG_DIGITAL;
    j.stick[0].num_axis = 2;
    j.stick[0].axis[0].name = "Thumbstick X-axis";
    j.stick[0].axis[1].name = "Thumbstick Y-axis";
    j.stick[0].name = "Thumbstick";
    int n = 0;
    // Stops at the nameless last row or at Allegro's limit, whichever comes first.
    for (; n < MAX_JOYSTICK_BUTTONS && gp2x_button_table[n].name; ++n) j.button[n].name = gp2x_button_table[n].name;
    j.num_buttons = n;
    return 0;
}

void exit_gp2x_joystick() {}

int poll_gp2x_joystick() {
    end_if_stop_signalled();
    JOYSTICK_INFO& j = joy[0];
    // Without the I/O window there are no pins to read: nothing is held,
    // rather than every pin reading low (held).
    const bool mapped = gp2x_registers.address != nullptr;
    // The stick's port must be read before the buttons: over the simulated chip this read moves
    // the script on, and buttons read earlier would still show the previous step.
    const uint16_t stick = mapped ? read_port('M') : 0xFFFF;
    JOYSTICK_AXIS_INFO& x = j.stick[0].axis[0];
    JOYSTICK_AXIS_INFO& y = j.stick[0].axis[1];
    x.d1 = pressed(stick, STICK_LEFT);
    x.d2 = pressed(stick, STICK_RIGHT);
    y.d1 = pressed(stick, STICK_UP);
    y.d2 = pressed(stick, STICK_DOWN);
    x.pos = 0;
    y.pos = 0;
    for (int i = 0; i < j.num_buttons; ++i) {
        const Gp2xButton& row = gp2x_button_table[i];
        const uint32_t levels = mapped ? read_port(row.port) : 0xFFFFu;
        // A level of 0xDFFF has bit 13 low, so the button on bit 13 counts as held.
        j.button[i].b = ((levels >> row.bit) & 1u) ? 0 : 1;
    }
    return 0;
}

int save_gp2x_joystick_data() { return 0; }
int load_gp2x_joystick_data() { return 0; }
const char* get_gp2x_calibrate_name(int) { return nullptr; }
int calibrate_gp2x_joystick(int) { return -1; }

_DRIVER_INFO joystick_list[] = {
    {JOY_TYPE_GP2X, &gp2x_joystick_driver, TRUE},
    {JOY_TYPE_NONE, &joystick_none, TRUE},
    {0, nullptr, 0},
};

}  // namespace

JOYSTICK_DRIVER gp2x_joystick_driver = {
    JOY_TYPE_GP2X,           "", "", "GP2X joystick", init_gp2x_joystick, exit_gp2x_joystick,
    poll_gp2x_joystick,      save_gp2x_joystick_data, load_gp2x_joystick_data, get_gp2x_calibrate_name,
    calibrate_gp2x_joystick,
};

_DRIVER_INFO* gp2x_joystick_driver_list() { return joystick_list; }
