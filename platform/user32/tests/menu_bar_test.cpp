// The menu bar in the non-client area: the room it takes from the client
// area, where its items lie and what a point over it hits.
#include <gtest/gtest.h>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

std::vector<SIZE> g_sizes;  // WM_SIZE, in order

LRESULT CALLBACK SizeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) g_sizes.push_back({LOWORD(lParam), HIWORD(lParam)});
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeFrame(HMENU menu) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SizeProc;
    wc.lpszClassName = "MenuBarTestWindow";
    RegisterClassA(&wc);
    g_sizes.clear();
    return CreateWindowExA(0, "MenuBarTestWindow", "Bar", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                           nullptr, menu, nullptr, nullptr);
}

int ClientHeight(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.bottom;
}

}  // namespace

TEST(MenuBar, TakesOneLineFromTheClientAreaWhileTheWindowHasAMenu) {
    TestMachine m;
    int bar = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(bar, 19);
    RECT plain{0, 0, 100, 100}, withMenu = plain;
    AdjustWindowRect(&plain, WS_OVERLAPPEDWINDOW, FALSE);
    AdjustWindowRect(&withMenu, WS_OVERLAPPEDWINDOW, TRUE);
    EXPECT_EQ(withMenu.top, plain.top - bar);
    EXPECT_EQ(withMenu.bottom, plain.bottom) << "the bar lies above the client area";

    HWND window = MakeFrame(nullptr);
    int without = ClientHeight(window);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));
    ASSERT_TRUE(SetMenu(window, menu));
    EXPECT_EQ(ClientHeight(window), without - bar);
    ASSERT_FALSE(g_sizes.empty()) << "the window hears of its smaller client area";
    EXPECT_EQ(g_sizes.back().cy, without - bar);
    ASSERT_TRUE(SetMenu(window, nullptr));
    EXPECT_EQ(ClientHeight(window), without);
    EXPECT_TRUE(DrawMenuBar(window));
    DestroyWindow(window);

    // A menu given at creation is the bar from the start.
    HWND made = MakeFrame(menu);
    EXPECT_EQ(GetMenu(made), menu);
    EXPECT_EQ(ClientHeight(made), without - bar);
    DestroyWindow(made);
    DestroyMenu(menu);
}

TEST(MenuBar, ItemsLieLeftToRightBelowTheCaptionAndAreHitAsTheMenu) {
    TestMachine m;
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));
    HWND window = MakeFrame(menu);
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT clientTop{0, 0};
    ClientToScreen(window, &clientTop);

    RECT file{}, help{};
    ASSERT_TRUE(GetMenuItemRect(window, menu, 0, &file));
    ASSERT_TRUE(GetMenuItemRect(window, menu, 1, &help));
    EXPECT_EQ(file.left, frame.left + 4) << "just inside the sizing frame";
    EXPECT_EQ(file.bottom, clientTop.y - 1) << "a line above the client area";
    EXPECT_EQ(file.bottom - file.top, GetSystemMetrics(SM_CYMENU) - 1);
    EXPECT_EQ(help.left, file.right);
    EXPECT_EQ(help.top, file.top);
    EXPECT_GT(file.right - file.left, 12) << "the text and room on both sides";

    struct Case {
        POINT at;
        LRESULT hit;
    } cases[] = {
        {{(file.left + file.right) / 2, (file.top + file.bottom) / 2}, HTMENU},
        {{frame.right - 20, file.top + 2}, HTMENU},  // the bar beyond the last item
        {{file.left + 40, file.top - 5}, HTCAPTION},
        {{clientTop.x + 5, clientTop.y + 5}, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.hit)
            << c.at.x << "," << c.at.y;

    RECT none{};
    EXPECT_FALSE(GetMenuItemRect(window, menu, 2, &none)) << "two items only";
    HMENU other = CreateMenu();
    EXPECT_FALSE(GetMenuItemRect(window, other, 0, &none)) << "not the window's menu";
    DestroyMenu(other);
    DestroyWindow(window);
    DestroyMenu(menu);
}
