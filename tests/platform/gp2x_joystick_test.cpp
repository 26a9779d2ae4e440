/*
 * Feeds pin levels into the simulated GPIO ports and checks what the handheld's joystick driver
 * makes of them in the library's joy[0]. The fixture swaps the driver's list into the system
 * driver and installs the joystick, so autodetection selects it. From there each test writes port
 * registers, polls, and reads the held buttons and directions back as text. A low pin means held,
 * so a poll without mapped registers must not be mistaken for every pin being low.
 */
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/common/chip_registers.h"
#include "platform/handheld/driver_registers.h"
#include "platform/handheld/gp2x_joystick.h"
#include "platform/common/pad.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr uint32_t PORT_C = 0x1184;
constexpr uint32_t PORT_D = 0x1186;
constexpr uint32_t PORT_M = 0x1198;

// The handheld's joystick driver chosen by install_joystick, as the
// handheld's system driver offers it, reading the simulated GPIO ports.
class Gp2xJoystick : public ::testing::Test {
protected:
    // The system driver's own list, put back by TearDown once the joystick is removed.
    _DRIVER_INFO* (*own_list)() = nullptr;

    void SetUp() override {
        ASSERT_FALSE(chip_is_real());
        reset_simulated_chip();
        ASSERT_EQ(map_gp2x_registers(), GP2X_REGISTERS_MAPPED);
        release_all();
        // install_joystick returns at once if a joystick is already installed, so any earlier one
        // is removed before the list is swapped and autodetection run.
        remove_joystick();
        own_list = system_driver->joystick_drivers;
        system_driver->joystick_drivers = gp2x_joystick_driver_list;
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
    }
    void TearDown() override {
        // The driver is removed while its own list is still in place.
        remove_joystick();
        system_driver->joystick_drivers = own_list;
    }

    // Sets every pin of the three ports high, which is the released state.
    static void release_all() {
        for (uint32_t port : {PORT_C, PORT_D, PORT_M}) write_register16(gp2x_registers, port, 0xFFFF);
    }

    // The buttons held in joy[0], by name.
    static std::string held_buttons() {
        // Names are joined by single spaces in button order, so comparing with one name also
        // proves that no other button is held.
        std::string s;
        for (int b = 0; b < joy[0].num_buttons; ++b)
            if (joy[0].button[b].b) s += std::string(s.empty() ? "" : " ") + joy[0].button[b].name;
        return s;
    }
    static std::string held_directions() {
        // On each axis d1 is the negative end, left or up, and d2 the positive end, right or down.
        // The text lists up, down, left, right in that order, each followed by a space.
        const JOYSTICK_AXIS_INFO& x = joy[0].stick[0].axis[0];
        const JOYSTICK_AXIS_INFO& y = joy[0].stick[0].axis[1];
        std::string s;
        if (y.d1) s += "up ";
        if (y.d2) s += "down ";
        if (x.d1) s += "left ";
        if (x.d2) s += "right ";
        return s;
    }
};

TEST_F(Gp2xJoystick, IsChosenAndDescribesOneDigitalStickAndElevenButtons) {
    EXPECT_EQ(joystick_driver, &gp2x_joystick_driver);
    EXPECT_EQ(_joy_type, JOY_TYPE_GP2X);
    EXPECT_EQ(JOY_TYPE_GP2X, 0x47503258);
    ASSERT_EQ(num_joysticks, 1);
    const JOYSTICK_INFO& j = joy[0];
    EXPECT_TRUE(j.flags & JOYFLAG_DIGITAL);
    ASSERT_EQ(j.num_sticks, 1);
    EXPECT_TRUE(j.stick[0].flags & JOYFLAG_DIGITAL);
    ASSERT_EQ(j.stick[0].num_axis, 2);
    EXPECT_STREQ(j.stick[0].name, "Thumbstick");
    EXPECT_STREQ(j.stick[0].axis[0].name, "Thumbstick X-axis");
    EXPECT_STREQ(j.stick[0].axis[1].name, "Thumbstick Y-axis");
    ASSERT_EQ(j.num_buttons, PAD_BUTTON_COUNT);
    EXPECT_STREQ(j.button[PAD_BUTTON_VOLUME_DOWN].name, "Vol Down");
    EXPECT_STREQ(j.button[PAD_BUTTON_CLICK].name, "Click");
    // A digital stick has nothing to calibrate, so the step fails and has no name.
    EXPECT_EQ(gp2x_joystick_driver.calibrate(0), -1);
    EXPECT_EQ(gp2x_joystick_driver.calibrate_name(0), nullptr);
}

