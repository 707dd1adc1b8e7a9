/*
 * Tests list-box and combo-box controls by sending them messages and checking replies, the
 * selection and what their parent is told. Box creates a parent whose procedure ParentProc records
 * each WM_COMMAND as "id:code" in g_commands, plus the control as child id 5, then clears the
 * record. Selection set by message records nothing, while the simulated clicks and keys add
 * notifications: code 1 is LBN_SELCHANGE or CBN_SELCHANGE, code 7 CBN_DROPDOWN.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

// Notifications in arrival order, each as control id and notification code, for example "5:1".
std::vector<std::string> g_commands;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        g_commands.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    return DefWindowProcA(window, message, wParam, lParam);
}

struct Box {
    HWND parent = nullptr, control = nullptr;
    // The parent is never shown; the record is cleared after creation so messages sent while
    // building do not count. The class registration is repeated per Box and its result is not
    // checked.
    Box(const char* cls, DWORD style) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "VyxListParent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "VyxListParent", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        control = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 65, parent,
                                  reinterpret_cast<HMENU>(5), nullptr, nullptr);
        g_commands.clear();
    }
    // Destroying the parent destroys the control with it.
    ~Box() { DestroyWindow(parent); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(control, message, wParam, lParam);
    }
    LRESULT Add(UINT message, const char* text) const { return Send(message, 0, reinterpret_cast<LPARAM>(text)); }
    // Reads an item's text into a 64-byte buffer, so items must fit in 63 characters.
    std::string Text(UINT message, int index) const {
        char buffer[64] = "";
        Send(message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

}  // namespace

// With LBS_SORT the names sort ignoring case as Alpha, bravo, charlie, delta, so index 3 is delta.
// Inserting zulu at 1 gives Alpha, zulu, bravo, charlie, delta, the list the finds below search.
TEST(ListBox, SortedInsertAndSearchesIgnoreCase) {
    TestMachine m;
    Box b("ListBox", LBS_SORT | LBS_NOTIFY);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo"}) b.Add(LB_ADDSTRING, t);
    EXPECT_EQ(b.Text(LB_GETTEXT, 0) + b.Text(LB_GETTEXT, 1) + b.Text(LB_GETTEXT, 3), "Alphabravodelta");
    EXPECT_EQ(b.Send(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zulu")), 1);  // insert ignores sorting
    // Index 9 is past the five items, so nothing is inserted.
    EXPECT_EQ(b.Send(LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    struct Case {
        UINT message;
        int start;
        const char* text;
        LRESULT expected;
    } cases[] = {
        {LB_FINDSTRING, -1, "AL", 0},        {LB_FINDSTRING, 0, "al", 0},  // wraps back to it
        {LB_FINDSTRINGEXACT, -1, "ALPHA", 0}, {LB_FINDSTRINGEXACT, -1, "alp", LB_ERR},
        {LB_FINDSTRING, -1, "CH", 3},        {LB_FINDSTRING, -1, "q", LB_ERR},
    };
    // start is the index after which searching begins, -1 for the whole list; FINDSTRING matches a
    // prefix, FINDSTRINGEXACT the whole text, both ignoring case.
    for (const Case& c : cases)
        EXPECT_EQ(b.Send(c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.expected) << c.text;
    EXPECT_EQ(b.Send(LB_GETTEXTLEN, 2), 5);
    // Index 7 is past the five items.
    EXPECT_EQ(b.Send(LB_GETTEXT, 7), LB_ERR);
    // Returns the count left, 4, after removing zulu.
    EXPECT_EQ(b.Send(LB_DELETESTRING, 1), 4);
    EXPECT_EQ(b.Send(LB_GETCOUNT), 4);
}

// The click selects item 2, Up moves to 1, the first Home to 0; each move sends one LBN_SELCHANGE,
// three in all.
TEST(ListBox, SelectionTellsTheParentOnlyForAPerson) {
    TestMachine m;
    Box b("ListBox", LBS_NOTIFY);
    for (const char* t : {"a", "b", "c"}) b.Add(LB_ADDSTRING, t);
    EXPECT_EQ(b.Send(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(b.Send(LB_GETCURSEL), 1);
    EXPECT_EQ(b.Send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);  // clears, answers LB_ERR
    EXPECT_EQ(b.Send(LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(g_commands.empty());
    RECT r{};
    // Clicks 5 pixels in at the vertical middle of item 2's rectangle.
    ASSERT_EQ(b.Send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), 0);
    b.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, (r.top + r.bottom) / 2));
    b.Send(WM_KEYDOWN, VK_UP);
    b.Send(WM_KEYDOWN, VK_HOME);
    b.Send(WM_KEYDOWN, VK_HOME);  // already there: nothing to tell
    EXPECT_EQ(b.Send(LB_GETCURSEL), 0);
    EXPECT_EQ(g_commands, (std::vector<std::string>{"5:1", "5:1", "5:1"}));
    // Deleting item 0 returns the 2 items left.
    EXPECT_EQ(b.Send(LB_DELETESTRING, 0), 2);
    EXPECT_EQ(b.Send(LB_GETCURSEL), LB_ERR);  // the selected item went
}

// CBS_SORT puts "All Files" at 0 and "Exe Files" at 1. The first Up moves to 0 and sends
// CBN_SELCHANGE; the second sends nothing; the click opens the list and sends CBN_DROPDOWN.
TEST(ComboBox, DropDownListSelection) {
    TestMachine m;
    Box b("ComboBox", CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* t : {"Exe Files (*.exe)", "All Files (*.*)"}) b.Add(CB_ADDSTRING, t);
    EXPECT_EQ(b.Send(CB_GETCURSEL), CB_ERR);
    // The exact search ignores case.
    EXPECT_EQ(b.Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("exe files (*.EXE)")), 1);
    EXPECT_EQ(b.Send(CB_SETCURSEL, 1), 1);
    char text[64] = "";
    GetWindowTextA(b.control, text, sizeof text);
    EXPECT_STREQ(text, "Exe Files (*.exe)");  // the window text is the selection
    EXPECT_EQ(b.Text(CB_GETLBTEXT, 0), "All Files (*.*)");
    EXPECT_TRUE(g_commands.empty());
    b.Send(WM_KEYDOWN, VK_UP);
    b.Send(WM_KEYDOWN, VK_UP);  // the top already
    EXPECT_EQ(b.Send(CB_GETCURSEL), 0);
    b.Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(b.Send(CB_GETDROPPEDSTATE), TRUE);
    EXPECT_EQ(g_commands, (std::vector<std::string>{"5:1", "5:7"}));
    // Emptying the list also empties the window text that showed the selection.
    EXPECT_EQ(b.Send(CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(b.Send(CB_GETCOUNT), 0);
    GetWindowTextA(b.control, text, sizeof text);
    EXPECT_STREQ(text, "");
}

// As on Windows, the window is the field; the height it was made or sized
// with is the room of the open list, which grows the window by its items.
TEST(ComboBox, WindowIsTheFieldAndGrowsByTheOpenList) {
    TestMachine m;
    Box b("ComboBox", CBS_DROPDOWNLIST);  // made 65 high
    auto height = [&] {
        RECT r{};
        GetWindowRect(b.control, &r);
        return r.bottom - r.top;
    };
    // Closed, the window is 21 high whatever height it was made with.
    EXPECT_EQ(height(), 21);
    b.Add(CB_ADDSTRING, "one");
    b.Add(CB_ADDSTRING, "two");
    b.Send(CB_SHOWDROPDOWN, TRUE);
    // Open, each item adds 13 pixels plus 2 in all: two items give 21 + 26 + 2 = 49.
    EXPECT_EQ(height(), 21 + 2 * 13 + 2);
    b.Send(CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(height(), 21);
    for (int i = 0; i < 10; ++i) b.Add(CB_ADDSTRING, "more");
    b.Send(CB_SHOWDROPDOWN, TRUE);
    // Twelve items would need 21 + 156 + 2 = 179, so the open window stops at the 65 it was made
    // with.
    EXPECT_EQ(height(), 65);  // no more than the room
    b.Send(CB_SHOWDROPDOWN, FALSE);
    // Resizing to 120 leaves the closed height at 21 and makes 120 the room of the open list.
    SetWindowPos(b.control, nullptr, 0, 0, 100, 120, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(height(), 21);
    b.Send(CB_SHOWDROPDOWN, TRUE);
    EXPECT_EQ(height(), 120);
}
