/*
 * Tests window class registration: names that ignore case and belong to one instance, global
 * classes that shadow a name for all instances, the system classes present from the start and
 * overridable per instance, atoms standing for names, and registration and window creation failing
 * without leaving anything behind when allocations fail.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace {

LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Small integers become distinct instance handles, so classes of different instances can be told
// apart.
HINSTANCE Instance(int n) { return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(n)); }

}  // namespace

TEST(Classes, RegistrationRules) {
    vyx::testing::TestMachine machine;
    // The cases build on each other in order, so "ALPHA" collides with the "Alpha" registered just
    // before for instance 1.
    static const struct {
        const char* name;
        int instance;
        UINT style;
        bool withProc;
        DWORD error;  // 0: registered
    } cases[] = {
        {"Alpha", 1, 0, true, 0},
        {"ALPHA", 1, 0, true, ERROR_CLASS_ALREADY_EXISTS},  // names ignore case
        {"alpha", 2, 0, true, 0},                           // another instance may
        {"Shared", 1, CS_GLOBALCLASS, true, 0},
        {"shared", 3, 0, true, ERROR_CLASS_ALREADY_EXISTS},  // not over a global one
        {"#32770", 0, CS_GLOBALCLASS, true, 0},              // the dialog class is left free
        {"NoProc", 1, 0, false, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        WNDCLASSA wc{};
        wc.style = c.style;
        wc.lpfnWndProc = c.withProc ? Proc : nullptr;
        wc.hInstance = Instance(c.instance);
        wc.lpszClassName = c.name;
        // The sentinel shows whether a failing call set the last error at all.
        SetLastError(0xdeadbeef);
        ATOM atom = RegisterClassA(&wc);
        EXPECT_EQ(atom != 0, c.error == 0) << c.name;
        if (c.error) {
            EXPECT_EQ(GetLastError(), c.error) << c.name;
        } else {
            // Registered classes get string atoms, from 0xC000 upwards.
            EXPECT_GE(atom, 0xC000) << c.name;
        }
    }
    // A window of instance 3 finds the global class; instance 2 its own "alpha".
    HWND w = CreateWindowExA(0, "SHARED", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, Instance(3), nullptr);
    char name[16];
    // The name comes back as registered, "Shared" with length 6, not as asked.
    EXPECT_EQ(GetClassNameA(w, name, sizeof name), 6);
    EXPECT_STREQ(name, "Shared");
    WNDCLASSA info{};
    EXPECT_TRUE(GetClassInfoA(Instance(2), "Alpha", &info));
    EXPECT_EQ(info.hInstance, Instance(2));
    DestroyWindow(w);

    SetLastError(0xdeadbeef);
    // Instance 5 registered no "Alpha"; unregistering needs the instance that registered it.
    EXPECT_FALSE(UnregisterClassA("Alpha", Instance(5)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_TRUE(UnregisterClassA("Alpha", Instance(1)));
    WNDCLASSA again{};
    again.lpfnWndProc = Proc;
    again.hInstance = Instance(1);
    again.lpszClassName = "Alpha";
    // Once unregistered, the name is free again for instance 1.
    EXPECT_NE(RegisterClassA(&again), 0);
}

TEST(Classes, ExtendedRecordAndAtoms) {
    vyx::testing::TestMachine machine;
    WNDCLASSEXA wc{};
    // A size one byte short of the structure is refused.
    wc.cbSize = sizeof wc - 1;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Ex";
    SetLastError(0xdeadbeef);
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    wc.cbSize = sizeof wc;
    ATOM atom = RegisterClassExA(&wc);
    ASSERT_NE(atom, 0);
    // MAKEINTATOM lets the atom stand for the class name in both CreateWindowExA and FindWindowA.
    HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FindWindowA(MAKEINTATOM(atom), nullptr), w);
    DestroyWindow(w);
}

TEST(Classes, SystemClassesExistFromTheStart) {
    vyx::testing::TestMachine machine;
    static const struct {
        const char* asked;
        const char* name;
    } cases[] = {{"STATIC", "Static"}, {"button", "Button"},     {"Edit", "Edit"},
                 {"#32770", "#32770"}, {"listbox", "ListBox"}, {"COMBOBOX", "ComboBox"}};
    // `asked` varies in case; `name` is how GetClassNameA spells the class.
    for (const auto& c : cases) {
        WNDCLASSA info{};
        ASSERT_TRUE(GetClassInfoA(nullptr, c.asked, &info)) << c.asked;
        EXPECT_NE(info.lpfnWndProc, nullptr) << c.asked;
        HWND w = CreateWindowExA(0, c.asked, "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(w, nullptr) << c.asked;
        char name[16];
        EXPECT_EQ(GetClassNameA(w, name, sizeof name), int(std::strlen(c.name)));
        EXPECT_STREQ(name, c.name);
        DestroyWindow(w);
    }
    // A program's own class of a system class's name comes first for its instance.
    WNDCLASSA own{};
    own.lpfnWndProc = Proc;
    own.hInstance = Instance(1);
    own.lpszClassName = "Button";
    EXPECT_NE(RegisterClassA(&own), 0);
    WNDCLASSA info{};
    ASSERT_TRUE(GetClassInfoA(Instance(1), "BUTTON", &info));
    EXPECT_EQ(info.lpfnWndProc, Proc);
    // Other instances still find the system class.
    ASSERT_TRUE(GetClassInfoA(Instance(2), "BUTTON", &info));
    EXPECT_NE(info.lpfnWndProc, Proc);
}

TEST(Classes, MemoryRunningOutFailsRegistrationAndCreation) {
    vyx::testing::TestMachine machine;
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Tight";
    HWND plain = CreateWindowExA(0, "Static", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);  // the thread's queue exists from here on
    ASSERT_NE(plain, nullptr);
    ATOM atom;
    HWND w;
    DWORD registerError, createError;
    {
        // While `failing` lives, allocations fail, and both calls must report
        // ERROR_NOT_ENOUGH_MEMORY.
        vyx::testing::FailingAllocations failing;
        atom = RegisterClassA(&wc);
        registerError = GetLastError();
        w = CreateWindowExA(0, "Static", "x", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr);
        createError = GetLastError();
    }
    EXPECT_EQ(atom, 0);
    EXPECT_EQ(registerError, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(createError, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    WNDCLASSA info{};
    EXPECT_FALSE(GetClassInfoA(nullptr, "Tight", &info)) << "nothing half-registered";
    // With memory back, the same class registers normally.
    EXPECT_NE(RegisterClassA(&wc), 0);
    DestroyWindow(plain);
}
