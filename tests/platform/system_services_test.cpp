#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/common/chip_registers.h"
#include "platform/common/system_services.h"
#include "platform/handheld/battery_reader.h"
#include "support/temp_folder.h"

namespace {

// Sets the two system variables for one case and clears them afterwards.
class SystemAsked {
public:
    SystemAsked(bool headless, bool simulated_handheld) {
        set("QX_HEADLESS", headless);
        set("QX_SIMULATED_HANDHELD", simulated_handheld);
    }
    ~SystemAsked() {
        set("QX_HEADLESS", false);
        set("QX_SIMULATED_HANDHELD", false);
    }
    SystemAsked(const SystemAsked&) = delete;
    SystemAsked& operator=(const SystemAsked&) = delete;

private:
    static void set(const char* name, bool on) {
        if (on)
            setenv(name, "1", 1);
        else
            unsetenv(name);
    }
};

// The calls reach the system the program starts on: only the handheld's
// prepares hardware (the chip, simulated here), and only the desktop has a
// display of its own; the headless platform does not read the machine's
// battery.
TEST(SystemServices, CallsReachTheSystemChosen) {
    ASSERT_FALSE(chip_is_real()) << "these cases drive the simulated chip";
    struct Case {
        const char* system;
        bool headless, simulated_handheld;
        bool has_display;
        int chip_opens;
    };
    const Case cases[] = {
        {"desktop", false, false, true, 0},
        {"headless", true, false, false, 0},
        {"simulated handheld", false, true, false, 1},
        {"headless over a simulated handheld", true, true, false, 0},
    };
    for (const Case& c : cases) {
        const SystemAsked asked(c.headless, c.simulated_handheld);
        reset_simulated_chip();
        EXPECT_EQ(prepare_system_hardware(), nullptr) << c.system;
        EXPECT_EQ(simulated_chip_stats().device_opens, c.chip_opens) << c.system;
        EXPECT_EQ(system_has_display(), c.has_display) << c.system;
        EXPECT_EQ(read_battery_level(), -1) << c.system;
    }
}

// A device that gives fewer than four bytes gives no level; four or more
// give the first two as a little-endian value.
TEST(BatteryReader, TheBatteryLevelNeedsAllFourBytes) {
    struct Case {
        std::string bytes;
        int level;
    };
    const Case cases[] = {
        {"", -1}, {std::string("\x02", 1), -1}, {std::string("\x02\x00\x00", 3), -1},
        {std::string("\x02\x00\x00\x00", 4), 2}, {std::string("\x34\x12\xff\xff", 4), 0x1234},
        {std::string("\x03\x00\x00\x00\x09", 5), 3},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        std::ofstream("adc", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(read_battery_level_from("adc"), c.level) << c.bytes.size() << " bytes";
    }
    EXPECT_EQ(read_battery_level_from("missing"), -1);
}

}  // namespace
