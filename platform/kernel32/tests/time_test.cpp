/*
 * Checks that a machine's clock_scale speeds up guest time. A scaled Sleep is measured against the
 * host's steady clock, and ticks are checked to keep moving forward across machines with different
 * scales.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Times one call in real milliseconds on the steady clock, which changes to the host's wall clock
// do not move.
double RealMilliseconds(void (*what)()) {
    auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

// Bounds are loose: this checks the scale is applied, not how fast the host is.
TEST(Time, SleepAndTicksFollowTheClockScale) {
    TestMachine m(DescriptionBuilder().Set("machine", "clock_scale", "10"));
    DWORD before = GetTickCount();
    double real = RealMilliseconds([] { Sleep(1000); });
    // At scale 10 a guest Sleep(1000) takes about 100 real ms, while ticks advance at least 999
    // and at most ten times the real time plus 20.
    DWORD ticks = GetTickCount() - before;
    EXPECT_GE(real, 99.0);
    EXPECT_LT(real, 900.0);
    EXPECT_GE(ticks, 999u);
    EXPECT_LT(ticks, DWORD(real * 10 + 20));
}

TEST(Time, TicksNeverRunBackWhenTheScaleChanges) {
    DWORD last = GetTickCount();
    // The scale goes up and down between machines, which is where ticks could jump backward.
    for (const char* scale : {"100", "1", "1000", "1"}) {
        TestMachine m(DescriptionBuilder().Set("machine", "clock_scale", scale));
        for (int i = 0; i < 3; ++i) {
            DWORD now = GetTickCount();
            // An unsigned difference below 2^31 means now is not before last, even when the DWORD
            // wraps.
            EXPECT_LT(DWORD(now - last), 0x80000000u)
                << "scale " << scale;  // wraps as a DWORD does
            last = now;
            Sleep(10);
        }
    }
}