TEST_F(Gp2xJoystick, EachButtonIsItsOwnPinHeldLow) {
    struct Case {
        uint32_t port;
        int bit;
        int button;
        const char* name;
    };
    const Case cases[] = {
        {PORT_C, 13, PAD_BUTTON_B, "B"},           {PORT_C, 14, PAD_BUTTON_X, "X"},
        {PORT_C, 15, PAD_BUTTON_Y, "Y"},           {PORT_C, 12, PAD_BUTTON_A, "A"},
        {PORT_C, 11, PAD_BUTTON_R, "R"},           {PORT_C, 10, PAD_BUTTON_L, "L"},
        {PORT_C, 9, PAD_BUTTON_SELECT, "Select"},  {PORT_C, 8, PAD_BUTTON_START, "Start"},
        {PORT_D, 6, PAD_BUTTON_VOLUME_DOWN, "Vol Down"}, {PORT_D, 7, PAD_BUTTON_VOLUME_UP, "Vol Up"},
        {PORT_D, 11, PAD_BUTTON_CLICK, "Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ports keep their levels between cases. Without this, Start, the last case on port C,
        // would still be held when the port D cases begin.
        release_all();
        // Pulls one pin low and leaves the rest high: bit 13 gives 0xDFFF.
        write_register16(gp2x_registers, c.port, static_cast<uint16_t>(0xFFFF & ~(1u << c.bit)));
        poll_joystick();
        EXPECT_EQ(held_buttons(), c.name);
        EXPECT_EQ(joy[0].button[c.button].b, 1);
        EXPECT_EQ(held_directions(), "");
    }
    release_all();
    poll_joystick();
    EXPECT_EQ(held_buttons(), "");
}

TEST_F(Gp2xJoystick, StickContactsCloseTheirDirections) {
    // A diagonal contact closes two directions by itself, as 0xF7 does with bit 3 alone. With
    // every contact low, opposite directions are reported together and do not cancel out.
    const struct {
        uint16_t port_m;
        const char* directions;
    } cases[] = {
        {0xFF, ""},
        {0xFD, "up left "},  // bit 1, the up-left contact
        {0xFE, "up "},
        {0xF7, "down left "},
        {0xDF, "down right "},
        {0x7F, "up right "},
        {0xEF, "down "},
        {0x00, "up down left right "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port_m);
        // The upper byte stays high so that just the eight stick contacts change.
        write_register16(gp2x_registers, PORT_M, static_cast<uint16_t>(0xFF00 | c.port_m));
        poll_joystick();
        EXPECT_EQ(held_directions(), c.directions);
        // The position stays 0 even while a direction is held, so a program has to read d1 and d2.
        EXPECT_EQ(joy[0].stick[0].axis[0].pos, 0);
        EXPECT_EQ(joy[0].stick[0].axis[1].pos, 0);
        EXPECT_EQ(held_buttons(), "") << "the stick is not a button";
    }
}

TEST_F(Gp2xJoystick, APollShowsTheMomentNotWhatHappenedBetween) {
    // 0xDFFF pulls bit 13 low, the pin of button B.
    write_register16(gp2x_registers, PORT_C, 0xDFFF);
    write_register16(gp2x_registers, PORT_C, 0xFFFF);  // released again before the poll
    poll_joystick();
    EXPECT_EQ(held_buttons(), "");
    write_register16(gp2x_registers, PORT_C, 0xDFFF);
    // joy[] still holds the result of the previous poll, although the pin is already low.
    EXPECT_EQ(joy[0].button[PAD_BUTTON_B].b, 0) << "nothing is read until the program polls";
    poll_joystick();
    EXPECT_EQ(held_buttons(), "B");
}

TEST_F(Gp2xJoystick, WithoutTheIoWindowEveryButtonReadsReleased) {
    // Held pins everywhere: a poll that read the unmapped window as low pins
    // would show every button and direction held.
    const struct {
        const char* when;
        bool refuse_io_window;
    } cases[] = {{"before the window is mapped", false}, {"after its mapping failed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Has to happen while the window is mapped, since the ports are written through it.
        for (uint32_t port : {PORT_C, PORT_D, PORT_M}) write_register16(gp2x_registers, port, 0);
        poll_joystick();
        ASSERT_EQ(held_buttons().empty(), false) << "the pins do read held while mapped";
        unmap_chip_window(gp2x_registers);
        unmap_chip_window(gp2x_blitter);
        if (c.refuse_io_window) {
            // In the second round the attempt to map fails, and the poll must cope with that just
            // as it does with a window not yet mapped.
            set_simulated_window_refused(IO_REGISTERS_PHYSICAL, true);
            EXPECT_EQ(map_gp2x_registers(), GP2X_NO_IO_WINDOW);
        }
        poll_joystick();
        EXPECT_EQ(held_buttons(), "");
        EXPECT_EQ(held_directions(), "");
        // The refusal is lifted before mapping again; the next round and the next test both write
        // the ports through this window.
        set_simulated_window_refused(IO_REGISTERS_PHYSICAL, false);
        ASSERT_EQ(map_gp2x_registers(), GP2X_REGISTERS_MAPPED);
    }
}

}  // namespace
