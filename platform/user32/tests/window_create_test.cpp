/*
 * Tests CreateWindowExA and DestroyWindow through the messages the spy class logs. It covers the
 * order of creation, show, activation and destruction messages, how children and owned windows go
 * with their window, which failures leave no window, and subclassing through GWL_WNDPROC. It also
 * covers an exit with code 70 when the window table cannot get disk space. Make creates a Spy
 * window at a fixed rectangle and passes id as the HMENU argument, which for a child is its
 * control id.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "message_log.h"
#include "testing/full_disk.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

HWND Make(DWORD style, HWND parent = nullptr, int id = 0, DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, "Spy", "t", style, 1, 2, 30, 40, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace

TEST(WindowCreate, TopLevelCreateShowDestroySequence) {
    TestMachine machine;
    RegisterSpyClass();
    MessageLog().clear();
    HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(w, nullptr);
    // A visible top-level window is shown, activated and focused inside CreateWindowExA, before
    // the call returns.
    ExpectSequence({{&w, WM_NCCREATE}, {&w, WM_CREATE}, {&w, WM_SIZE}, {&w, WM_MOVE},
                    {&w, WM_SHOWWINDOW, TRUE}, {&w, WM_WINDOWPOSCHANGING},
                    {&w, WM_ACTIVATEAPP, TRUE}, {&w, WM_NCACTIVATE, TRUE},
                    {&w, WM_ACTIVATE, WA_ACTIVE}, {&w, WM_SETFOCUS},
                    {&w, WM_WINDOWPOSCHANGED}},
                   "create visible");
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    MessageLog().clear();
    EXPECT_TRUE(DestroyWindow(w));
    ExpectSequence({{&w, WM_WINDOWPOSCHANGING}, {&w, WM_WINDOWPOSCHANGED}, {&w, WM_DESTROY},
                    {&w, WM_NCDESTROY}},
                   "destroy");
    EXPECT_FALSE(IsWindow(w));
    // Destroying the only window leaves no foreground window and no focus.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// Owned windows go before their owner; WM_DESTROY reaches the parent before
// its children, WM_NCDESTROY the children before the parent.
TEST(WindowCreate, ChildrenAndOwnedWindowsGoWithTheirWindow) {
    TestMachine machine;
    RegisterSpyClass();
    HWND parent = Make(WS_OVERLAPPED);
    MessageLog().clear();
    HWND child = Make(WS_CHILD | WS_VISIBLE, parent, 12);
    // Id 12 becomes the child's control id and reaches the parent in the high word of
    // WM_PARENTNOTIFY's wParam.
    ExpectSequence({{&child, WM_NCCREATE}, {&child, WM_CREATE}, {&child, WM_SIZE},
                    {&child, WM_MOVE}, {&parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 12)}},
                   "child");
    // A popup given a child as its parent is owned by the child's top-level window instead.
    HWND owned = Make(WS_POPUP, child);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);  // the child's top-level window owns it
    // GetParent on an owned popup returns its owner.
    EXPECT_EQ(GetParent(owned), parent);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetDlgCtrlID(child), 12);
    MessageLog().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    ExpectSequence({{&owned, WM_DESTROY}, {&owned, WM_NCDESTROY}, {&parent, WM_DESTROY},
                    {&child, WM_DESTROY}, {&child, WM_NCDESTROY}, {&parent, WM_NCDESTROY}},
                   "destroy parent");
    // All three handles are invalid afterwards.
    for (HWND w : {parent, child, owned}) EXPECT_FALSE(IsWindow(w));
}

LRESULT CALLBACK RefuseNcCreate(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    SpyProc(w, m, wp, lp);
    // SpyProc logs the message first, so the sequence shows the WM_NCCREATE that returning FALSE
    // refuses.
    return m == WM_NCCREATE ? FALSE : DefWindowProcA(w, m, wp, lp);
}

LRESULT CALLBACK RefuseCreate(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = SpyProc(w, m, wp, lp);
    // Returning -1 from WM_CREATE aborts creation after SpyProc has logged the message.
    return m == WM_CREATE ? -1 : r;
}

TEST(WindowCreate, FailuresLeaveNoWindow) {
    TestMachine machine;
    RegisterSpyClass();
    for (auto [name, proc] : {std::pair<const char*, WNDPROC>{"NoNc", RefuseNcCreate},
                              std::pair<const char*, WNDPROC>{"NoCreate", RefuseCreate}}) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    static const struct {
        const char* cls;
        DWORD style;
        HWND parent;
        DWORD error;  // 0: not checked
        std::vector<UINT> messages;
    } cases[] = {
        {"NoNc", WS_OVERLAPPED, nullptr, 0, {WM_NCCREATE, WM_NCDESTROY}},
        {"NoCreate", WS_OVERLAPPED, nullptr, 0, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
        {"NoSuchClass", WS_OVERLAPPED, nullptr, 1407, {}},
        {"Spy", WS_CHILD, nullptr, 1406, {}},
        {"Spy", WS_CHILD, reinterpret_cast<HWND>(0x1234), ERROR_INVALID_WINDOW_HANDLE, {}},
    };
    for (const auto& c : cases) {
        MessageLog().clear();
        SetLastError(0xdeadbeef);
        // A refused WM_NCCREATE still brings WM_NCDESTROY, and a refused WM_CREATE brings
        // WM_DESTROY as well. The class and parent errors send nothing at all.
        HWND w = CreateWindowExA(0, c.cls, "x", c.style, 0, 0, 1, 1, c.parent, nullptr, nullptr, nullptr);
        EXPECT_EQ(w, nullptr) << c.cls;
        if (c.error) {
            EXPECT_EQ(GetLastError(), c.error) << c.cls;
        }
        std::vector<Expected> want;
        // The expected messages name no window, since CreateWindowExA returned none to compare
        // against.
        for (UINT m : c.messages) want.push_back({nullptr, m});
        ExpectSequence(want, c.cls);
    }
    bool any = false;
    // The callback only sets the flag, so any window left behind by a failed create makes it true.
    EnumWindows([](HWND, LPARAM found) -> BOOL { *reinterpret_cast<bool*>(found) = true; return TRUE; },
                reinterpret_cast<LPARAM>(&any));
    EXPECT_FALSE(any);
}

LRESULT CALLBACK Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Adding 0x10000 keeps the subclass's log entries apart from SpyProc's entries for the same
    // message.
    MessageLog().push_back({w, m + 0x10000, wp});
    // The replaced procedure is kept in GWL_USERDATA; the test stores it there before sending any
    // message.
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongA(w, GWL_USERDATA));
    return CallWindowProcA(old, w, m, wp, lp);
}

TEST(WindowCreate, SubclassedWindowSeesMessagesFirst) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = Make(WS_OVERLAPPED);
    LONG_PTR old = SetWindowLongA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
    // SetWindowLongA returns the procedure it replaced, which here is SpyProc.
    EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(SpyProc));
    SetWindowLongA(w, GWL_USERDATA, old);
    MessageLog().clear();
    SendMessageA(w, WM_APP, 5, 0);
    ExpectSequence({{&w, WM_APP + 0x10000, 5}, {&w, WM_APP, 5}}, "subclassed");
    // Putting SpyProc back returns Subclass, and later sends no longer pass through it.
    EXPECT_EQ(SetWindowLongA(w, GWL_WNDPROC, old), reinterpret_cast<LONG_PTR>(Subclass));
    MessageLog().clear();
    SendMessageA(w, WM_APP, 6, 0);
    ExpectSequence({{&w, WM_APP, 6}}, "restored");
    DestroyWindow(w);
}

// A window table made while the disk has no room (no file may grow past 4 KB,
// which leaves room for the message): the program stops with a message and
// exit 70 instead of faulting with SIGBUS the first time a window is written
// into a table the disk never held.
TEST(WindowCreateDeathTest, TableOnAFullDiskStopsWithAMessage) {
    TestMachine machine;
    // The block runs in a child process, and std::_Exit(0) there exits without destructors or
    // atexit handlers. Reaching it therefore gives code 0 and fails the expectation of 70.
    EXPECT_EXIT(
        {
            FullDisk full(4096);
            CreateWindowExA(0, "Static", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(70), "window table .*cannot reserve its space");
}
