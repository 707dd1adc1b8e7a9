/*
 * Tests SetTimer and KillTimer on a machine whose clock runs 1000 times fast. Window timers arrive
 * as WM_TIMER at their window, timers with a procedure have it called through DispatchMessageA,
 * and a destroyed window's timers are gone. PumpTimers pumps this thread's queue and returns the
 * WM_TIMER messages it saw, and OnTimer records ids in g_procCalls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

std::vector<UINT_PTR> g_procCalls;

void CALLBACK OnTimer(HWND, UINT message, UINT_PTR id, DWORD) {
    // Only WM_TIMER counts, so the log holds one id per call.
    if (message == WM_TIMER) g_procCalls.push_back(id);
}

// Pumps until `n` WM_TIMER messages were dispatched or two seconds passed.
std::vector<MSG> PumpTimers(size_t n) {
    std::vector<MSG> seen;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    MSG m;
    // The two-second limit is real time; at clock_scale 1000 it covers many 20-second machine
    // intervals.
    while (seen.size() < n && std::chrono::steady_clock::now() < end) {
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) continue;
        if (m.message == WM_TIMER) seen.push_back(m);
        DispatchMessageA(&m);
    }
    return seen;
}

}  // namespace

// Intervals follow the machine's clock: at 1000 times, 20 s pass in 20 ms.
TEST(Timers, WindowTimersAndTimerProcedures) {
    TestMachine machine(DescriptionBuilder().Set("machine", "clock_scale", "1000"));
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SetTimer(w, 5, 20000, nullptr), 5u);
    MessageLog().clear();
    // Two firings of the same 20000 ms timer, each about 20 ms of real time.
    std::vector<MSG> seen = PumpTimers(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].hwnd, w);
    EXPECT_EQ(seen[0].wParam, 5u);
    // Two entries, because the spy logged both WM_TIMER messages when they were dispatched to it.
    EXPECT_EQ(MessageLog().size(), 2u);  // dispatched to the window
    EXPECT_TRUE(KillTimer(w, 5));
    // The first kill removed the timer, so a second one fails.
    EXPECT_FALSE(KillTimer(w, 5));

    g_procCalls.clear();
    // With no window, the returned id, which is not 0, is what names the timer.
    UINT_PTR id = SetTimer(nullptr, 0, 20000, OnTimer);
    EXPECT_NE(id, 0u);
    PumpTimers(1);
    EXPECT_EQ(g_procCalls, std::vector<UINT_PTR>{id});
    EXPECT_TRUE(KillTimer(nullptr, id));
    // A WM_TIMER whose lParam is no timer's procedure is not called.
    PostMessageA(w, WM_TIMER, 9, reinterpret_cast<LPARAM>(&g_procCalls));
    // PumpTimers picks up the posted message; g_procCalls still holding one entry shows that the
    // lParam was not called.
    PumpTimers(1);
    EXPECT_EQ(g_procCalls.size(), 1u);
}

TEST(Timers, DestroyedWindowLosesItsTimers) {
    TestMachine machine(DescriptionBuilder().Set("machine", "clock_scale", "1000"));
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetTimer(w, 1, 10, nullptr);
    DestroyWindow(w);
    // DestroyWindow removed timer 1, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(w, 1));
    SetLastError(0xdeadbeef);
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}
