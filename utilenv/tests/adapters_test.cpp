/*
 * Checks the monitor and device-name helpers on simulated machines. Each TestMachine is built from
 * a DescriptionBuilder that names the OS, adapters, monitors and screen, and the helpers are then
 * called directly and compared with that description. On OSes without the multi-monitor functions,
 * one emulated display stands for the whole screen; on the others, names are matched against the
 * enumerated monitors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "adapters.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

// Monitor rectangles: the first sits at the origin and the second to its right.
const RECT kFirst = {0, 0, 1024, 768};
const RECT kSecond = {1024, 0, 2048, 768};

// Two adapters with a monitor each; `primary` says which one holds (0, 0).
DescriptionBuilder TwoMonitors(const char* os, int primary = 1) {
    DescriptionBuilder d = MachineFor(os, ChipFamily::SecondGeneration);
    d.Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "accel_3d", "no")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 1", "primary", primary == 1 ? "yes" : "no")
        .Set("monitor 2", "primary", primary == 2 ? "yes" : "no");
    // With monitor 2 as primary, the rectangles swap so that it holds the origin and monitor 1
    // sits to its right.
    if (primary == 1) {
        d.Set("monitor 2", "rect", "1024 0 2048 768");
    } else {
        d.Set("monitor 1", "rect", "1024 0 2048 768").Set("monitor 2", "rect", "0 0 1024 768");
    }
    return d;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// 95 and NT 4 lack the functions; 98, Me and 2000 have them.
TEST(Monitors, MultiMonitorFunctionsExistFrom98And2000) {
    struct Case {
        const char* os;
        int expected;
    } cases[] = {{"95", 0}, {"98", 1}, {"Me", 1}, {"NT4", 0}, {"2000", 1}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        EXPECT_EQ(HasMultiMonitorApi(), c.expected) << c.os;
    }
}

TEST(Monitors, WithoutTheFunctionsOneDisplayCoversTheScreen) {
    for (const char* os : {"95", "NT4"}) {
        // Two monitors are described, but without the functions only the 800 by 600 screen is
        // seen.
        TestMachine m(TwoMonitors(os)
                          .Set("screen", "width", "800")
                          .Set("screen", "height", "600")
                          .Set("monitor 1", "rect", "0 0 800 600"));
        std::string name = "stale";
        EXPECT_EQ(PrimaryDeviceName(name), 1);
        EXPECT_EQ(name, "DISPLAY") << os;
        // Every name, even an unknown one, counts as primary and maps to the whole screen.
        for (const char* any : {"DISPLAY", "\\\\.\\DISPLAY2", "nonsense"}) {
            EXPECT_EQ(IsPrimaryDevice(any), 1) << os << " " << any;
            EXPECT_TRUE(SameRect(MonitorRectForDevice(any), RECT{0, 0, 800, 600})) << os << " " << any;
        }
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        // The buffer is filled with '#' so that buffer[8] still being '#' shows that only the
        // eight bytes of DISPLAY and its NUL were written.
        buffer[39] = '\0';
        EXPECT_EQ(DeviceNameForWindow(nullptr, buffer), 1);
        EXPECT_STREQ(buffer, "DISPLAY");
        EXPECT_EQ(buffer[8], '#');
    }
}

TEST(Monitors, PrimaryIsTheMonitorAtTheOrigin) {
    for (int primary : {1, 2}) {
        TestMachine m(TwoMonitors("98", primary));
        std::string expected = primary == 1 ? "\\\\.\\DISPLAY1" : "\\\\.\\DISPLAY2";
        std::string other = primary == 1 ? "\\\\.\\DISPLAY2" : "\\\\.\\DISPLAY1";
        std::string name;
        EXPECT_EQ(PrimaryDeviceName(name), 1);
        EXPECT_EQ(name, expected);
        std::string lower = expected;
        lower.replace(4, 7, "display");
        struct Case {
            std::string device;
            int result;
        } cases[] = {{expected, 1}, {lower, 1}, {other, 0}, {"DISPLAY", 0}, {"", 0}};
        // Once real monitors exist, the bare DISPLAY name and the empty name are not primary.
        for (const Case& c : cases) EXPECT_EQ(IsPrimaryDevice(c.device.c_str()), c.result) << c.device;
    }
}

// Names are matched case-sensitively here, and a name with no exact match gets the rectangle of
// the last monitor enumerated.
TEST(Monitors, MonitorRectMatchesNamesExactlyAndElseGivesTheLast) {
    TestMachine m(TwoMonitors("98"));
    struct Case {
        const char* device;
        RECT rect;
    } cases[] = {
        {"\\\\.\\DISPLAY1", kFirst},
        {"\\\\.\\DISPLAY2", kSecond},
        {"\\\\.\\display1", kSecond},  // no exact match: the last one enumerated
        {"\\\\.\\DISPLAY9", kSecond},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameRect(MonitorRectForDevice(c.device), c.rect)) << c.device;
}

// Adapter 2 has a device but no monitor, so only its exact name reads as detached; lower-case and
// unknown names read as attached.
TEST(Monitors, AttachedToDesktopFollowsTheExactlyNamedDevice) {
    TestMachine m(MachineFor("98", ChipFamily::SecondGeneration)
                      .Set("adapter 2", "device", "\\\\.\\DISPLAY2"));  // no monitor
    struct Case {
        const char* device;
        int result;
    } cases[] = {{"\\\\.\\DISPLAY1", 1}, {"\\\\.\\DISPLAY2", 0}, {"\\\\.\\display2", 1},
                 {"\\\\.\\DISPLAY3", 1}};
    for (const Case& c : cases) EXPECT_EQ(IsAttachedToDesktop(c.device), c.result) << c.device;

    // On 95, which has no display-device enumeration, the second device still reads as attached.
    TestMachine m95(MachineFor("95", ChipFamily::SecondGeneration)
                        .Set("adapter 2", "device", "\\\\.\\DISPLAY2"));
    EXPECT_EQ(IsAttachedToDesktop("\\\\.\\DISPLAY2"), 1) << "no display-device enumeration";
}

TEST(Monitors, DeviceNameForWindowNamesItsMonitor) {
    TestMachine m(TwoMonitors("98"));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "UtilenvProbe";
    // A window class is registered so that real windows can be placed on each monitor.
    ASSERT_NE(RegisterClassA(&wc), 0);
    struct Case {
        int x;
        const char* device;
    } cases[] = {{100, "\\\\.\\DISPLAY1"}, {1100, "\\\\.\\DISPLAY2"}};
    // A window at x 100 lies on the first monitor and one at x 1100 on the second, and only the
    // first is primary.
    for (const Case& c : cases) {
        HWND window = CreateWindowExA(0, "UtilenvProbe", "", WS_POPUP, c.x, 100, 200, 100, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        buffer[39] = '\0';
        ASSERT_EQ(DeviceNameForWindow(window, buffer), 1);
        EXPECT_STREQ(buffer, c.device);
        std::string name(buffer);
        EXPECT_EQ(IsPrimaryDevice(name.c_str()), c.x < 1024);
        DestroyWindow(window);
    }
}

// With one monitor, any name yields the default device's object. With two, the lower-case name
// still resolves and reports no hardware because adapter 2 has accel_3d set to no, while an
// unknown name yields null.
TEST(DirectDrawForDevice, TakesTheObjectOfTheNamedDevice) {
    struct Case {
        const char* os;
        int monitors;
        const char* device;
        bool exists;
        bool hardware;
    } cases[] = {
        {"98", 1, "anything", true, true},  // one monitor: the default device
        {"98", 2, "\\\\.\\DISPLAY1", true, true},
        {"98", 2, "\\\\.\\display2", true, false},
        {"98", 2, "\\\\.\\DISPLAY9", false, false},
        {"2000", 2, "\\\\.\\DISPLAY2", true, false},
    };
    for (const Case& c : cases) {
        TestMachine m(c.monitors == 2 ? TwoMonitors(c.os) : MachineFor(c.os, ChipFamily::Q1));
        LPDIRECTDRAW object = DirectDrawForDevice(c.device);
        EXPECT_EQ(object != nullptr, c.exists) << c.os << " " << c.device;
        if (!object) continue;
        DDCAPS caps = {};
        caps.dwSize = sizeof caps;
        EXPECT_EQ(object->GetCaps(&caps, nullptr), DD_OK);
        EXPECT_EQ((caps.dwCaps & DDCAPS_NOHARDWARE) == 0, c.hardware) << c.device;
        // The test owns each returned object and releases it.
        object->Release();
    }
}

}  // namespace
