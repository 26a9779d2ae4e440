/*
 * Drives the simulated handheld through the Allegro library's own calls and checks what reaches
 * the simulated chip and console. The chip windows, the environment and the library's state are
 * process-wide, so the fixture clears the windows and the chip both before and after a test. A
 * test calls start() for the library alone, or start_with_screen() when it needs a graphics mode,
 * then compares the library's globals with pin registers, mapping counts and console counters.
 */
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/common/chip_registers.h"
#include "platform/common/pad.h"
#include "platform/common/silent_sound.h"
#include "platform/handheld/console_switching.h"
#include "platform/handheld/driver_registers.h"
#include "platform/handheld/gp2x_graphics.h"
#include "platform/handheld/gp2x_joystick.h"
#include "platform/handheld/handheld_system.h"
#include "platform/headless/scripted_run.h"

namespace {

// Offsets of 16-bit registers in the gp2x_registers window. Their pins idle high, so a held input
// shows as a zero bit.
constexpr uint32_t PORT_C = 0x1184;
constexpr uint32_t PORT_D = 0x1186;
constexpr uint32_t PORT_M = 0x1198;

// Each test starts the library itself, on the simulated handheld as the
// environment asks for it.
class HandheldSystem : public ::testing::Test {
protected:
    // True while an allegro_exit() is owed. A test that shuts the library down itself has to clear
    // it, or TearDown() exits a second time.
    bool started = false;

    void SetUp() override {
        ASSERT_FALSE(chip_is_real());
        unsetenv("QX_HEADLESS");
        unsetenv("QX_HEADLESS_SCRIPT");
        unsetenv("QX_HEADLESS_OUT");
        setenv("QX_SIMULATED_HANDHELD", "1", 1);
        release_windows();
        reset_simulated_chip();
    }
    void TearDown() override {
        if (started) allegro_exit();
        release_windows();
        reset_simulated_chip();
    }

    // The windows stay mapped for a run; a test starts from none.
    static void release_windows() {
        unmap_chip_window(gp2x_registers);
        unmap_chip_window(gp2x_blitter);
    }
    // A failed allegro_init() leaves started false, so TearDown() does not shut down a library
    // that never came up.
    bool start() {
        started = allegro_init() == 0;
        return started;
    }
    void start_with_screen() {
        ASSERT_TRUE(start()) << allegro_error;
        ASSERT_EQ(install_timer(), 0);
        set_color_depth(8);
        // The virtual screen is larger than the 320x240 shown; at 8 bits a pixel one of its rows
        // takes 632 bytes.
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512), 0) << allegro_error;
    }
};

TEST_F(HandheldSystem, StartsWhenAskedForMapsTheRegistersFirstAndOffersTheHandheldsDrivers) {
    ASSERT_TRUE(start()) << allegro_error;
    EXPECT_EQ(system_driver, &handheld_system_driver);
    EXPECT_EQ(system_driver->id, SYSTEM_GP2X);
    // Mapped by the start-up itself, before any driver is chosen.
    EXPECT_NE(gp2x_registers.address, nullptr);
    EXPECT_NE(gp2x_blitter.address, nullptr);
    // Video memory waits for a graphics mode, so only the register and blitter windows count here.
    EXPECT_EQ(gp2x_video_memory.address, nullptr);
    EXPECT_EQ(simulated_chip_stats().windows_mapped, 2);

    const _DRIVER_INFO* gfx = system_driver->gfx_drivers();
    EXPECT_EQ(gfx[0].driver, &gp2x_gfx_driver);
    EXPECT_TRUE(gfx[0].autodetect);
    EXPECT_EQ(gfx[1].driver, nullptr) << "the handheld's graphics driver alone";
    const _DRIVER_INFO* joysticks = system_driver->joystick_drivers();
    EXPECT_EQ(joysticks[0].driver, &gp2x_joystick_driver);
    EXPECT_EQ(joysticks[1].id, JOY_TYPE_NONE);
    EXPECT_EQ(joysticks[1].driver, &joystick_none);
    EXPECT_EQ(joysticks[2].driver, nullptr);
    const _DRIVER_INFO* digi = system_driver->digi_drivers();
    EXPECT_EQ(digi[0].driver, &silent_digi_driver) << "the simulated handheld plays silently";

    ASSERT_EQ(install_timer(), 0);
    ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
    EXPECT_EQ(joystick_driver, &gp2x_joystick_driver);
    set_color_depth(8);
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512), 0) << allegro_error;
    EXPECT_EQ(gfx_driver, &gp2x_gfx_driver);
    // The screen bitmap's first row is the mapped video memory itself, so what is drawn there
    // lands in it without a copy.
    EXPECT_EQ(screen->line[0], gp2x_video_memory.address);
}

