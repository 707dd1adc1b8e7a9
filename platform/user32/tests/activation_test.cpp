// Activation moving between the windows of two processes: the window that
// loses the foreground hears so, gives up the focus and shows an inactive
// caption; the window that takes it is activated in its own process, whoever
// asked for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"
#include "window_programs.h"

using namespace vyx::testing;

namespace {

// What the window of this process hears, written as the fixture program logs it.
std::string g_log;

// Logs each activation message as a letter with 1 for active or 0 for inactive, and K for
// WM_KILLFOCUS, after default handling, so the log keeps the order in which the messages arrived.
LRESULT CALLBACK LogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* what = message == WM_NCACTIVATE     ? "N"
                       : message == WM_ACTIVATE      ? "W"
                       : message == WM_ACTIVATEAPP   ? "P"
                                                     : nullptr;
    LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    // LOWORD covers WM_ACTIVATE, whose low word is WA_INACTIVE (0) when deactivating, as well as
    // the TRUE/FALSE wParam of the other two.
    if (what) g_log += what + std::to_string(LOWORD(wParam) ? 1 : 0) + ";";
    if (message == WM_KILLFOCUS) g_log += "K;";
    return result;
}

COLORREF CaptionColour(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    // Reads the screen pixel 8 below the window's top edge and 70 in from its right edge.
    COLORREF c = GetPixel(screen, r.right - 70, r.top + 8);  // between the title and the buttons
    ReleaseDC(nullptr, screen);
    return c;
}

}  // namespace

TEST(Activation, MovesBetweenProcessesAndTheLoserShowsItInactive) {
    TestMachine m(WithWindowFixtures());
    WindowProgram program("activation");
    ASSERT_TRUE(program.Started());
    HWND other = nullptr;
    // The other program shows its own log as the text of its child control 7.
    auto otherLog = [&] { return TextOf(GetDlgItem(other, 7)); };
    // Waits until the fixture window exists, has heard its activation in the same order as
    // `gains`, and paints an active caption.
    ASSERT_TRUE(PumpUntil([&] {
        other = FindWindowA("VyxActive", nullptr);
        return other && otherLog() == "P1;N1;W1;" && CaptionColour(other) == GetSysColor(COLOR_ACTIVECAPTION);
    }));

    WNDCLASSA wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = "ActivationLog";
    RegisterClassA(&wc);
    g_log.clear();
    HWND mine = nullptr;
    // A window that gains activation hears WM_ACTIVATEAPP, WM_NCACTIVATE, then WM_ACTIVATE; one
    // that loses it hears them in reverse and then loses the focus.
    const std::string gains = "P1;N1;W1;", loses = "N0;W0;P0;K;";
    struct Case {
        const char* what;
        std::function<void()> act;
        bool mineAfter;  // this process's window is the foreground afterwards
    } cases[] = {
        {"a window of this process shows",
         [&] {
             mine = CreateWindowExA(0, "ActivationLog", "mine", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200,
                                    150, nullptr, nullptr, nullptr, nullptr);
         },
         true},
        {"a click on the other window",
         [&] {
             RECT r{};
             GetWindowRect(other, &r);
             SetCursorPos(r.left + 100, r.top + 80);
             mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
             mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
         },
         false},
        {"SetForegroundWindow of this process's window", [&] { SetForegroundWindow(mine); }, true},
        {"SetForegroundWindow of the other process's window", [&] { SetForegroundWindow(other); }, false},
    };
    // The other window starts active, so its expected log already holds one gain; after the first
    // case mine expects "P1;N1;W1;" and the other "P1;N1;W1;N0;W0;P0;K;".
    std::string wantMine, wantOther = gains;
    for (const Case& c : cases) {
        c.act();
        wantMine += c.mineAfter ? gains : loses;
        wantOther += c.mineAfter ? loses : gains;
        EXPECT_TRUE(PumpUntil([&] { return g_log == wantMine && otherLog() == wantOther; }))
            << c.what << ": this process heard " << g_log << ", the other " << otherLog();
        HWND front = c.mineAfter ? mine : other, back = c.mineAfter ? other : mine;
        EXPECT_EQ(GetForegroundWindow(), front) << c.what;
        // When the other process holds the foreground, this process has no active window and no
        // focus at all.
        EXPECT_EQ(GetActiveWindow(), c.mineAfter ? mine : nullptr) << c.what;
        EXPECT_EQ(GetFocus(), c.mineAfter ? mine : nullptr) << c.what;
        EXPECT_EQ(CaptionColour(front), GetSysColor(COLOR_ACTIVECAPTION)) << c.what;
        EXPECT_EQ(CaptionColour(back), GetSysColor(COLOR_INACTIVECAPTION)) << c.what;
    }
    DestroyWindow(mine);
}

// A visible popup owned by another window is activated when created; destroying it must hand
// activation, foreground and focus back to its owner.
TEST(Activation, AClosedOwnedWindowGivesTheActivationBackToItsOwner) {
    TestMachine m;
    WNDCLASSA wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = "ActivationLog";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "ActivationLog", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND owned = CreateWindowExA(0, "ActivationLog", "owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 100, 80,
                                 owner, nullptr, nullptr, nullptr);
    // The owned window took the activation on creation, which the rest of the test relies on.
    ASSERT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetForegroundWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(CaptionColour(owner), GetSysColor(COLOR_ACTIVECAPTION));
    DestroyWindow(owner);
}

