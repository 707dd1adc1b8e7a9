/*
 * Tests InitStatusPaths and the values it leaves behind: device name, driver key, chip identifier,
 * registry status key, and profile file and directory. Test machines have either the default
 * single adapter or three adapters, one of them using a driver that is not the maker's. The first
 * successful call fixes the chip. Later calls change the device name but keep the chip and the
 * paths, and a failing call still records the device. FormProfilePaths is also checked on its own.
 */
#include "paths.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "chipfamily.h"
#include "machine/paths.h"
#include "testing/test_machine.h"

namespace {

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

// The default adapter as the primary display, plus a second adapter with
// another chip and a third whose driver is not the maker's.
DescriptionBuilder ThreeAdapters(const std::string& firstPciId) {
    DescriptionBuilder d;
    // Adapter 2 carries chip 0x0abc, and the monitors are placed side by side at x = 0, 1024 and
    // 2048.
    d.Set("adapter 1", "pci_id", firstPciId)
        .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "pci_id", "0x0abc5659")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 2048 768")
        .Set("adapter 3", "device", "\\\\.\\DISPLAY3")
        .Set("adapter 3", "maker_driver", "no")
        .Set("monitor 3", "adapter", "3")
        .Set("monitor 3", "rect", "2048 0 3072 768");
    return d;
}

bool DirectoryExists(const std::string& windowsPath) {
    vyx::machine::ResolvedPath resolved;
    // Maps the Windows path onto the test machine's host files, which tells whether the directory
    // exists.
    vyx::machine::ResolvePath(windowsPath, resolved);
    return resolved.exists;
}

TEST(StatusPathsTest, FirstCallTakesThePrimaryDisplayAndCreatesTheDirectory) {
    TestMachine machine;
    // An empty device name selects the primary display; a null pointer below is accepted too.
    ASSERT_EQ(InitStatusPaths(""), 1);
    EXPECT_EQ(CurrentDeviceName(), "\\\\.\\DISPLAY1");
    EXPECT_EQ(DriverKeyCopy(), "System\\CurrentControlSet\\Services\\Class\\Display\\0000");
    EXPECT_EQ(ChipIdentifier(), 0x0100);
    // The chip is written as lowercase hex without leading zeros, so 0x0100 gives SM100 and 0x0abc
    // gives SMabc.
    EXPECT_EQ(StatusKeyPath(), "Software\\Vyx\\SM100");
    EXPECT_EQ(ProfileFilePath(), "C:\\WINDOWS\\VYXSM100\\vyxsmgr.ini");
    EXPECT_EQ(ProfileDirectory(), "C:\\WINDOWS\\VYXSM100");
    EXPECT_TRUE(DirectoryExists(ProfileDirectory()));
    ASSERT_EQ(InitStatusPaths(nullptr), 1);
}

TEST(StatusPathsTest, LaterCallsFollowTheDeviceButKeepTheFirstChip) {
    TestMachine machine(ThreeAdapters("0x01005659"));
    ASSERT_EQ(InitStatusPaths("\\\\.\\DISPLAY2"), 1);
    // In these tests the chip is the upper 16 bits of the PCI id: 0x0abc5659 gives 0x0abc.
    EXPECT_EQ(ChipIdentifier(), 0x0abc);
    EXPECT_EQ(StatusKeyPath(), "Software\\Vyx\\SMabc");
    EXPECT_EQ(ProfileDirectory(), "C:\\WINDOWS\\VYXSMabc");
    // Moving back to the primary display changes the device but keeps chip 0x0abc from the first
    // call.
    ASSERT_EQ(InitStatusPaths(""), 1);
    EXPECT_EQ(CurrentDeviceName(), "\\\\.\\DISPLAY1");
    EXPECT_EQ(ChipIdentifier(), 0x0abc);
    EXPECT_EQ(StatusKeyPath(), "Software\\Vyx\\SMabc");
    // The call fails on the adapter whose driver is not the maker's, yet the device name is
    // recorded and the paths stay.
    EXPECT_EQ(InitStatusPaths("\\\\.\\DISPLAY3"), 0);
    EXPECT_EQ(CurrentDeviceName(), "\\\\.\\DISPLAY3");
    EXPECT_EQ(ProfileFilePath(), "C:\\WINDOWS\\VYXSMabc\\vyxsmgr.ini");
}

TEST(StatusPathsTest, SilentDriverOnFirstCallLeavesEverythingEmpty) {
    TestMachine machine(ThreeAdapters("0x01005659"));
    // When the first call hits that adapter, no chip is fixed and the key and profile paths stay
    // empty.
    EXPECT_EQ(InitStatusPaths("\\\\.\\DISPLAY3"), 0);
    EXPECT_EQ(CurrentDeviceName(), "\\\\.\\DISPLAY3");
    EXPECT_EQ(ChipIdentifier(), 0);
    EXPECT_EQ(StatusKeyPath(), "");
    EXPECT_EQ(ProfileFilePath(), "");
}

TEST(StatusPathsTest, FoldedVariantSharesItsSiblingsPaths) {
    const ChipFamilyTable& table = ChipTable();
    char pci[16];
    // The id is built from the family table's vendor and foldFrom values, written in the same
    // 0x%08x form as the other ids.
    std::snprintf(pci, sizeof pci, "0x%08x", unsigned(MakePciId(table.vendorId, table.foldFrom)));
    TestMachine machine(ThreeAdapters(pci));
    ASSERT_EQ(InitStatusPaths(""), 1);
    EXPECT_EQ(ChipIdentifier(), table.foldTo);
    char expected[32];
    std::snprintf(expected, sizeof expected, "Software\\Vyx\\SM%x", unsigned(table.foldTo));
    EXPECT_EQ(StatusKeyPath(), expected);
}

TEST(StatusPathsTest, TrailingBackslashOfTheWindowsDirectoryIsDropped) {
    // With or without the trailing backslash, the result has exactly one separator before
    // VYXSMabc.
    for (const char* windows : {"C:\\WINDOWS", "C:\\WINDOWS\\"}) {
        ProfilePaths paths = FormProfilePaths(windows, 0xabc);
        EXPECT_EQ(paths.file, "C:\\WINDOWS\\VYXSMabc\\vyxsmgr.ini") << windows;
        EXPECT_EQ(paths.directory, "C:\\WINDOWS\\VYXSMabc") << windows;
    }
}

}  // namespace
