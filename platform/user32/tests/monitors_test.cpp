/*
 * Tests the multi-monitor calls on machines built by DisplayMachine: record sizes, which systems
 * export the calls, enumeration with clipping and early stop, lookup by point with its fallbacks,
 * and argument checks in GetMonitorInfoA. Collect and StopAtFirst append each reported monitor and
 * rectangle to the vector passed through the LPARAM. InfoOf fills the extended record with a
 * pattern before reading it, so a field left unwritten fails the comparisons. In the expected
 * layouts monitor 1 is the primary at the origin, monitor 2 lies to its right and monitor 3 to its
 * left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display_machines.h"
#include "win32.h"

using vyx::testing::DisplayMachine;
using vyx::testing::TestMachine;

namespace {

// One callback call: the handle, and the rectangle as reported, which is clipped when a clip rect
// is passed.
struct Seen {
    HMONITOR monitor;
    RECT rect;
};

BOOL CALLBACK Collect(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    reinterpret_cast<std::vector<Seen>*>(data)->push_back({monitor, *rect});
    return TRUE;
}

// Returning FALSE ends the enumeration after the first monitor.
BOOL CALLBACK StopAtFirst(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    Collect(monitor, nullptr, rect, data);
    return FALSE;
}

// Compares all four fields at once.
bool SameRect(const RECT& a, const RECT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

MONITORINFOEXA InfoOf(HMONITOR monitor) {
    MONITORINFOEXA info;
    std::memset(&info, 0xcc, sizeof info);
    info.cbSize = sizeof info;
    // EXPECT rather than ASSERT, since the helper returns a value; on failure the patterned record
    // comes back.
    EXPECT_TRUE(GetMonitorInfoA(monitor, reinterpret_cast<LPMONITORINFO>(&info)));
    return info;
}

}  // namespace

TEST(Monitors, ExtendedRecordHasThePlatformSize) {
    // MONITORINFO is cbSize, two RECTs and dwFlags, 4 + 16 + 16 + 4 = 40 bytes; the extended
    // record adds a 32-char device name, 72 bytes.
    EXPECT_EQ(sizeof(MONITORINFO), 40u);
    EXPECT_EQ(sizeof(MONITORINFOEXA), 72u);
}

TEST(Monitors, FoundByNameOnlyWhereTheOsHasThem) {
    const char* names[] = {"EnumDisplayMonitors", "MonitorFromPoint", "GetMonitorInfoA",
                           "EnumDisplayDevicesA", "ChangeDisplaySettingsExA"};
    struct Case {
        const char* os;
        bool present;
    } cases[] = {{"95", false}, {"98", true}, {"Me", true}, {"NT4", false}, {"2000", true}};
    for (const Case& c : cases) {
        TestMachine m(DisplayMachine(c.os, 1));
        HMODULE user32 = GetModuleHandleA("user32.dll");
        ASSERT_NE(user32, nullptr);
        for (const char* name : names)
            EXPECT_EQ(GetProcAddress(user32, name) != nullptr, c.present) << c.os << " " << name;
        // The older calls remain on every system.
        EXPECT_NE(GetProcAddress(user32, "GetSystemMetrics"), nullptr) << c.os;
        EXPECT_NE(GetProcAddress(user32, "SystemParametersInfoA"), nullptr) << c.os;
    }
}

TEST(Monitors, EnumerationReportsEveryMonitorWithItsRecord) {
    struct Expected {
        RECT rect, work;
        DWORD flags;
        const char* device;
    };
    // Monitor 2 is 800 by 600 and monitor 3 is 640 by 480; the first two lose 28 and 30 rows at
    // the bottom of their work areas, while monitor 3's work area is its whole rect.
    const Expected all[] = {
        {{0, 0, 1024, 768}, {0, 0, 1024, 740}, MONITORINFOF_PRIMARY, "\\\\.\\DISPLAY1"},
        {{1024, 0, 1824, 600}, {1024, 0, 1824, 570}, 0, "\\\\.\\DISPLAY2"},
        {{-640, 0, 0, 480}, {-640, 0, 0, 480}, 0, "\\\\.\\DISPLAY3"},
    };
    // With n monitors, the first n entries of all are reported, in that order.
    for (int count = 1; count <= 3; ++count) {
        TestMachine m(DisplayMachine("98", count));
        std::vector<Seen> seen;
        ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, Collect, LPARAM(&seen)));
        ASSERT_EQ(seen.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(SameRect(seen[i].rect, all[i].rect)) << count << " " << i;
            MONITORINFOEXA info = InfoOf(seen[i].monitor);
            EXPECT_TRUE(SameRect(info.rcMonitor, all[i].rect));
            EXPECT_TRUE(SameRect(info.rcWork, all[i].work));
            EXPECT_EQ(info.dwFlags, all[i].flags);
            EXPECT_STREQ(info.szDevice, all[i].device);
        }
    }
}

TEST(Monitors, EnumerationClipsAndStops) {
    TestMachine m(DisplayMachine("98", 3));
    std::vector<Seen> seen;
    // The clip spans x 1000 to 1100, across the edge at 1024 between monitors 1 and 2, so each
    // reports its part: 1000 to 1024 and 1024 to 1100.
    RECT clip = {1000, 100, 1100, 200};
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &clip, Collect, LPARAM(&seen)));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(SameRect(seen[0].rect, RECT{1000, 100, 1024, 200}));
    EXPECT_TRUE(SameRect(seen[1].rect, RECT{1024, 100, 1100, 200}));

    seen.clear();
    // Stopping early still returns TRUE.
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, StopAtFirst, LPARAM(&seen)));
    EXPECT_EQ(seen.size(), 1u);

    SetLastError(0xdeadbeef);
    // A null callback fails with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(EnumDisplayMonitors(nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(Monitors, MonitorFromPoint) {
    TestMachine m(DisplayMachine("2000", 3));
    // (1100,700) is right of monitor 1 and below monitor 2, which ends at y 600, so DEFAULTTONULL
    // gives none and DEFAULTTOPRIMARY gives monitor 1; (1500,650) is 50 rows below monitor 2, so
    // NEAREST picks it; (-700,-50) is up and left of monitor 3.
    struct Case {
        POINT point;
        DWORD flags;
        const char* device;  // null: no monitor
    } cases[] = {
        {{0, 0}, MONITOR_DEFAULTTONULL, "\\\\.\\DISPLAY1"},
        {{1023, 767}, MONITOR_DEFAULTTONULL, "\\\\.\\DISPLAY1"},
        {{1024, 0}, MONITOR_DEFAULTTONULL, "\\\\.\\DISPLAY2"},
        {{-1, 479}, MONITOR_DEFAULTTONULL, "\\\\.\\DISPLAY3"},
        {{1100, 700}, MONITOR_DEFAULTTONULL, nullptr},
        {{1100, 700}, MONITOR_DEFAULTTOPRIMARY, "\\\\.\\DISPLAY1"},
        {{1500, 650}, MONITOR_DEFAULTTONEAREST, "\\\\.\\DISPLAY2"},
        {{-700, -50}, MONITOR_DEFAULTTONEAREST, "\\\\.\\DISPLAY3"},
    };
    for (const Case& c : cases) {
        HMONITOR h = MonitorFromPoint(c.point, c.flags);
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        if (!c.device) {
            EXPECT_EQ(h, nullptr);
            continue;
        }
        ASSERT_NE(h, nullptr);
        // Monitors are told apart by their device names.
        EXPECT_STREQ(InfoOf(h).szDevice, c.device);
    }
}

TEST(Monitors, GetMonitorInfoChecksItsArguments) {
    TestMachine m(DisplayMachine("98", 2));
    HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL);

    MONITORINFO small;
    std::memset(&small, 0xcc, sizeof small);
    // The shorter MONITORINFO is accepted as well; only its flags are checked.
    small.cbSize = sizeof small;
    ASSERT_TRUE(GetMonitorInfoA(primary, &small));
    EXPECT_EQ(small.dwFlags, DWORD(MONITORINFOF_PRIMARY));

    // A size of 0, or 4 bytes more than the extended record, is refused; a null or unknown handle
    // gives its own error.
    struct Case {
        HMONITOR monitor;
        DWORD size;
        DWORD error;
    } cases[] = {
        {primary, 0, ERROR_INVALID_PARAMETER},
        {primary, sizeof(MONITORINFOEXA) + 4, ERROR_INVALID_PARAMETER},
        {nullptr, sizeof(MONITORINFOEXA), ERROR_INVALID_MONITOR_HANDLE},
        {reinterpret_cast<HMONITOR>(0x1234), sizeof(MONITORINFOEXA), ERROR_INVALID_MONITOR_HANDLE},
    };
    for (const Case& c : cases) {
        MONITORINFOEXA info;
        std::memset(&info, 0xcc, sizeof info);
        info.cbSize = c.size;
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(GetMonitorInfoA(c.monitor, reinterpret_cast<LPMONITORINFO>(&info)));
        EXPECT_EQ(GetLastError(), c.error);
        // szDevice keeps the pattern, so a failed call writes nothing there.
        EXPECT_EQ(static_cast<unsigned char>(info.szDevice[0]), 0xcc);
    }
}
