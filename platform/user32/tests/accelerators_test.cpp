/*
 * Tests accelerator tables, one loaded from resource 500 and one made in memory. Key messages are
 * posted to a test window and pulled through TranslateAcceleratorA as a message loop would, and
 * the WM_COMMAND wParams that reach the window procedure are compared with each case's expected
 * commands, including the effect of a greyed menu item and of a destroyed table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

// The WM_COMMAND wParams the test window has received; MakeWindow and each case clear it.
std::vector<WPARAM> g_commands;

LRESULT CALLBACK CommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Default handling still runs so that the window otherwise behaves as usual.
    if (message == WM_COMMAND) g_commands.push_back(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CommandProc;
    wc.lpszClassName = "AcceleratorTestWindow";
    RegisterClassA(&wc);
    g_commands.clear();
    return CreateWindowExA(0, "AcceleratorTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                           nullptr, nullptr, nullptr, nullptr);
}

// Posts the key messages and runs them through the table as a program's loop
// does; what each message did.
std::vector<int> Press(HWND window, HACCEL table, const std::vector<MSG>& keys) {
    // Posting puts the keys in the queue, so TranslateAcceleratorA sees them as a loop retrieves
    // them; they are never dispatched.
    for (const MSG& k : keys) PostMessageA(window, k.message, k.wParam, k.lParam);
    std::vector<int> used;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        used.push_back(TranslateAcceleratorA(window, table, &msg));
    return used;
}

MSG Down(WPARAM key, LPARAM lParam = 0) { return MSG{nullptr, WM_KEYDOWN, key, lParam, 0, {}}; }
MSG Up(WPARAM key) { return MSG{nullptr, WM_KEYUP, key, 0, 0, {}}; }
// Bit 29 of a key message's lParam is the context code, set while Alt is held.
constexpr LPARAM kAltHeld = 1 << 29;

}  // namespace

TEST(Accelerators, KeysWithTheirModifiersBecomeCommands) {
    TestMachine m;
    HWND window = MakeWindow();
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(500));
    ASSERT_NE(table, nullptr);
    // A null buffer asks only for the number of entries, 4 in resource 500.
    ASSERT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 4);

    // MAKEWPARAM(id, 1) is a command whose high word 1 marks it as coming from an accelerator; an
    // empty list means no command at all.
    struct Case {
        const char* what;
        std::vector<MSG> keys;
        std::vector<WPARAM> commands;
    } cases[] = {
        {"Ctrl+O", {Down(VK_CONTROL), Down('O'), Up('O'), Up(VK_CONTROL)}, {MAKEWPARAM(57601, 1)}},
        {"O alone", {Down('O'), Up('O')}, {}},
        {"Ctrl+Shift+O: more modifiers than the entry", {Down(VK_CONTROL), Down(VK_SHIFT), Down('O'),
                                                         Up(VK_SHIFT), Up(VK_CONTROL)}, {}},
        {"F1", {Down(VK_F1)}, {MAKEWPARAM(57670, 1)}},
        {"Shift+Alt+Del", {Down(VK_SHIFT), MSG{nullptr, WM_SYSKEYDOWN, VK_DELETE, kAltHeld, 0, {}},
                           Up(VK_SHIFT)}, {MAKEWPARAM(57634, 1)}},
        {"Shift+Del without Alt", {Down(VK_SHIFT), Down(VK_DELETE), Up(VK_SHIFT)}, {}},
    };
    for (const Case& c : cases) {
        // Only the commands of the current case are compared.
        g_commands.clear();
        Press(window, table, c.keys);
        EXPECT_EQ(g_commands, c.commands) << c.what;
    }

    // A greyed item of the window's menu keeps its accelerator from acting,
    // though the key is used up.
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(500));  // Save (Ctrl+S) greyed
    SetMenu(window, bar);
    g_commands.clear();
    std::vector<int> used = Press(window, table, {Down(VK_CONTROL), Down('S')});
    // The Ctrl press is no accelerator (0); the S press is used up (1) even though the greyed item
    // sends no command.
    EXPECT_EQ(used, (std::vector<int>{0, 1}));
    EXPECT_TRUE(g_commands.empty());
    EnableMenuItem(bar, 57603, MF_BYCOMMAND | MF_ENABLED);
    // Ctrl is still down from the previous press, so S alone completes Ctrl+S now that the item is
    // enabled.
    Press(window, table, {Down('S'), Up(VK_CONTROL)});
    EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(57603, 1)});

    EXPECT_TRUE(DestroyAcceleratorTable(table));
    MSG key = Down(VK_F1);
    // A destroyed table's handle is refused with ERROR_INVALID_ACCEL_HANDLE.
    EXPECT_EQ(TranslateAcceleratorA(window, table, &key), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    DestroyWindow(window);
}

TEST(Accelerators, TablesMadeInMemoryAndMissingResources) {
    TestMachine m;
    HWND window = MakeWindow();
    // The first entry is a virtual key that needs Ctrl; the second, lacking FVIRTKEY, is a
    // character code.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 100}, {0, 'x', 101}};
    HACCEL table = CreateAcceleratorTableA(entries, 2);
    ASSERT_NE(table, nullptr);
    ACCEL copy[2]{};
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 2), 2);
    EXPECT_EQ(copy[1].cmd, 101);
    // A character entry answers WM_CHAR, not the key itself.
    Press(window, table, {MSG{nullptr, WM_CHAR, 'x', 0, 0, {}}, Down('X')});
    EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(101, 1)});
    // A missing resource and a table of zero entries both give null.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(599)), nullptr);
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
    DestroyAcceleratorTable(table);
    DestroyWindow(window);
}
