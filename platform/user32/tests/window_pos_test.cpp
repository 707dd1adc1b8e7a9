/*
 * Tests visibility, geometry and enabling. It checks ShowWindow's return value and WM_SHOWWINDOW
 * against a parent's visibility, and the window rectangle, client rectangle and point mapping of a
 * child inside a moved popup. It also checks the messages that MoveWindow and SetWindowPos send,
 * and EnableWindow's return value with its WM_ENABLE messages.
 */
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

TEST(WindowPos, ShowHideAndVisibilityOfAncestors) {
    TestMachine machine;
    RegisterSpyClass();
    HWND top = CreateWindowExA(0, "Spy", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Spy", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
    static const struct {
        int command;
        BOOL returned;  // visible before
        BOOL visible;
        bool messages;  // whether the window is told
    } cases[] = {
        {SW_SHOWNA, FALSE, TRUE, true}, {SW_SHOW, TRUE, TRUE, false}, {SW_HIDE, TRUE, FALSE, true},
        {SW_HIDE, FALSE, FALSE, false}, {SW_SHOWNORMAL, FALSE, TRUE, true},
    };
    // The cases run in order on the same window, each starting from the state the previous one
    // left.
    for (const auto& c : cases) {
        MessageLog().clear();
        // ShowWindow returns whether the window was visible before. WM_SHOWWINDOW goes out only
        // when visibility changes, so the repeated SW_SHOW and SW_HIDE send nothing.
        EXPECT_EQ(ShowWindow(top, c.command), c.returned) << c.command;
        EXPECT_EQ(IsWindowVisible(child), c.visible) << c.command;
        bool told = false;
        for (const Logged& m : MessageLog()) told |= m.message == WM_SHOWWINDOW;
        EXPECT_EQ(told, c.messages) << c.command;
    }
    EXPECT_EQ(GetActiveWindow(), top);  // SW_SHOWNORMAL activates, SW_SHOWNA does not
}

TEST(WindowPos, RectanglesAndMoves) {
    TestMachine machine;
    RegisterSpyClass();
    HWND top = CreateWindowExA(0, "Spy", "", WS_POPUP, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Spy", "", WS_CHILD, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
    RECT r;
    EXPECT_TRUE(GetWindowRect(child, &r));
    // The popup's origin (100, 50) plus the child's (10, 20), with the 30 by 40 size, gives 110,
    // 70, 140, 110.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{110, 70, 140, 110}));
    EXPECT_TRUE(GetClientRect(child, &r));
    // The child has no border style, so its client area is the whole 30 by 40.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 30, 40}));
    MessageLog().clear();
    EXPECT_TRUE(MoveWindow(top, 0, 0, 320, 240, TRUE));
    ExpectSequence({{&top, WM_WINDOWPOSCHANGING}, {&top, WM_WINDOWPOSCHANGED}, {&top, WM_SIZE},
                    {&top, WM_MOVE}},
                   "move");
    MessageLog().clear();
    EXPECT_TRUE(SetWindowPos(top, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    // SWP_NOSIZE drops WM_SIZE from the sequence that MoveWindow sent.
    ExpectSequence({{&top, WM_WINDOWPOSCHANGING}, {&top, WM_WINDOWPOSCHANGED}, {&top, WM_MOVE}},
                   "no size");
    EXPECT_TRUE(GetWindowRect(top, &r));
    // The 320 by 240 size from MoveWindow stays: 5 + 320 = 325 and 5 + 240 = 245.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{5, 5, 325, 245}));
    POINT p{1, 2};
    EXPECT_TRUE(ClientToScreen(child, &p));
    // The point (1, 2) maps through the child's origin (10, 20) and the popup's (5, 5) to 16, 27.
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 27);
    // ScreenToClient reverses the mapping.
    EXPECT_TRUE(ScreenToClient(child, &p));
    EXPECT_EQ(p.x, 1);
    // 0x42 names no window.
    EXPECT_FALSE(GetWindowRect(reinterpret_cast<HWND>(0x42), &r));
}

TEST(WindowPos, EnableWindowReturnsPreviousState) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    MessageLog().clear();
    // EnableWindow returns nonzero when the window was disabled before the call: first FALSE, then
    // TRUE twice.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, FALSE));
    EXPECT_TRUE(EnableWindow(w, TRUE));
    // Only the two real changes send WM_ENABLE; disabling an already disabled window sends none.
    ExpectSequence({{&w, WM_ENABLE, FALSE}, {&w, WM_ENABLE, TRUE}}, "enable");
}
