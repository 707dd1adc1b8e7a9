/*
 * Tests window text. SetWindowTextA and GetWindowTextA work through WM_SETTEXT and WM_GETTEXT.
 * Reads are cut to the buffer size with a terminator, a null text clears the window's text, and a
 * bad handle reports its error. A second test runs calls under CallWithoutMemory and checks that
 * they fail with ERROR_NOT_ENOUGH_MEMORY while leaving the window as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "message_log.h"
#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

TEST(WindowText, SetAndGetThroughMessages) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "Initial", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(w), 7);
    // Cleared so the expected sequence holds only the messages of the two calls below.
    MessageLog().clear();
    EXPECT_TRUE(SetWindowTextA(w, "Display"));
    char buffer[40];
    EXPECT_EQ(GetWindowTextA(w, buffer, 32), 7);
    ExpectSequence({{&w, WM_SETTEXT}, {&w, WM_GETTEXT, 32}}, "text messages");
    // "Display" has 7 chars. Size 8 fits it exactly, size 7 keeps 6 chars and the NUL, size 1 gets
    // only the NUL, and size 0 writes nothing.
    static const struct {
        int size;
        int result;
        const char* text;
    } cases[] = {{32, 7, "Display"}, {8, 7, "Display"}, {7, 6, "Displa"}, {1, 0, ""}, {0, 0, nullptr}};
    for (const auto& c : cases) {
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(GetWindowTextA(w, buffer, c.size), c.result) << c.size;
        if (c.text) {
            EXPECT_STREQ(buffer, c.text) << c.size;
        } else {
            EXPECT_EQ(buffer[0], 'X');
        }
        EXPECT_EQ(buffer[c.size], 'X') << "guard after " << c.size;
    }
    // A null text leaves the window with an empty text of length 0.
    EXPECT_TRUE(SetWindowTextA(w, nullptr));
    EXPECT_EQ(GetWindowTextLengthA(w), 0);
    // A long text is kept whole for its own process.
    std::string longText(2000, 'a');
    SetWindowTextA(w, longText.c_str());
    EXPECT_EQ(GetWindowTextLengthA(w), 2000);
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(SetWindowTextA(reinterpret_cast<HWND>(0x99), "x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

// Memory running out is the function's documented failure: FALSE or no
// window, ERROR_NOT_ENOUGH_MEMORY, and the window keeps its text.
TEST(WindowText, RunningOutOfMemoryFailsCleanly) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "Kept", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // CallWithoutMemory hands back the callback's result together with the last error it left.
    auto set = CallWithoutMemory([&] { return SetWindowTextA(w, "A longer text than before"); });
    EXPECT_FALSE(set.result);
    EXPECT_EQ(set.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    char buffer[40] = {};
    EXPECT_EQ(GetWindowTextA(w, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Kept");
    auto found = CallWithoutMemory([] { return FindWindowA("Spy", "Kept"); });
    EXPECT_EQ(found.result, nullptr);
    EXPECT_EQ(found.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // With memory available again the same search finds the window, so the earlier null came from
    // the allocation alone.
    EXPECT_EQ(FindWindowA("Spy", "Kept"), w);
    DestroyWindow(w);
}
