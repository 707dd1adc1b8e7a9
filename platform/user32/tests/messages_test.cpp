/*
 * Tests the message queue: the order of posted, thread and quit messages, filters by window and by
 * range, errors for unknown windows, and a send to another thread. The first test works through
 * the spy class from message_log.h. The second pairs MainProc and WorkerProc: while the main
 * thread waits in its send to the worker, the worker's handler sends back to the main window, so
 * the reply arrives only if a waiting sender serves the sends made to it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

TEST(Messages, PostedOrderFiltersAndQuit) {
    TestMachine machine;
    RegisterSpyClass();
    HWND a = CreateWindowExA(0, "Spy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(0, "Spy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    PostMessageA(a, WM_APP + 1, 1, 0);
    // The quit sits between two window messages, yet GetMessageA returns it only after both, since
    // WM_QUIT comes once nothing else is queued.
    PostQuitMessage(7);
    PostMessageA(b, WM_APP + 2, 2, 0);
    PostThreadMessageA(GetWindowThreadProcessId(a, nullptr), WM_APP + 3, 3, 0);
    MSG m;
    // Filtering on b finds b's message ahead of a's, and PM_NOREMOVE leaves it queued.
    EXPECT_TRUE(PeekMessageA(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT(WM_APP + 2));
    EXPECT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
    EXPECT_EQ(m.message, UINT(WM_APP + 3));
    // Nothing is queued in this range, so nothing is removed.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_APP + 5, WM_APP + 9, PM_REMOVE));
    static const struct {
        BOOL got;
        UINT message;
        WPARAM wParam;
    } expected[] = {{TRUE, WM_APP + 1, 1}, {TRUE, WM_APP + 2, 2}, {FALSE, WM_QUIT, 7}};
    for (const auto& e : expected) {
        // GetMessageA returns FALSE for WM_QUIT and carries the exit code 7 in wParam.
        EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), e.got);
        EXPECT_EQ(m.message, e.message);
        EXPECT_EQ(m.wParam, e.wParam);
    }
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    // The value is set first so that the check proves the failing call set the error itself.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x1234), WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0xdeadbeef);
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), WM_APP, 0, 0), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

namespace {

// The window the worker sends back to while handling WM_APP + 2.
HWND g_main;
// Set on the worker thread; the worker reads it back once it is released.
std::atomic<bool> g_served{false};
std::atomic<bool> g_nestedInSend{false};

LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP + 3) {
        // True here, since this message arrives through the worker's SendMessageA.
        g_nestedInSend = InSendMessage();
        return 40;
    }
    return DefWindowProcA(w, m, wp, lp);
}

LRESULT CALLBACK WorkerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP + 2) {
        g_served = true;
        // 40 from MainProc plus 1, so the main thread's send yields 41.
        return SendMessageA(g_main, WM_APP + 3, 0, 0) + 1;
    }
    return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

// A send to another thread waits until that thread looks at its messages;
// meanwhile the sender serves what is sent to it.
TEST(Messages, SendToAnotherThreadIsServedInItsWaits) {
    TestMachine machine;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "Main";
    RegisterClassA(&wc);
    wc.lpfnWndProc = WorkerProc;
    wc.lpszClassName = "Worker";
    RegisterClassA(&wc);
    g_main = CreateWindowExA(0, "Main", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::atomic<HWND> worker{nullptr};
    std::atomic<bool> pump{false};
    bool servedBeforePumping = true;
    std::thread t([&] {
        worker = CreateWindowExA(0, "Worker", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        while (!pump) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Still false here: the pending send is served only inside GetMessageA below.
        servedBeforePumping = g_served;
        MSG m;
        while (GetMessageA(&m, nullptr, 0, 0)) DispatchMessageA(&m);
    });
    while (!worker) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pump = true;
    });
    // While waiting, the main thread serves WM_APP + 3 sent back by the worker and answers 40; the
    // worker adds 1.
    EXPECT_EQ(SendMessageA(worker, WM_APP + 2, 0, 0), 41);
    EXPECT_FALSE(servedBeforePumping);
    EXPECT_TRUE(g_nestedInSend);
    EXPECT_FALSE(InSendMessage());
    // The posted WM_QUIT makes the worker's GetMessageA return FALSE, so its thread ends and join
    // returns.
    PostMessageA(worker, WM_QUIT, 0, 0);
    release.join();
    t.join();
    EXPECT_EQ(SendMessageA(worker, WM_APP + 2, 0, 0), 0);  // its thread has ended
}
