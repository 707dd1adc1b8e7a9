/*
 * Tests IsTextUnicode on byte strings built from UTF-16 text by Bytes or written as raw literals.
 * The first test asks the three tests in kSystemTests and checks the verdict, which tests passed
 * and that the last error is left alone. The second asks other combinations and checks that the
 * output mask reports only tests that were asked.
 */
#include <gtest/gtest.h>

#include <string>

#include "testing/test_machine.h"
#include "win32.h"

namespace {

// The tests asked for every row of the first table.
constexpr int kSystemTests =
    IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_REVERSE_ASCII16 | IS_TEXT_UNICODE_STATISTICS;

// Writes each UTF-16 unit low byte first and appends a two-byte terminator, so u"Vyx" becomes 8
// bytes.
std::string Bytes(const std::u16string& s) {  // little-endian, terminator included
    std::string out;
    for (char16_t c : s) out += {char(c & 0xFF), char(c >> 8)};
    return out + std::string(2, '\0');
}

}  // namespace

// What registry values and driver replies hold: UTF-16 text, ANSI text and
// binary data of every length, tested as the suite tests them.
TEST(TextUnicode, TellsUtf16FromAnsiTextAndData) {
    using std::string_literals::operator""s;
    // Literals ending in s are std::string, which keep embedded NUL bytes a plain char literal
    // would cut off. The rows show a lone "A\0" passes only ASCII16 yet counts as UTF-16, while
    // odd lengths, zeros and byte-swapped text do not.
    struct Case {
        const char* what;
        std::string bytes;
        BOOL unicode;
        int passed;
    } cases[] = {
        {"UTF-16 ASCII", Bytes(u"Vyx"), TRUE, IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_STATISTICS},
        {"UTF-16 ASCII without terminator", "V\0y\0x\0"s, TRUE,
         IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_STATISTICS},
        {"UTF-16 Cyrillic", Bytes(u"\u041F\u0440\u0438"), TRUE, IS_TEXT_UNICODE_STATISTICS},
        {"UTF-16 Japanese", Bytes(u"\u65E5\u672C\u8A9E"), TRUE, IS_TEXT_UNICODE_STATISTICS},
        {"UTF-16 accented letter", Bytes(u"\u00E9"), TRUE, IS_TEXT_UNICODE_STATISTICS},
        {"UTF-16 one character", "A\0"s, TRUE, IS_TEXT_UNICODE_ASCII16},
        {"big-endian UTF-16", "\0V\0y\0x\0\0"s, FALSE, IS_TEXT_UNICODE_REVERSE_ASCII16},
        {"ANSI, even length", "Vyx\0"s, FALSE, 0},
        {"ANSI, odd length", "1024\0"s, FALSE, 0},
        {"ANSI word", "Display\0"s, FALSE, 0},
        {"ANSI Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", FALSE, 0},
        {"ANSI Japanese", "\x93\xFA\x96\x7B\x8C\xEA", FALSE, 0},
        {"two ANSI letters", "AB", FALSE, 0},
        {"one byte", "A", FALSE, 0},
        {"zeros", "\0\0\0\0"s, FALSE, 0},
        {"a DWORD", "\x01\x04\0\0"s, FALSE, 0},
    };
    for (const Case& c : cases) {
        int tests = kSystemTests;
        SetLastError(0xdeadbeef);
        // The length is the byte count, terminator included.
        EXPECT_EQ(IsTextUnicode(c.bytes.data(), int(c.bytes.size()), &tests), c.unicode) << c.what;
        EXPECT_EQ(tests, c.passed) << c.what;
        EXPECT_EQ(GetLastError(), 0xdeadbeefu) << c.what;
    }
}

TEST(TextUnicode, ResultMaskReportsOnlyTheTestsAsked) {
    using std::string_literals::operator""s;
    std::string vyx = Bytes(u"Vyx");
    struct Case {
        const char* what;
        std::string bytes;
        int tests;
        BOOL unicode;
        int passed;
    } cases[] = {
        {"statistics alone", vyx, IS_TEXT_UNICODE_STATISTICS, TRUE, IS_TEXT_UNICODE_STATISTICS},
        {"reverse tests only", vyx, IS_TEXT_UNICODE_REVERSE_MASK, FALSE, 0},
        {"reverse statistics", "\0V\0y\0x\0\0"s, IS_TEXT_UNICODE_REVERSE_STATISTICS, FALSE,
         IS_TEXT_UNICODE_REVERSE_STATISTICS},
        {"odd length asked", "1024\0"s, IS_TEXT_UNICODE_ODD_LENGTH | kSystemTests, FALSE,
         IS_TEXT_UNICODE_ODD_LENGTH},
        {"signature",
         "\xFF\xFE"
         "A\0"s,
         IS_TEXT_UNICODE_SIGNATURE, TRUE, IS_TEXT_UNICODE_SIGNATURE},
        {"null bytes do not make it Unicode", "A\0\0B"s, IS_TEXT_UNICODE_NULL_BYTES, FALSE,
         IS_TEXT_UNICODE_NULL_BYTES},
    };
    for (const Case& c : cases) {
        int tests = c.tests;
        EXPECT_EQ(IsTextUnicode(c.bytes.data(), int(c.bytes.size()), &tests), c.unicode) << c.what;
        EXPECT_EQ(tests, c.passed) << c.what;
    }
    // A null mask runs every test: the UTF-16 bytes pass, three ANSI bytes fail and a length of 0
    // never counts as Unicode.
    EXPECT_TRUE(IsTextUnicode(vyx.data(), int(vyx.size()), nullptr));  // every test
    EXPECT_FALSE(IsTextUnicode("Vyx", 3, nullptr));
    EXPECT_FALSE(IsTextUnicode(vyx.data(), 0, nullptr));
}
