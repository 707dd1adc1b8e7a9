/*
 * Checks the machine's conversions between narrow code pages and UTF-16 through
 * MultiByteToWideChar and WideCharToMultiByte. Each test starts a TestMachine, whose description
 * can also pick the ANSI code page, then runs a table of cases. Output buffers are pre-filled with
 * '#' guards so a test can check both the returned count and that nothing was written past the
 * expected output. Before each call that can fail, the last error is set to a marker value, so the
 * expected error code must have come from that call. The cases cover round trips, the ANSI code
 * page, short buffers, invalid input with default characters, and refused arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Renders each UTF-16 unit as four hex digits and a space, so a failed comparison shows the
// difference unit by unit; for example u"a" becomes "0061 ".
std::string Hex(const std::u16string& s) {
    std::string out;
    char unit[8];
    for (char16_t c : s) {
        // The 8-byte buffer holds the four digits, the space and the terminator.
        std::snprintf(unit, sizeof unit, "%04X ", unsigned(c));
        out += unit;
    }
    return out;
}

}  // namespace

TEST(CodePage, ConvertsBothWaysInEveryCodePageOfTheMachine) {
    TestMachine m;
    struct Case {
        UINT codePage;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {1252, "caf\xE9 \x80 \x81", u"caf\u00E9 \u20AC \u0081"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {874, "\xA1\xD2", u"\u0E01\u0E32"},
        {932,
         "\x82\xA0\x95\x5C"
         "a\xB1",
         u"\u3042\u8868a\uFF71"},
        {936, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {949, "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
        {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        {CP_UTF8, "\xE2\x82\xAC x \xF0\x9F\x98\x80", u"\u20AC x \U0001F600"},
    };
    for (const Case& c : cases) {
        // Sizes are kept as int because both conversion calls take int counts.
        const int bytes = int(c.bytes.size()), units = int(c.text.size());
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
        // A null output with size 0 asks only for the needed count; with an explicit length no
        // terminator is counted, so the result is exactly units.
        EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.data(), bytes, nullptr, 0), units);
        WCHAR wide[32];
        std::fill(std::begin(wide), std::end(wide), u'#');
        // A length of -1 converts through the terminator, so the count is units + 1.
        ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.c_str(), -1, wide, 32), units + 1);
        // Hex(wide) turns the array into a u16string up to its first null, so the terminator
        // written by the call bounds the comparison.
        EXPECT_EQ(Hex(wide), Hex(c.text));
        // wide[units] holds the terminator, so wide[units + 1] is the first slot that must still
        // be '#'.
        EXPECT_EQ(wide[units + 1], u'#');

        EXPECT_EQ(
            WideCharToMultiByte(c.codePage, 0, c.text.data(), units, nullptr, 0, nullptr, nullptr),
            bytes);
        char narrow[32];
        std::memset(narrow, '#', sizeof narrow);
        // Seeded with 2, which is neither TRUE nor FALSE, so the later check proves the call wrote
        // the flag.
        BOOL usedDefault = 2;
        // UTF-8 refuses a used-default pointer (BadArgumentsAreRefused expects
        // ERROR_INVALID_PARAMETER for it), so that case passes null.
        BOOL* used = c.codePage == CP_UTF8 ? nullptr : &usedDefault;
        ASSERT_EQ(WideCharToMultiByte(c.codePage, 0, c.text.c_str(), -1, narrow, 32, nullptr, used),
                  bytes + 1);
        // The converted output is null terminated, so std::string stops after exactly bytes
        // characters.
        EXPECT_EQ(std::string(narrow), c.bytes);
        EXPECT_EQ(narrow[bytes + 1], '#');
        if (used) {
            EXPECT_EQ(usedDefault, FALSE);
        }
    }
}

TEST(CodePage, AnsiCodePageIsTheMachines) {
    struct Case {
        const char* codePage;
        char16_t c0;  // what byte 0xC0 is
    } cases[] = {{"1252", u'\u00C0'}, {"1251", u'\u0410'}, {"1253", u'\u0390'}};
    for (const Case& c : cases) {
        // The description's machine codepage setting decides what GetACP reports and what CP_ACP
        // and CP_THREAD_ACP convert with.
        TestMachine m(DescriptionBuilder().Set("machine", "codepage", c.codePage));
        EXPECT_EQ(GetACP(), UINT(std::stoul(c.codePage)));
        for (UINT cp : {UINT(CP_ACP), UINT(CP_THREAD_ACP)}) {
            WCHAR w = 0;
            EXPECT_EQ(MultiByteToWideChar(cp, 0, "\xC0", 1, &w, 1), 1);
            EXPECT_EQ(w, c.c0) << c.codePage;
            char back = 0;
            EXPECT_EQ(WideCharToMultiByte(cp, 0, &w, 1, &back, 1, nullptr, nullptr), 1);
            EXPECT_EQ(back, '\xC0') << c.codePage;
        }
    }
}

TEST(CodePage, ShortBuffersFailWithoutSplittingCharacters) {
    TestMachine m;
    // Wide output: three characters and a terminator.
    WCHAR wide[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
    SetLastError(0xdeadbeef);
    // With a capacity of 3 the terminator does not fit, so the call fails and wide[3] must stay
    // untouched.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(wide[3], u'#');
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(wide[4], u'#');
    // A surrogate pair or a double-byte character is written whole or not at all.
    struct Case {
        UINT codePage;
        std::u16string text;
        int capacity;
        std::string written;  // what precedes the untouched guard
    } cases[] = {
        {932, u"a\u3042", 2, "a"},
        {932, u"a\u3042", 3, "a\x82\xA0"},
        {CP_UTF8, u"a\u20AC", 3, "a"},
        {CP_UTF8, u"\U0001F600", 3, ""},
    };
    for (const Case& c : cases) {
        char narrow[8];
        std::memset(narrow, '#', sizeof narrow);
        // needed is measured first, so the expected result is needed when the capacity is enough
        // and 0 otherwise; for example, the 932 text needs 3 bytes, so capacity 2 gives 0 and only
        // "a" precedes the guard.
        int needed = WideCharToMultiByte(c.codePage, 0, c.text.data(), int(c.text.size()), nullptr,
                                         0, nullptr, nullptr);
        SetLastError(0xdeadbeef);
        int result = WideCharToMultiByte(c.codePage, 0, c.text.data(), int(c.text.size()), narrow,
                                         c.capacity, nullptr, nullptr);
        EXPECT_EQ(result, c.capacity >= needed ? needed : 0)
            << c.codePage << " capacity " << c.capacity;
        if (!result) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
        }
        // Even a failed call may write the characters that fit whole, so only that prefix and the
        // guard right after it are checked.
        EXPECT_EQ(std::string(narrow, c.written.size()), c.written);
        EXPECT_EQ(narrow[c.written.size()], '#') << c.codePage << " capacity " << c.capacity;
    }
    WCHAR pair[2] = {u'#', u'#'};
    // One unit cannot hold a surrogate pair, so the call fails and writes nothing.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, pair, 1), 0);
    EXPECT_EQ(pair[0], u'#');
}

TEST(CodePage, InvalidInputAndDefaultCharacters) {
    TestMachine m;
    struct ToWide {
        UINT codePage;
        std::string bytes;
        std::u16string lenient;  // without MB_ERR_INVALID_CHARS; with it the call fails
    } toWide[] = {
        {932, "a\x82", u"a?"},                   // lead byte at the end
        {932, "\x85\x40z", u"?z"},               // an unassigned pair is one bad character
        {932, "\x82\x20z", u"? z"},              // a lead byte before a non-trail byte
        {CP_UTF8, "\xC0\x80", u"\uFFFD\uFFFD"},  // overlong
        {CP_UTF8, "\xED\xA0\x80", u"\uFFFD"},    // an encoded surrogate
        {CP_UTF8, "a\xE2\x82", u"a\uFFFD"},      // cut short
    };
    for (const ToWide& c : toWide) {
        WCHAR wide[8] = {};
        // Without flags, bad sequences become substitute characters; n is clamped because a failed
        // call returns 0.
        int n = MultiByteToWideChar(c.codePage, 0, c.bytes.data(), int(c.bytes.size()), wide, 8);
        EXPECT_EQ(Hex(std::u16string(wide, n > 0 ? n : 0)), Hex(c.lenient))
            << c.codePage << " " << c.bytes;
        SetLastError(0xdeadbeef);
        // The same input with MB_ERR_INVALID_CHARS must fail outright.
        EXPECT_EQ(MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                      int(c.bytes.size()), wide, 8),
                  0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION))
            << c.codePage << " " << c.bytes;
    }
    struct ToNarrow {
        UINT codePage;
        std::u16string text;
        const char* defaultChar;
        std::string bytes;
        BOOL usedDefault;
    } toNarrow[] = {
        {1252, u"A\u3042", nullptr, "A?", TRUE},
        {1252, u"A\u3042", "*", "A*", TRUE},
        {1252, u"A\u0100", nullptr, "A?", TRUE},  // no best fit
        {932, u"A\u00E9", "\x81\x45", "A\x81\x45", TRUE},
        {932, u"A\uFF71", nullptr, "A\xB1", FALSE},
    };
    for (const ToNarrow& c : toNarrow) {
        char narrow[8] = {};
        // Seeded with 2 so a FALSE expectation is only met if the call writes the flag.
        BOOL used = 2;
        int n = WideCharToMultiByte(c.codePage, 0, c.text.data(), int(c.text.size()), narrow, 8,
                                    c.defaultChar, &used);
        EXPECT_EQ(std::string(narrow, n > 0 ? n : 0), c.bytes) << c.codePage;
        EXPECT_EQ(used, c.usedDefault) << c.codePage;
    }
}

TEST(CodePage, BadArgumentsAreRefused) {
    TestMachine m;
    // Static so the captureless lambdas can reach them and still convert to a plain int (*)()
    // pointer.
    static WCHAR wide[4];
    static char narrow[4];
    static BOOL used;
    struct Case {
        const char* what;
        int (*call)();
        DWORD error;
    } cases[] = {
        {"null input", [] { return MultiByteToWideChar(1252, 0, nullptr, 1, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"empty input", [] { return MultiByteToWideChar(1252, 0, "a", 0, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"length -2", [] { return MultiByteToWideChar(1252, 0, "a", -2, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"no output buffer", [] { return MultiByteToWideChar(1252, 0, "a", 1, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"unknown code page", [] { return MultiByteToWideChar(12345, 0, "a", 1, wide, 4); },
         ERROR_INVALID_PARAMETER},
        {"unknown flag", [] { return MultiByteToWideChar(1252, 0x100, "a", 1, wide, 4); },
         ERROR_INVALID_FLAGS},
        {"flags on UTF-8",
         [] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 4); },
         ERROR_INVALID_FLAGS},
        {"wide null input",
         [] { return WideCharToMultiByte(1252, 0, nullptr, 1, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"wide empty input",
         [] { return WideCharToMultiByte(1252, 0, u"a", 0, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"wide no output",
         [] { return WideCharToMultiByte(1252, 0, u"a", 1, nullptr, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"wide unknown code page",
         [] { return WideCharToMultiByte(437, 0, u"a", 1, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 default char",
         [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {"UTF-8 used default",
         [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, nullptr, &used); },
         ERROR_INVALID_PARAMETER},
        {"wide unknown flag",
         [] { return WideCharToMultiByte(1252, 0x8000, u"a", 1, narrow, 4, nullptr, nullptr); },
         ERROR_INVALID_FLAGS},
    };
    for (const Case& c : cases) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}
