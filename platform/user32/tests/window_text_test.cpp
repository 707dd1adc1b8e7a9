#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "message_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

TEST(WindowText, SetAndGetThroughMessages) {
    TestMachine machine;
    RegisterSpyClass();
    HWND w = CreateWindowExA(0, "Spy", "Initial", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowTextLengthA(w), 7);
    MessageLog().clear();
    EXPECT_TRUE(SetWindowTextA(w, "Display"));
    char buffer[40];
    EXPECT_EQ(GetWindowTextA(w, buffer, 32), 7);
    ExpectSequence({{&w, WM_SETTEXT}, {&w, WM_GETTEXT, 32}}, "text messages");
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
