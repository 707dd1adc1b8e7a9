/*
 * Checks the Compat monitor wrappers on simulated machines. On 95 and NT4 they must emulate one
 * primary display built from the screen and monitor 1 entries. On 98 they must pass through what
 * the system reports, including a second monitor. Collect gathers each enumerated handle and
 * rectangle, and the info and hit-test calls then reuse those handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

struct Seen {
    HMONITOR monitor;
    RECT rect;
};

// Enumeration callback. The LPARAM carries a pointer to the caller's vector of Seen, and returning
// TRUE keeps the enumeration going.
BOOL CALLBACK Collect(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    reinterpret_cast<std::vector<Seen>*>(data)->push_back({monitor, *rect});
    return TRUE;
}

TEST(MonitorCompat, EmulatesOnePrimaryDisplayWhereTheOsHasNone) {
    for (const char* os : {"95", "NT4"}) {
        TestMachine m(MachineFor(os, ChipFamily::Q1)
                          .Set("screen", "width", "800")
                          .Set("screen", "height", "600")
                          .Set("monitor 1", "rect", "0 0 800 600")
                          .Set("monitor 1", "work", "0 0 800 570"));
        std::vector<Seen> seen;
        EXPECT_TRUE(CompatEnumDisplayMonitors(nullptr, nullptr, Collect, LPARAM(&seen)));
        ASSERT_EQ(seen.size(), 1u) << os;
        EXPECT_EQ(seen[0].rect.right, 800);
        EXPECT_EQ(seen[0].rect.bottom, 600);

        MONITORINFOEXA info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(CompatGetMonitorInfo(seen[0].monitor, reinterpret_cast<LPMONITORINFO>(&info)));
        EXPECT_STREQ(info.szDevice, "DISPLAY");
        EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
        EXPECT_EQ(info.rcWork.bottom, 570) << os;

        MONITORINFO small = {};
        small.cbSize = sizeof small;
        EXPECT_TRUE(CompatGetMonitorInfo(seen[0].monitor, &small));
        // A size of 8 is too small for any monitor info structure, so the same handle must now be
        // refused.
        small.cbSize = 8;
        EXPECT_FALSE(CompatGetMonitorInfo(seen[0].monitor, &small));
        info.cbSize = sizeof info;
        EXPECT_FALSE(CompatGetMonitorInfo(nullptr, reinterpret_cast<LPMONITORINFO>(&info)));

        EXPECT_EQ(CompatMonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL), seen[0].monitor);
        // Point 900,0 lies right of the 0..800 rectangle. With the null default no monitor
        // matches, while the nearest default falls back to the only monitor.
        EXPECT_EQ(CompatMonitorFromPoint(POINT{900, 0}, MONITOR_DEFAULTTONULL), nullptr);
        EXPECT_EQ(CompatMonitorFromPoint(POINT{900, 0}, MONITOR_DEFAULTTONEAREST), seen[0].monitor);
        EXPECT_EQ(CompatMonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), seen[0].monitor);

        seen.clear();
        // Clipping 700,500..1000,1000 against 0,0..800,600 leaves 700,500..800,600, and the
        // callback receives that as the rectangle.
        RECT clip = {700, 500, 1000, 1000};
        CompatEnumDisplayMonitors(nullptr, &clip, Collect, LPARAM(&seen));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].rect.left, 700);
        EXPECT_EQ(seen[0].rect.right, 800);
    }
}

TEST(MonitorCompat, PassesThroughWhereTheOsHasTheFunctions) {
    TestMachine m(MachineFor("98", ChipFamily::Q1)
                      .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "rect", "1024 0 2048 768"));
    std::vector<Seen> seen;
    EXPECT_TRUE(CompatEnumDisplayMonitors(nullptr, nullptr, Collect, LPARAM(&seen)));
    // Monitor 1 of the 98 machine plus the added monitor 2. The second is not primary, so its
    // dwFlags is zero.
    ASSERT_EQ(seen.size(), 2u);
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(CompatGetMonitorInfo(seen[1].monitor, reinterpret_cast<LPMONITORINFO>(&info)));
    EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY2");
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(CompatMonitorFromPoint(POINT{1500, 10}, MONITOR_DEFAULTTONULL), seen[1].monitor);
}

}  // namespace
