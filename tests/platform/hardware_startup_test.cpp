/*
 * Runs the hardware start-up against a simulated chip and checks three things: the register values
 * it leaves behind, the rules for access through a mapped window, and the test for the handheld's
 * own devices. The register cases map a window, read or write through it and unmap it again, while
 * the chip's registers outlive any single mapping. The device cases need no chip at all and just
 * look at names in the file system.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/common/chip_registers.h"
#include "platform/handheld/hardware_startup.h"
#include "support/temp_folder.h"

namespace {

class SimulatedChip : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body. On a real chip the test
        // therefore ends here, before the reset or any register write.
        ASSERT_FALSE(chip_is_real()) << "these tests drive the simulated chip";
        reset_simulated_chip();
    }
};

TEST_F(SimulatedChip, StartUpWritesTheIoRegistersAndFlushesTheBlitterOnce) {
    ChipWindow io;
    ASSERT_TRUE(open_chip());
    ASSERT_TRUE(map_chip_window(io, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE));
    // The value has to outlast the unmap below. The start-up then adds 0x0400 to it, and 0x0021 |
    // 0x0400 gives the 0x0421 expected later; a plain store of 0x0400 would lose the low bits.
    write_register16(io, 0x0904, 0x0021);  // bits the start-up must keep
    unmap_chip_window(io);

    ASSERT_EQ(prepare_gp2x_hardware(), HARDWARE_READY);

    ASSERT_TRUE(map_chip_window(io, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE));
    EXPECT_EQ(read_register16(io, 0x090A), 0xFFFF);
    EXPECT_EQ(read_register16(io, 0x0904), 0x0421);
    ChipWindow blitter;
    ASSERT_TRUE(map_chip_window(blitter, BLITTER_PHYSICAL, BLITTER_SIZE));
    EXPECT_EQ(read_register32(blitter, BLIT_DEST_CONTROL), 0x60u);
    EXPECT_EQ(read_register32(blitter, BLIT_DEST_ADDRESS), VIDEO_MEMORY_PHYSICAL);
    EXPECT_EQ(read_register32(blitter, BLIT_SOURCE_CONTROL), 0x100u);
    EXPECT_EQ(read_register32(blitter, BLIT_PATTERN_CONTROL), 0u);
    EXPECT_EQ(read_register32(blitter, BLIT_SIZE), 0x00010008u);
    EXPECT_EQ(read_register32(blitter, BLIT_CONTROL), 0x7AAu);
    EXPECT_EQ(read_register32(blitter, BLIT_STATUS) & 1u, 0u) << "the blitter finished its operation";
    // Taken while both windows of this test are still mapped. Unmapping one of them above this
    // line would bring the count of 3 down to 2.
    const SimulatedChipStats s = simulated_chip_stats();
    EXPECT_EQ(s.blits_started, 1);
    // The I/O block stays mapped for the run; the blitter window was released
    // again, so only the start-up's I/O mapping and the two of this test remain.
    EXPECT_EQ(s.windows_mapped, 3);
    unmap_chip_window(io);
    unmap_chip_window(blitter);
}

TEST_F(SimulatedChip, AccessOutsideAWindowIsIgnored) {
    ChipWindow io;
    ASSERT_TRUE(map_chip_window(io, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE));
    write_register16(io, IO_REGISTERS_SIZE, 0x1234);
    write_register16(io, IO_REGISTERS_SIZE - 1, 0x1234);  // straddles the end
    write_register16(io, 0x0003, 0x1234);                // not aligned to the register width
    EXPECT_EQ(read_register16(io, IO_REGISTERS_SIZE), 0);
    // The odd write would have covered bytes 3 and 4. This read covers bytes 2 and 3, so it shows
    // a write that went through unaligned as well as one rounded down to 2.
    EXPECT_EQ(read_register16(io, 0x0002), 0);
    // A window that was never mapped drops writes and reads as 0, just like an offset past the
    // end.
    ChipWindow unmapped;
    write_register32(unmapped, 0, 1);
    EXPECT_EQ(read_register32(unmapped, 0), 0u);
    unmap_chip_window(io);
}

TEST_F(SimulatedChip, TwoMappingsOfOneWindowShareItsRegisters) {
    ChipWindow a, b;
    ASSERT_TRUE(map_chip_window(a, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE));
    ASSERT_TRUE(map_chip_window(b, IO_REGISTERS_PHYSICAL, IO_REGISTERS_SIZE));
    write_register16(a, 0x1184, 0xBEEF);
    EXPECT_EQ(read_register16(b, 0x1184), 0xBEEF);
    unmap_chip_window(a);
    EXPECT_EQ(a.address, nullptr);
    unmap_chip_window(b);
}

// A handheld build looks for the handheld's own devices before it maps
// anything: only character devices count.
TEST(HandheldDevices, OnlyCharacterDevicesCount) {
    const TempFolder folder;
    const std::string file = (folder.path() / "fb1").string();
    write_bytes(file, {1});
    const std::string folder_name = folder.path().string();
    const char* present[] = {"/dev/null", "/dev/zero"};
    const char* with_a_file[] = {"/dev/null", file.c_str()};
    const char* with_a_folder[] = {folder_name.c_str(), "/dev/null"};
    const char* with_none[] = {"/dev/null", "/dev/qx-no-such-device"};
    // Null means that all the devices are there. Otherwise the result is the caller's own array
    // element, and EXPECT_EQ on two char pointers compares the addresses, not the text.
    EXPECT_EQ(first_missing_device(present, std::size(present)), nullptr);
    EXPECT_EQ(first_missing_device(with_a_file, std::size(with_a_file)), with_a_file[1]);
    EXPECT_EQ(first_missing_device(with_a_folder, std::size(with_a_folder)), with_a_folder[0]);
    EXPECT_EQ(first_missing_device(with_none, std::size(with_none)), with_none[1]);
}

TEST(HandheldDevices, ThisMachineIsNoHandheld) {
    EXPECT_NE(first_missing_device(GP2X_DEVICES, std::size(GP2X_DEVICES)), nullptr)
        << "a handheld build started here would map this machine's memory";
}

}  // namespace
