/*
 * Tests that build, load, query and destroy menus, then let the UI driver choose items from a
 * window's menu bar and from TrackPopupMenu. RecordingProc appends each WM_COMMAND and
 * WM_INITMENUPOPUP to g_heard, and MakeWindow empties it, so a test can read the order in which
 * its window heard of a pop-up opening and a command being chosen. While g_greyExit is set, the
 * procedure greys command 57665 in each pop-up it is told about, so driver steps meet a state
 * changed during opening. Steps are queued with ui::AddSteps and the driver's records are read
 * back with ui::ReadShown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

// GetMenuStringA's result is ignored and the buffer starts empty, so if nothing is copied the text
// reads back as "".
std::string ItemText(HMENU menu, UINT item, UINT flags) {
    char text[64] = "";
    GetMenuStringA(menu, item, text, sizeof text, flags);
    return text;
}

// A window that keeps the commands and menu notices it gets.
struct Heard {
    // For WM_INITMENUPOPUP wParam is the pop-up's handle; for WM_COMMAND its low word is the
    // command, so these two fields tell the notices apart.
    UINT message;
    WPARAM wParam;
};
std::vector<Heard> g_heard;
// Set only by PopupMenuReturnsOrSendsTheDriversChoice, which clears it again before it ends.
bool g_greyExit = false;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_INITMENUPOPUP) g_heard.push_back({message, wParam});
    // Opening "File" greys Exit: the driver must see the state as of now.
    if (message == WM_INITMENUPOPUP && g_greyExit)
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 57665, MF_BYCOMMAND | MF_GRAYED);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "MenuTestWindow";
    RegisterClassA(&wc);
    g_heard.clear();
    return CreateWindowExA(0, "MenuTestWindow", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
}

// Dispatches whatever is queued without waiting, so posted WM_COMMANDs reach RecordingProc before
// g_heard is checked.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

TEST(Menus, BuiltItemsReadBackByCommandAndPosition) {
    TestMachine m;
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(file, MF_STRING, 10, "&Open"));
    ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 11, "&Close"));
    // With MF_POPUP the pop-up's handle goes in the command slot; destroying the bar later shows
    // that the bar now holds it.
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    info.wID = 9;
    info.fState = MFS_CHECKED;
    info.dwTypeData = const_cast<LPSTR>("&New");
    // fByPosition TRUE with 0 puts New first: Open moves to 1, the separator to 2 and Close to 3.
    ASSERT_TRUE(InsertMenuItemA(file, 0, TRUE, &info));
    // FALSE reads 11 as a command, so a second New lands before Close: New, Open, separator, New,
    // Close, five items in all.
    ASSERT_TRUE(InsertMenuItemA(file, 11, FALSE, &info));  // before Close, by command

    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);  // a pop-up has no command
    EXPECT_EQ(GetMenuItemID(file, 0), 9u);
    EXPECT_EQ(GetMenuItemID(file, 3), 9u);
    EXPECT_EQ(ItemText(bar, 10, MF_BYCOMMAND), "&Open");  // found in the pop-up
    EXPECT_EQ(ItemText(file, 2, MF_BYPOSITION), "");
    // A separator's state is MF_SEPARATOR with no other flag set.
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // A search by command from the bar goes into its pop-ups, so Close (11) is found in File.
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 9, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_POPUP, static_cast<UINT>(MF_POPUP));

    // Enable and check return the previous state; an unknown item gives -1.
    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(bar, 11, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    // EnableMenuItem returns -1 as a signed value, while CheckMenuItem and GetMenuState give the
    // same bits as 0xFFFFFFFF.
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND), -1);
    EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), 0xFFFFFFFFu);
    // Position 5 is past the bar's single item.
    EXPECT_EQ(GetSubMenu(bar, 5), nullptr);

    // Removes the separator at position 2, leaving 4 items.
    EXPECT_TRUE(DeleteMenu(file, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(file), 4);
    // Destroying the bar destroys its pop-up menus.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    // The handle is already gone, so the second destroy fails and sets the last error.
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    // A destroyed handle gives a count of -1, and the destroyed pop-up refuses new items just as
    // the bar would.
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_FALSE(AppendMenuA(file, MF_STRING, 1, "x"));
}

TEST(Menus, LoadedFromBothTemplateLayouts) {
    TestMachine m;
    // Resource 500 is a bar with a File pop-up at position 0 and the direct command 57670 at
    // position 1.
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuItemID(bar, 1), 57670u);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(ItemText(file, 57601, MF_BYCOMMAND), "&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 57603, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // 57616 sits in a pop-up nested inside File, and a search by command from the bar still
    // reaches it.
    EXPECT_EQ(GetMenuState(bar, 57616, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuItemID(file, 4), 57665u);

    // Resource 501 is in the second template layout; it must give the same check and grey states.
    HMENU ex = LoadMenuA(nullptr, MAKEINTRESOURCEA(501));
    ASSERT_NE(ex, nullptr);
    HMENU view = GetSubMenu(ex, 0);
    ASSERT_EQ(GetMenuItemCount(view), 2);
    EXPECT_EQ(ItemText(ex, 302, MF_BYCOMMAND), "&List");
    EXPECT_EQ(GetMenuState(ex, 301, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(ex, 302, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

    // Resource 502 gives no menu.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(502)), nullptr);
    // Damaged templates make no menu: an unknown version, an item cut short.
    const WORD badVersion[] = {7, 0, 0, 1, 'x', 0};
    EXPECT_EQ(LoadMenuIndirectA(badVersion), nullptr);
    // Word by word: version 0 and header offset 0, then a pop-up named "a" that is the last
    // top-level item (MF_END), then its only item, which ends its list, has command 5 and text
    // "b".
    const WORD nested[] = {0, 0, MF_POPUP | MF_END, 'a', 0, MF_END, 5, 'b', 0};
    HMENU indirect = LoadMenuIndirectA(nested);
    ASSERT_NE(indirect, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(indirect, 0), 0), 5u);
    DestroyMenu(bar);
    DestroyMenu(ex);
    DestroyMenu(indirect);
}

TEST(Menus, MenuBarBelongsToTopLevelWindowsAndTheDriverChoosesItems) {
    TestMachine m;
    HWND window = MakeWindow();
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));
    EXPECT_EQ(GetMenu(window), nullptr);
    ASSERT_TRUE(SetMenu(window, bar));
    EXPECT_EQ(GetMenu(window), bar);
    // For a WS_CHILD window the menu argument is taken as the child id 7, not as a menu.
    HWND child = CreateWindowExA(0, "MenuTestWindow", "", WS_CHILD, 0, 0, 10, 10, window,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    EXPECT_FALSE(SetMenu(child, bar));
    EXPECT_EQ(GetMenu(child), nullptr);  // children have no menu bar

    // The program's own loop lets the driver choose: Open is sent, greyed
    // Save is refused, and Exit once its pop-up greyed it on opening.
    std::string error;
    // Steps are used in order: first choose 57601, then 57603.
    ASSERT_TRUE(ui::AddSteps("menu 57601\nmenu 57603\n", error)) << error;
    ShowWindow(window, SW_SHOW);  // the driver serves the active window
    // The loop runs until Open was heard (a busy machine may take a while),
    // then a moment more for the refused Exit.
    SetTimer(window, 1, 5000, nullptr);
    MSG msg;
    bool openHeard = false;
    // The first timer bounds the wait at 5 seconds; once two notices are heard (File opening, then
    // Open's command) it is reset to 50 ms, so the second step can run and be refused before the
    // loop ends on the first WM_TIMER.
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        DispatchMessageA(&msg);
        // The check follows the dispatch, so the timer message itself is what ends the loop.
        if (msg.message == WM_TIMER) break;
        if (!openHeard && g_heard.size() >= 2) {
            openHeard = true;
            SetTimer(window, 1, 50, nullptr);
        }
    }
    KillTimer(window, 1);
    ASSERT_GE(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].message, static_cast<UINT>(WM_INITMENUPOPUP));
    // The pop-up the window was told about is File, the bar's first pop-up.
    EXPECT_EQ(g_heard[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(bar, 0)));
    EXPECT_EQ(g_heard[1].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(g_heard[1].wParam, MAKEWPARAM(57601, 0));
    // Anything still queued is handled first, so a late command for 57603 would show up in
    // g_heard.
    Pump();
    for (const Heard& h : g_heard) EXPECT_NE(h.wParam, MAKEWPARAM(57603, 0));

    std::vector<ui::Shown> shown = ui::ReadShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, "menu");
    // The recorded caption is the item's full text, accelerator after the tab included.
    EXPECT_EQ(shown.back().caption, "&Open...\tCtrl+O");
    EXPECT_EQ(shown.back().result, 57601);
    // "test" marks a choice made by a step; the message box tests also see "default" and
    // "program".
    EXPECT_EQ(shown.back().by, "test");
    DestroyWindow(window);
}

TEST(Menus, PopupMenuReturnsOrSendsTheDriversChoice) {
    TestMachine m;
    HWND window = MakeWindow();
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));
    HMENU file = GetSubMenu(bar, 0);
    g_greyExit = true;
    std::string error;
    // Three steps, one used by each of the first three TrackPopupMenu calls below.
    ASSERT_TRUE(ui::AddSteps("menu 57616\nmenu 57665\nmenu 57601", error)) << error;

    // A command of a nested pop-up counts as the menu's; TPM_RETURNCMD sends nothing.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, window, nullptr), 57616);
    // The only notice is File opening: with TPM_RETURNCMD the command comes back as the return
    // value and is never posted.
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].message, static_cast<UINT>(WM_INITMENUPOPUP));
    // Exit was greyed while the menu opened: nothing chosen.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, window, nullptr), 0);
    // Without TPM_RETURNCMD the command arrives as WM_COMMAND.
    g_heard.clear();
    // TPM_NONOTIFY stops WM_INITMENUPOPUP, and the command is posted rather than returned, so
    // after pumping g_heard holds only the WM_COMMAND.
    EXPECT_TRUE(TrackPopupMenu(file, TPM_NONOTIFY, 0, 0, 0, window, nullptr));
    Pump();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].wParam, MAKEWPARAM(57601, 0));
    // No step: the menu is dismissed.
    EXPECT_FALSE(TrackPopupMenu(file, 0, 0, 0, 0, window, nullptr));
    // A null menu fails as well.
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, window, nullptr));
    // Cleared so that other tests find Exit enabled.
    g_greyExit = false;
    DestroyWindow(window);
    DestroyMenu(bar);
}
