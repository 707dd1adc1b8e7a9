/*
 * Checks EnumDisplayDevicesA on machines built by DisplayMachine: one entry per adapter in order,
 * each with name, description and desktop state flags, and failure past the last. It also checks
 * how the call treats the cb size of the caller's record. Records are filled with 0xcc first, so
 * untouched fields can be told from written ones.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "display_machines.h"
#include "win32.h"

using vyx::testing::DisplayMachine;
using vyx::testing::TestMachine;

TEST(DisplayDevices, OneDevicePerAdapterWithItsDesktopState) {
    // Two monitors plus a spare adapter: adapters 1, 2 and 4, with no adapter 3.
    TestMachine m(DisplayMachine("98", 2, /*spareAdapter=*/true));
    struct Expected {
        const char* name;
        const char* text;
        DWORD flags;
    } expected[] = {
        {"\\\\.\\DISPLAY1", "Vyx Graphics Adapter",
         DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE},
        {"\\\\.\\DISPLAY2", "Second Adapter", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP},
        {"\\\\.\\DISPLAY4", "Spare Adapter", 0},
    };
    DWORD index = 0;
    for (const Expected& e : expected) {
        DISPLAY_DEVICEA device;
        std::memset(&device, 0xcc, sizeof device);
        device.cb = sizeof device;
        // index counts entries, not device numbers, so the spare adapter comes third though it is
        // named DISPLAY4.
        ASSERT_TRUE(EnumDisplayDevicesA(nullptr, index++, &device, 0)) << e.name;
        EXPECT_STREQ(device.DeviceName, e.name);
        EXPECT_STREQ(device.DeviceString, e.text);
        EXPECT_EQ(device.StateFlags, e.flags) << e.name;
    }
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    EXPECT_FALSE(EnumDisplayDevicesA(nullptr, index, &device, 0));
    // Naming an adapter instead of null returns no entry on this machine.
    EXPECT_FALSE(EnumDisplayDevicesA("\\\\.\\DISPLAY1", 0, &device, 0));
}

TEST(DisplayDevices, RecordSizes) {
    TestMachine m(DisplayMachine("98", 1));
    struct Case {
        DWORD cb;
        BOOL ok;
        bool tailWritten;
    } cases[] = {
        {sizeof(DISPLAY_DEVICEA), TRUE, true},
        {offsetof(DISPLAY_DEVICEA, DeviceID), TRUE, false},  // the record 98 and Me know
        {offsetof(DISPLAY_DEVICEA, DeviceID) - 1, FALSE, false},
        {0, FALSE, false},
    };
    // A cb ending just before DeviceID is accepted but leaves the tail untouched; any smaller cb,
    // 0 included, fails.
    for (const Case& c : cases) {
        DISPLAY_DEVICEA device;
        std::memset(&device, 0xcc, sizeof device);
        device.cb = c.cb;
        SetLastError(0xdeadbeef);
        EXPECT_EQ(EnumDisplayDevicesA(nullptr, 0, &device, 0), c.ok) << c.cb;
        if (!c.ok) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        }
        // DeviceKey's first byte still 0xcc shows nothing was written past the record's size.
        EXPECT_EQ(static_cast<unsigned char>(device.DeviceKey[0]) != 0xcc, c.tailWritten) << c.cb;
    }
}
