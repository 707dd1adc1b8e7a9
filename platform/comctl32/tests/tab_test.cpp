/*
 * Tests for the tab control. The `Tabs` fixture builds a popup parent with a three-tab control
 * inside it. The parent's procedure records every WM_NOTIFY code and WM_COMMAND wParam in globals,
 * and it can refuse TCN_SELCHANGING through `g_refuse`. The constructor clears these globals once
 * setup is done, so each test sees only what its own steps cause. The tests cover selection by
 * message, clicks, drawing of mnemonics, and where real mouse input lands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "comctl32/classes.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

// Notification codes in the order the parent received them; clicks expect TCN_SELCHANGING then
// TCN_SELCHANGE.
std::vector<UINT> g_codes;
std::vector<WPARAM> g_commands;
bool g_refuse = false;

// WM_COMMAND is recorded and still passed on to DefWindowProcA. Only WM_NOTIFY is kept from it.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) g_commands.push_back(wParam);
    if (message != WM_NOTIFY) return DefWindowProcA(window, message, wParam, lParam);
    UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
    g_codes.push_back(code);
    // The bool becomes 1 or 0. A nonzero answer to TCN_SELCHANGING makes the control keep its
    // selection, and every other notification gets 0.
    return code == TCN_SELCHANGING && g_refuse;
}

struct Tabs {
    HWND parent = nullptr, tab = nullptr;
    Tabs() {
        vyx::comctl32::RegisterControlClasses();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "VyxTabParent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "VyxTabParent", "", WS_POPUP, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        // The control id 7 travels in the HMENU argument, as it does for child windows.
        tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
        for (const char* text : {"One", "Two", "Three"}) {
            TCITEMA item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<char*>(text);
            // The second character of each label is the item's param, 'n', 'w' and 'h', so item 1
            // ("Two") reads back as 'w'.
            item.lParam = text[1];
            TabCtrl_InsertItem(tab, TabCtrl_GetItemCount(tab), &item);
        }
        // Cleared after the items are inserted, so nothing that setup produced is counted by a
        // test.
        g_codes.clear();
        g_commands.clear();
        g_refuse = false;
    }
    // Destroying the parent also destroys the tab control, its child.
    ~Tabs() { DestroyWindow(parent); }
    // Fakes a press without moving the real cursor. It asks the control for the item's rectangle
    // in its own client coordinates and sends WM_LBUTTONDOWN at the centre of that rectangle.
    void Click(int index) {
        RECT r{};
        SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

}  // namespace

TEST(TabControl, ItemsSelectionAndDeletion) {
    TestMachine m;
    Tabs t;
    EXPECT_EQ(TabCtrl_GetItemCount(t.tab), 3);
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), 0);
    // Returns the selection that was replaced, index 0. Index 3 is past the last of the three
    // items, so that call gives -1.
    EXPECT_EQ(TabCtrl_SetCurSel(t.tab, 2), 0);  // the previous selection
    EXPECT_EQ(TabCtrl_SetCurSel(t.tab, 3), -1);
    EXPECT_TRUE(g_codes.empty());  // selecting by message tells no one

    TCITEMA item{};
    item.mask = TCIF_PARAM;
    ASSERT_TRUE(SendMessageA(t.tab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 'w');
    // Deleting a tab before the selected one keeps the same tab selected.
    EXPECT_TRUE(SendMessageA(t.tab, TCM_DELETEITEM, 0, 0));
    // The selection was "Three" at index 2. Removing index 0 shifts it to index 1.
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), 1);
    EXPECT_FALSE(SendMessageA(t.tab, TCM_DELETEITEM, 5, 0));
    EXPECT_TRUE(SendMessageA(t.tab, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(TabCtrl_GetItemCount(t.tab), 0);
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), -1);
}

TEST(TabControl, ClickAsksTheParentThenTellsIt) {
    TestMachine m;
    Tabs t;
    t.Click(1);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), 1);
    g_codes.clear();
    g_refuse = true;
    t.Click(2);
    EXPECT_EQ(g_codes, (std::vector<UINT>{TCN_SELCHANGING}));
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), 1);
    g_codes.clear();
    // Index 1 is already selected, so TCN_SELCHANGING is not sent at all, and `g_refuse` never
    // comes into play.
    t.Click(1);  // the selected tab: nothing to ask
    EXPECT_TRUE(g_codes.empty());
}

// A tab's & marks its mnemonic: "&Colours" and "C&olours" take the same room
// and differ only on the row of the underline.
TEST(TabControl, LabelsUnderlineTheirMnemonic) {
    TestMachine m(vyx::testing::AtDepth(32));
    vyx::comctl32::RegisterControlClasses();
    // Shows a top-level tab at the screen origin and pumps messages so that it paints. It then
    // reads its 120 by 40 pixels from the screen row by row, and destroys it before the next
    // picture is taken.
    auto picture = [](const char* text) {
        HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40,
                                   nullptr, nullptr, nullptr, nullptr);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        TabCtrl_InsertItem(tab, 0, &item);
        vyx::testing::PumpMessages();
        std::vector<COLORREF> pixels;
        HDC screen = GetDC(nullptr);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) pixels.push_back(GetPixel(screen, x, y));
        ReleaseDC(nullptr, screen);
        DestroyWindow(tab);
        return pixels;
    };
    std::vector<COLORREF> first = picture("&Colours"), second = picture("C&olours");
    std::vector<int> rows;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i]) rows.push_back(int(i) / 120);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), rows.back()) << "the labels differ beyond their underlines";
}

// A person's mouse: the tabs take presses, the area below them lets them
// through to a window beneath it (a property sheet's page and its controls).
TEST(TabControl, OnlyTheTabsTakeTheMouse) {
    TestMachine m;
    Tabs t;
    // The parent must be visible for real mouse input to reach it or the button.
    ShowWindow(t.parent, SW_SHOW);
    HWND below = CreateWindowExA(0, "Button", "Below", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 80, 80, 24,
                                 t.parent, reinterpret_cast<HMENU>(9), nullptr, nullptr);
    RECT second{};
    SendMessageA(t.tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // (60, 92) is the button's centre in the parent's coordinates: 20 + 80/2 across and 80 + 24/2
    // down.
    POINT onTab{(second.left + second.right) / 2, (second.top + second.bottom) / 2}, onButton{60, 92};
    // Each point is converted from its own window's client area, because the tab and the button
    // use different origins.
    ClientToScreen(t.tab, &onTab);
    ClientToScreen(t.parent, &onButton);
    // Each point gets a real press and release through the cursor, then a pump, so hit testing
    // decides which window receives them.
    for (POINT at : {onTab, onButton}) {
        SetCursorPos(at.x, at.y);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        vyx::testing::PumpMessages();
    }
    EXPECT_EQ(TabCtrl_GetCurSel(t.tab), 1);
    // The press below the tabs reached the button, which reported BN_CLICKED with its id 9 to the
    // parent.
    EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(9, BN_CLICKED)});
    DestroyWindow(below);
}

