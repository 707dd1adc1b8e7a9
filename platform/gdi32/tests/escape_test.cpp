/*
 * Tests ExtEscape. A private escape reaches the escape log of the adapter that owns the context's
 * display, and the standard driver refuses it. Bad arguments fail with an error before any log
 * records the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "displaydriver/escape_log.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;
using vyx::displaydriver::ReadEscapeLog;

namespace {

int SendZoomQuery(HDC dc) {
    // The output is preset to a sentinel; the tests check only the return value and the logs.
    DWORD in[2] = {19, 1};
    DWORD out = 0xdeadbeef;
    return ExtEscape(dc, 0x6307, sizeof in, reinterpret_cast<LPCSTR>(in), sizeof out,
                     reinterpret_cast<LPSTR>(&out));
}

}  // namespace

TEST(Escape, RoutedToTheDriverOfTheOwningAdapter) {
    // Monitor 2 on adapter 2 is made primary, so plain "DISPLAY" reaches adapter 2. Adapter 3 runs
    // the standard driver.
    TestMachine m(DescriptionBuilder()
                      .Set("monitor 1", "primary", "no")
                      .Set("adapter 2", "description", "Primary")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "primary", "yes")
                      .Set("monitor 2", "rect", "-800 0 0 600")
                      .Set("adapter 3", "maker_driver", "no"));
    struct Case {
        const char* name;
        int adapter;  // whose log gets the escape; 0: none
        int result;
    } cases[] = {
        {"DISPLAY", 2, 1},
        {"\\\\.\\DISPLAY1", 1, 1},
        {"\\\\.\\DISPLAY2", 2, 1},
        {"\\\\.\\DISPLAY3", 0, 0},  // the standard driver knows no private escape
    };
    // These are the expected log sizes, indexed by adapter number; index 0 is unused.
    size_t logged[4] = {};
    for (const Case& c : cases) {
        HDC dc = CreateDCA(c.name, nullptr, nullptr, nullptr);
        ASSERT_NE(dc, nullptr) << c.name;
        EXPECT_EQ(SendZoomQuery(dc), c.result) << c.name;
        DeleteDC(dc);
        if (c.adapter) ++logged[c.adapter];
        // All three logs are checked after every case, so an escape logged by the wrong adapter
        // fails the test.
        for (int a = 1; a <= 3; ++a)
            EXPECT_EQ(ReadEscapeLog(a).size(), logged[a]) << c.name << " adapter " << a;
    }
}

TEST(Escape, BadArguments) {
    TestMachine m;
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    char out[8];
    struct Case {
        const char* what;
        HDC dc;
        int inSize;
        LPCSTR in;
        int outSize;
        LPSTR out;
        DWORD error;
    } cases[] = {
        {"no device context", reinterpret_cast<HDC>(0x77), 4, "abc", 8, out, ERROR_INVALID_HANDLE},
        {"input size without input", dc, 4, nullptr, 8, out, ERROR_INVALID_PARAMETER},
        {"output size without output", dc, 4, "abc", 8, nullptr, ERROR_INVALID_PARAMETER},
        {"negative size", dc, -1, "abc", 8, out, ERROR_INVALID_PARAMETER},
    };
    // Each case breaks one rule: a handle that is no device context, a size given with a null
    // buffer, or a negative size.
    for (const Case& c : cases) {
        SetLastError(0xdeadbeef);
        // A refused call returns a negative value.
        EXPECT_LT(ExtEscape(c.dc, 0x6307, c.inSize, c.in, c.outSize, c.out), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // None of the refused calls reached adapter 1's log.
    EXPECT_TRUE(ReadEscapeLog(1).empty());
    DeleteDC(dc);
}
