/*
 * Checks that system metrics and the work area follow the machine description: the monitor count
 * for each system, safe mode, and the screen size taken from the primary monitor. DisplayMachine
 * builds a description for a system and monitor count, Set changes single values, and the
 * TestMachine made from the description is what the calls below read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "display_machines.h"
#include "win32.h"

using vyx::testing::DisplayMachine;
using vyx::testing::TestMachine;

TEST(Metrics, DisplayMetricsFollowTheMachine) {
    struct Case {
        const char* os;
        int monitors;
        bool safeMode;
        int expectedMonitors;  // 95 and NT 4 do not know the metric
    } cases[] = {
        {"95", 1, false, 0}, {"98", 1, true, 1},   {"98", 2, false, 2},
        {"Me", 3, false, 3}, {"NT4", 1, false, 0}, {"2000", 3, true, 3},
    };
    for (const Case& c : cases) {
        auto description = DisplayMachine(c.os, c.monitors);
        // Safe mode is a machine setting and reads back as SM_CLEANBOOT 1.
        if (c.safeMode) description.Set("machine", "safe_mode", "yes");
        TestMachine m(description);
        SCOPED_TRACE(std::string(c.os) + " monitors " + std::to_string(c.monitors));
        EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), c.expectedMonitors);
        EXPECT_EQ(GetSystemMetrics(SM_CLEANBOOT), c.safeMode ? 1 : 0);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
        // An index the system does not know gives 0.
        EXPECT_EQ(GetSystemMetrics(9999), 0);
    }
}

TEST(Metrics, ScreenSizeIsThePrimaryMonitors) {
    auto description = DisplayMachine("98", 2);
    // Set returns the description, so the calls chain; monitor 2 becomes primary, and its 800 by
    // 600 becomes the screen size.
    description.Set("monitor 1", "primary", "no").Set("monitor 2", "primary", "yes");
    TestMachine m(description);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    // The work area is the primary's as well: monitor 2 starts at x 1024, and its work area ends
    // at y 570.
    EXPECT_EQ(work.left, 1024);
    EXPECT_EQ(work.bottom, 570);
}

TEST(Metrics, WorkArea) {
    TestMachine m(DisplayMachine("95", 1));
    RECT work;
    // Filled with a pattern so that the checks show every field was written.
    std::memset(&work, 0xcc, sizeof work);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(work.top, 0);
    EXPECT_EQ(work.right, 1024);
    // The work area ends at 740 on the 768-row screen.
    EXPECT_EQ(work.bottom, 740);
    SetLastError(0xdeadbeef);
    // A null output fails with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}
