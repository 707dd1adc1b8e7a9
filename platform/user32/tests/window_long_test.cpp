/*
 * Tests GetWindowLongA and SetWindowLongA on a child Spy window. It checks each index's value at
 * creation, that a set returns the old value and a get then sees the new one, the refusal of bad
 * indexes and handles, and the effects of the new style and id.
 */
#include <gtest/gtest.h>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

// The spy class has 16 extra bytes: DWL_MSGRESULT and DWL_USER hold pointers.
TEST(WindowLong, ValuesAndExtraBytes) {
    TestMachine machine;
    RegisterSpyClass();
    HWND parent = CreateWindowExA(0, "Spy", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND w = CreateWindowExA(WS_EX_CLIENTEDGE, "Spy", "", WS_CHILD | WS_TABSTOP, 0, 0, 1, 1, parent,
                             reinterpret_cast<HMENU>(33), reinterpret_cast<HINSTANCE>(0x400000), nullptr);
    int probe = 0;
    const LONG_PTR pointer = reinterpret_cast<LONG_PTR>(&probe);
    static const struct {
        int index;
        LONG_PTR set;
        LONG_PTR before;  // what the window had at creation
        DWORD error;      // 0: valid
    } cases[] = {
        {GWL_STYLE, WS_CHILD | WS_DISABLED, WS_CHILD | WS_TABSTOP, 0},
        {GWL_EXSTYLE, 0, WS_EX_CLIENTEDGE, 0},
        {GWL_ID, 44, 33, 0},
        {GWL_HINSTANCE, 0x500000, 0x400000, 0},
        {GWL_USERDATA, pointer, 0, 0},
        {DWL_MSGRESULT, pointer, 0, 0},
        {DWL_USER, pointer, 0, 0},
        {13, 1, 0, 1413},  // past the last four bytes
        {-30, 1, 0, 1413},
    };
    // The cases run in order on one window. Index 13 is refused because four bytes from 13 end at
    // 17, past the 16 extra bytes.
    for (const auto& c : cases) {
        SetLastError(0xdeadbeef);
        // A refused index reads as 0 and sets the error.
        EXPECT_EQ(GetWindowLongA(w, c.index), c.error ? 0 : c.before) << c.index;
        if (c.error) {
            EXPECT_EQ(GetLastError(), c.error) << c.index;
        }
        // SetWindowLongA returns the old value, or 0 when it refuses.
        EXPECT_EQ(SetWindowLongA(w, c.index, c.set), c.error ? 0 : c.before) << c.index;
        if (!c.error) {
            EXPECT_EQ(GetWindowLongA(w, c.index), c.set) << c.index;
        }
    }
    // GWL_HWNDPARENT reads a child window's parent.
    EXPECT_EQ(GetWindowLongA(w, GWL_HWNDPARENT), static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(parent)));
    // The loop's GWL_ID set changed the control id to 44, and its GWL_STYLE set added WS_DISABLED.
    EXPECT_EQ(GetDlgCtrlID(w), 44);
    EXPECT_FALSE(IsWindowEnabled(w));
    SetLastError(0xdeadbeef);
    // 0x55 names no window.
    EXPECT_EQ(GetWindowLongA(reinterpret_cast<HWND>(0x55), GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}
