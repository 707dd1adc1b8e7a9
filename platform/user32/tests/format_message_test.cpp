/*
 * Checks FormatMessageA on pattern strings. Inserts come either from an array or from a real
 * va_list, and the cases cover escapes, buffer sizes and the error set on each failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win32.h"

namespace {

DWORD FormatOne(const char* pattern, const char* insert, char* buffer, DWORD size,
                DWORD extraFlags = 0) {
    // With FORMAT_MESSAGE_ARGUMENT_ARRAY, the va_list pointer is read as this DWORD_PTR array, so
    // %1 is the insert string.
    DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(insert)};
    return FormatMessageA(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | extraFlags, pattern, 0, 0,
        buffer, size, reinterpret_cast<va_list*>(args));
}

DWORD FormatVarArgs(char* buffer, DWORD size, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Without ARGUMENT_ARRAY the inserts come from the variable arguments after pattern, so %2 is
    // the second one.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_STRING, pattern, 0, 0, buffer, size, &args);
    va_end(args);
    return n;
}

}  // namespace

TEST(FormatMessage, InsertsOneString) {
    struct Case {
        const char* pattern;
        const char* insert;
        DWORD size;
        const char* text;
        DWORD error;
    } cases[] = {
        {"Enable tag %1", " -> game.exe", 64, "Enable tag  -> game.exe", 0},
        {"%1 exist.", "<a>", 64, "<a> exist.", 0},
        {"%1!s! and 100%%%n", "x", 64, "x and 100%\r\n", 0},
        {"stop%0here", "x", 64, "stop", 0},
        {"%1 exist.", "<a>", 11, "<a> exist.", 0},        // exact fit
        {"%1 exist.", "<a>", 10, "", ERROR_INSUFFICIENT_BUFFER},
        {"%1!d!", "x", 64, "", ERROR_INVALID_PARAMETER},
    };
    // %1!s! states the insert's format explicitly, %% is one percent sign, %n a CR LF pair, and %0
    // ends the output with no newline. "<a> exist." is 10 characters, so size 11 leaves room for
    // the terminator, while size 10 fails and returns 0.
    for (const Case& c : cases) {
        char buffer[80];
        std::memset(buffer, 0, sizeof buffer);
        // A marker value, so the error checks show that FormatMessageA set the error itself.
        SetLastError(0xdeadbeef);
        DWORD n = FormatOne(c.pattern, c.insert, buffer, c.size);
        EXPECT_EQ(n, std::strlen(c.text)) << c.pattern;
        if (c.error) {
            EXPECT_EQ(n, 0u);
            EXPECT_EQ(GetLastError(), c.error) << c.pattern;
        } else {
            EXPECT_STREQ(buffer, c.text) << c.pattern;
        }
    }
    char buffer[32];
    EXPECT_EQ(FormatVarArgs(buffer, sizeof buffer, "%2-%1", "a", "b"), 3u);
    EXPECT_STREQ(buffer, "b-a");
    // FORMAT_MESSAGE_IGNORE_INSERTS copies %1 as written, for 7 characters.
    EXPECT_EQ(FormatOne("%1 kept", "x", buffer, sizeof buffer, FORMAT_MESSAGE_IGNORE_INSERTS), 7u);
    EXPECT_STREQ(buffer, "%1 kept");
}
