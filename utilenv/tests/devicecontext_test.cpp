/*
 * Exercises DisplayDeviceContext on emulated machines from MachineFor, where each driver answer is
 * set as a description string on adapter 1. Open must run before any fact is read, and an unopened
 * context reports zero flags. The tests cover the OS family flags, the facts that Open copies from
 * the driver, failed opens that keep the earlier facts, and how QueryPathMode's result depends on
 * the OS, the driver version and which driver queries are answered.
 */
#include <gtest/gtest.h>

#include "devicecontext.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

TEST(OsFamilyFlags, EachOsMapsToItsFlags) {
    struct Case {
        const char* os;
        DWORD flags;
    } cases[] = {{"95", 0x05}, {"98", 0x06}, {"Me", 0x06}, {"NT4", 0x50}, {"2000", 0x60}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        EXPECT_EQ(GetOsFamilyFlags(), c.flags) << c.os;
        DisplayDeviceContext context;
        // Only Open fills in the flags, so a fresh context reports 0 even though the machine's OS
        // is known.
        EXPECT_EQ(context.OsFamilyFlags(), 0u) << "unopened";
        context.Open("DISPLAY");
        EXPECT_EQ(context.OsFamilyFlags(), c.flags) << c.os;
    }
}

TEST(DisplayDeviceContext, OpenTakesTheDriversFactsOnEveryFamily) {
    for (const char* os : {"95", "98", "NT4", "2000"}) {
        TestMachine m(MachineFor(os, ChipFamily::Q2)
                          .Set("adapter 1", "driver_version", "0x04000002")
                          .Set("adapter 1", "output_code", "0x2001")
                          .Set("adapter 1", "second_output_code", "0x1002")
                          .Set("adapter 1", "device_type", "0x40000")
                          .Set("adapter 1", "info_flag_a", "7")
                          .Set("adapter 1", "info_subtype", "3")
                          .Set("adapter 1", "info_flag_b", "9")
                          .Set("adapter 1", "driver_device_name", "\\\\.\\DISPLAY1"));
        SCOPED_TRACE(os);
        // NT4 and 2000 form the NT family. There the driver key is expected to be empty, while the
        // 9x runs expect kDriverKey.
        bool nt = os[0] == 'N' || os[0] == '2';
        DisplayDeviceContext context;
        // Open returns 1 on success. The name used here is the same one the driver reports as
        // driver_device_name.
        ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
        EXPECT_EQ(context.DeviceName(), "\\\\.\\DISPLAY1");
        EXPECT_EQ(context.PciId(), PciOf(ChipFamily::Q2));
        EXPECT_EQ(context.DriverVersion(), 0x04000002u);
        EXPECT_EQ(context.DriverKey(), nt ? "" : kDriverKey);
        EXPECT_FALSE(context.HardwareKey().empty());
        EXPECT_EQ(context.DriverDeviceName(), "\\\\.\\DISPLAY1");
        EXPECT_EQ(context.OutputCode(), 0x2001u);
        EXPECT_EQ(context.SecondOutputCode(), 0x1002u);
        EXPECT_EQ(context.DeviceTypeCode(), 0x40000u);
        EXPECT_EQ(context.InfoFlagA(), 7);
        EXPECT_EQ(context.InfoSubtype(), 3);
        EXPECT_EQ(context.InfoFlagB(), 9);
    }
}

TEST(DisplayDeviceContext, OpenFailsWhereNoDriverAnswers) {
    // Adapter 2 has another maker's driver, so opening it fails. The successful open of "DISPLAY"
    // on adapter 1 provides the facts that the failures must keep.
    TestMachine m(MachineFor("98", ChipFamily::Q1)
                      .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
                      .Set("adapter 2", "maker_driver", "no")
                      .Set("adapter 2", "pci_id", "0x00011234"));
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("DISPLAY"), 1);
    DWORD facts = context.PciId();
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"\\\\.\\DISPLAY2", "another maker's driver answers 0"},
        {"\\\\.\\DISPLAY9", "no such device"},
        {"", "no device name"},
    };
    for (const Case& c : cases) {
        // A failed Open returns 0 and still takes the new name and flags, but PciId keeps the last
        // successful open's value, so callers must check the return.
        EXPECT_EQ(context.Open(c.name), 0) << c.why;
        // The name and flags follow the call; the facts stay.
        EXPECT_EQ(context.DeviceName(), c.name);
        EXPECT_EQ(context.OsFamilyFlags(), OS_WIN98 | OS_WIN9X);
        EXPECT_EQ(context.PciId(), facts) << c.why;
    }
    // The sentinel shows that with no answering driver behind the current name the query returns 0
    // and leaves its argument untouched, while QueryPathMode reports 2.
    DWORD word = 0xdeadbeef;
    EXPECT_EQ(context.QueryPathFlags(word), 0);
    EXPECT_EQ(word, 0xdeadbeefu);
    EXPECT_EQ(context.QueryPathMode(), 2u);
}

TEST(DisplayDeviceContext, PathModeComesFromTheQueryTheDriverAnswers) {
    // Each row is one machine. "none" leaves that subfunction unanswered, and mode is the expected
    // QueryPathMode result. For example, on 98 with subfunction 14 unanswered, an answer of 3 to
    // subfunction 12 gives 3, an answer of 0 gives 0, and leaving 12 unanswered too gives 1.
    struct Case {
        const char* os;
        const char* version;
        const char* flags;    // subfunction 14
        const char* alt;      // subfunction 12
        const char* state;    // subfunction 9
        DWORD mode;
    } cases[] = {
        {"98", "0x03000001", "0x1f", "3", "0", 1},
        {"98", "0x03000001", "none", "3", "1", 3},
        {"98", "0x03000001", "none", "0", "1", 0},  // answered with 0
        {"98", "0x03000001", "none", "none", "1", 1},
        {"95", "0x03000001", "none", "none", "none", 2},
        {"2000", "0x03000001", "0x30", "1", "1", 3},
        {"2000", "0x20000001", "none", "1", "1", 2},
        {"2000", "0x20000002", "0x30", "1", "0", 0},
        {"NT4", "0x02000000", "0x10", "1", "none", 2},
        {"NT4", "0x02000000", "0x10", "1", "3", 3},
    };
    for (const Case& c : cases) {
        TestMachine m(MachineFor(c.os, ChipFamily::SecondGeneration)
                          .Set("adapter 1", "driver_version", c.version)
                          .Set("adapter 1", "path_flags", c.flags)
                          .Set("adapter 1", "path_state_alt", c.alt)
                          .Set("adapter 1", "path_state", c.state));
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open("DISPLAY"), 1);
        EXPECT_EQ(context.QueryPathMode(), c.mode)
            << c.os << " " << c.version << " " << c.flags << " " << c.alt << " " << c.state;
    }
}

}  // namespace
