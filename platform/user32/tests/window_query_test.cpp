/*
 * Checks the window-query functions against windows of the "Spy" class: the z-order and
 * enumeration of top-level windows and children, GetWindow relations, IsChild and GetDlgItem,
 * FindWindowA matching, and how GetClassNameA fills buffers of each size. Each test builds a fresh
 * TestMachine and registers the class before making any window. The table-driven cases print their
 * inputs when a check fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Creates a 10x10 window at the origin. The id travels in the menu argument, which a child keeps
// as its control id, so 0 means no id.
HWND Make(const char* title, DWORD style = WS_OVERLAPPED, HWND parent = nullptr, int id = 0) {
    return CreateWindowExA(0, "Spy", title, style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

// Gathers windows in enumeration order: all descendants of `parent` (g shows up under a), or the
// top-level windows when `parent` is null.
std::vector<HWND> Listed(HWND parent) {
    std::vector<HWND> out;
    // The lambda captures nothing, so it converts to the plain callback pointer. The vector rides
    // in the LPARAM, and returning TRUE keeps the enumeration going.
    auto add = [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
    };
    if (parent) EnumChildWindows(parent, add, reinterpret_cast<LPARAM>(&out));
    else EnumWindows(add, reinterpret_cast<LPARAM>(&out));
    return out;
}

}  // namespace

// New top-level windows go on top; new children below their siblings.
TEST(WindowQuery, ZOrderAndEnumeration) {
    TestMachine machine;
    RegisterSpyClass();
    // b is made after a, so it sits above a and the top-level order is {b, a}.
    HWND a = Make("a"), b = Make("b");
    // New children go below their siblings, so c1 comes before c2; g, made next, is a grandchild
    // of a.
    HWND c1 = Make("c1", WS_CHILD, a, 1), c2 = Make("c2", WS_CHILD, a, 2);
    HWND g = Make("g", WS_CHILD, c1, 3);
    EXPECT_EQ(Listed(nullptr), (std::vector<HWND>{b, a}));
    EXPECT_EQ(Listed(a), (std::vector<HWND>{c1, g, c2}));  // depth first
    EXPECT_EQ(GetTopWindow(nullptr), b);
    EXPECT_EQ(GetTopWindow(a), c1);
    // A null expected pointer means GetWindow must return null. For example, a has no GW_HWNDNEXT
    // because it is the lower of the two top-level windows.
    static const struct {
        HWND* window;
        UINT relation;
        HWND* expected;  // null: none
    } cases[] = {
        {&b, GW_HWNDNEXT, &a},   {&a, GW_HWNDNEXT, nullptr}, {&a, GW_HWNDPREV, &b},
        {&a, GW_HWNDFIRST, &b},  {&b, GW_HWNDLAST, &a},      {&a, GW_CHILD, &c1},
        {&c1, GW_HWNDNEXT, &c2}, {&c2, GW_HWNDFIRST, &c1},   {&b, GW_CHILD, nullptr},
        {&c1, GW_CHILD, &g},     {&a, GW_OWNER, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWindow(*c.window, c.relation), c.expected ? *c.expected : nullptr)
            << "relation " << c.relation;
    EXPECT_TRUE(IsChild(a, g));
    EXPECT_FALSE(IsChild(b, g));
    EXPECT_EQ(GetDlgItem(a, 2), c2);
    // A sentinel value, so the check below proves the failing call set the error itself.
    SetLastError(0xdeadbeef);
    EXPECT_EQ(GetDlgItem(a, 3), nullptr);  // a grandchild is not a dialog item
    EXPECT_EQ(GetLastError(), 1421u);

    // HWND_BOTTOM sends b below a, which flips the order to {a, b}. SWP_NOMOVE and SWP_NOSIZE
    // leave the geometry alone.
    EXPECT_TRUE(SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(Listed(nullptr), (std::vector<HWND>{a, b}));
    // Placing c1 after c2 leaves c2 as a's first child.
    EXPECT_TRUE(SetWindowPos(c1, c2, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(a, GW_CHILD), c2);
    EXPECT_TRUE(BringWindowToTop(b));
    EXPECT_EQ(GetTopWindow(nullptr), b);

    // Destroying c1 takes its child g with it, leaving only c2.
    DestroyWindow(c1);
    EXPECT_EQ(Listed(a), (std::vector<HWND>{c2}));
    SetLastError(0xdeadbeef);
    // c1 is now a dead handle, so GetWindow fails and reports an invalid handle.
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(WindowQuery, FindWindowByClassAndTitle) {
    TestMachine machine;
    RegisterSpyClass();
    HWND warning = Make("Warning!");
    HWND other = Make("Other");
    // This child has the same title as `warning`. A null-class search still returns `warning`,
    // which shows children are never matched.
    Make("Warning!", WS_CHILD, other, 1);  // children are not searched
    // The cases show that class and title compare without case, that null matches anything, and
    // that a class-only search returns the topmost window (`other`, made last). A title prefix
    // does not match.
    static const struct {
        const char* cls;
        const char* title;
        HWND* expected;
    } cases[] = {
        {nullptr, "Warning!", &warning}, {"spy", "warning!", &warning}, {"Spy", nullptr, &other},
        {"Nope", "Warning!", nullptr},   {nullptr, "Warn", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindWindowA(c.cls, c.title), c.expected ? *c.expected : nullptr)
            << (c.cls ? c.cls : "-") << "/" << (c.title ? c.title : "-");
}

TEST(WindowQuery, ClassNameBufferSizes) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = Make("x");
    // The class name "Spy" has 3 chars. Size 4 holds it with its terminator, size 3 keeps "Sp"
    // plus NUL, size 1 gets only the NUL, and size 0 leaves the buffer untouched.
    static const struct {
        int size;
        int result;
        const char* text;
    } cases[] = {{16, 3, "Spy"}, {4, 3, "Spy"}, {3, 2, "Sp"}, {1, 0, ""}, {0, 0, nullptr}};
    for (const auto& c : cases) {
        char buffer[20];
        // Filling with 'X' makes any write past the allowed size visible to the guard check.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(GetClassNameA(w, buffer, c.size), c.result) << c.size;
        if (c.text) {
            EXPECT_STREQ(buffer, c.text) << c.size;
        } else {
            EXPECT_EQ(buffer[0], 'X');
        }
        // buffer[c.size] is the first byte outside the given size and must still be 'X'.
        EXPECT_EQ(buffer[c.size], 'X') << "guard after " << c.size;
    }
    SetLastError(0xdeadbeef);
    char buffer[8] = "guard";
    // A handle value the test never created: the call returns 0 and reports an invalid handle.
    EXPECT_EQ(GetClassNameA(reinterpret_cast<HWND>(0x77), buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}