TEST_F(HandheldSystem, AWindowThatCannotBeMappedFailsStartUpWithItsReason) {
    const struct {
        uint32_t window;
        const char* message;
    } cases[] = {
        {IO_REGISTERS_PHYSICAL, "gp2x: failed to map GPIO region"},
        {BLITTER_PHYSICAL, "gp2x: failed to map MMSP2 blit registers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        release_windows();
        // The second case needs the I/O window granted again, otherwise start-up would stop at the
        // first message once more; so each case begins with a fresh chip.
        reset_simulated_chip();
        set_simulated_window_refused(c.window, true);
        EXPECT_FALSE(start()) << "no other system starts in its place";
        EXPECT_STREQ(allegro_error, c.message);
        EXPECT_EQ(system_driver, nullptr);
        EXPECT_EQ(simulated_chip_stats().windows_mapped, 0) << "the I/O window is released again";
    }
    set_simulated_window_refused(BLITTER_PHYSICAL, false);
    EXPECT_TRUE(start()) << allegro_error;
}

TEST_F(HandheldSystem, ConsoleSwitchingIsHeldWhileTheScreenIsAcquired) {
    start_with_screen();
    SimulatedConsole console = simulated_console();
    ASSERT_TRUE(console.open);
    EXPECT_EQ(console.depth, 0);

    // The depth counts nested holds. Here it goes 1, 2, 1, 0, and a switch asked for at depth 1 is
    // deferred until the count is back at 0, not merely until the next release.
    acquire_screen();
    EXPECT_EQ(simulated_console().depth, 1);
    request_simulated_console_switch();
    EXPECT_EQ(simulated_console().switches_deferred, 1);
    EXPECT_EQ(simulated_console().switches_done, 0) << "no switch while the screen is acquired";
    acquire_screen();
    release_screen();
    EXPECT_EQ(simulated_console().switches_done, 0) << "an inner release keeps the hold";
    release_screen();
    console = simulated_console();
    EXPECT_EQ(console.depth, 0);
    EXPECT_EQ(console.switches_done, 1) << "the switch asked for goes through at the last release";

    request_simulated_console_switch();
    EXPECT_EQ(simulated_console().switches_done, 2) << "unheld, a switch goes through at once";

    // The library's own drawing acquires the screen round its work.
    const int holds = simulated_console().holds;
    textout_ex(screen, font, "held", 0, 0, 255, 0);
    console = simulated_console();
    EXPECT_GT(console.holds, holds);
    EXPECT_EQ(console.holds, console.releases);

    // Shut down inside the test to see the console closed, so started is cleared for TearDown().
    allegro_exit();
    started = false;
    EXPECT_FALSE(simulated_console().open);
}

TEST_F(HandheldSystem, ScriptedButtonsAndStickReachTheProgramAsPinLevels) {
    start_with_screen();
    ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
    const struct {
        const char* inputs[2];
        uint32_t port;
        // The whole port word, not one bit: B clears bit 13, 0xFFFF - 0x2000 = 0xDFFF. A diagonal
        // has a pin of its own, so UP with LEFT reads 0xFFFD (bit 1 low) while UP's bit 0 stays
        // high.
        uint16_t levels;
        int button;  // held in joy[0], -1 for none
        const char* directions;
    } cases[] = {
        {{"B", nullptr}, PORT_C, 0xDFFF, PAD_BUTTON_B, ""},
        {{"START", nullptr}, PORT_C, 0xFEFF, PAD_BUTTON_START, ""},
        {{"VOLUP", nullptr}, PORT_D, 0xFF7F, PAD_BUTTON_VOLUME_UP, ""},
        {{"CLICK", nullptr}, PORT_D, 0xF7FF, PAD_BUTTON_CLICK, ""},
        {{"UP", nullptr}, PORT_M, 0xFFFE, -1, "up "},
        {{"UP", "LEFT"}, PORT_M, 0xFFFD, -1, "up left "},
        {{"RIGHT", nullptr}, PORT_M, 0xFFBF, -1, "right "},
        {{"DOWN", "RIGHT"}, PORT_M, 0xFFDF, -1, "down right "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs[0]);
        for (const char* in : c.inputs) {
            if (in) {
                ASSERT_TRUE(set_run_input(in, true));
            }
        }
        poll_joystick();
        EXPECT_EQ(read_register16(gp2x_registers, c.port), c.levels);
        // All buttons are compared, so a press that leaks into another button fails too; with -1
        // none may be down.
        for (int b = 0; b < joy[0].num_buttons; ++b) EXPECT_EQ(joy[0].button[b].b, b == c.button ? 1 : 0) << b;
        const JOYSTICK_AXIS_INFO& x = joy[0].stick[0].axis[0];
        const JOYSTICK_AXIS_INFO& y = joy[0].stick[0].axis[1];
        // Built in the fixed order up, down, left, right, each with a trailing space, which the
        // directions strings in the table must follow.
        std::string held;
        if (y.d1) held += "up ";
        if (y.d2) held += "down ";
        if (x.d1) held += "left ";
        if (x.d2) held += "right ";
        EXPECT_EQ(held, c.directions);
        // Released before the next case, which expects its own inputs alone.
        for (const char* in : c.inputs)
            if (in) set_run_input(in, false);
        poll_joystick();
        EXPECT_EQ(read_register16(gp2x_registers, c.port), 0xFFFF) << "released, the pins read high again";
    }
}

}  // namespace
