/*
 * Checks string helpers against tables: lstrcmpiA and lstrcmpA ordering, comparison of double-byte
 * characters under code page 932, lstrlenA on null and MulDiv rounding and overflow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

// Each row's expected results are exactly -1, 0 or 1, and the loop also swaps the arguments and
// expects the negation. A null pointer sorts before any string and equals another null.
TEST(Strings, ComparisonIgnoresCaseFirstAndSortsLettersAfterSymbols) {
    TestMachine m;
    struct Case {
        const char* a;
        const char* b;
        int ignoringCase;  // lstrcmpiA
        int withCase;      // lstrcmpA
    } cases[] = {
        {"VyxSmgr.INI", "vyxsmgr.ini", 0, 1},
        {"abc", "abc", 0, 0},
        {"a", "B", -1, -1},    // byte order would put "B" first
        {"a", "A", 0, -1},     // lower case first when nothing else differs
        {"Ab", "aC", -1, -1},  // a letter difference outweighs case
        {"~", "a", -1, -1},    // symbols before letters
        {"_", "A", -1, -1},
        {"9", "a", -1, -1},  // digits before letters
        {"!", "0", -1, -1},  // symbols before digits
        {"", "a", -1, -1},
        {"ab", "a", 1, 1},
        {"caf\xE9", "cafe", 1, 1},
        {nullptr, "a", -1, -1},
        {nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so a null a is printed as "(null)".
        const char* a = c.a ? c.a : "(null)";
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.ignoringCase) << a << " / " << c.b;
        EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.ignoringCase) << c.b << " / " << a;
        EXPECT_EQ(lstrcmpA(c.a, c.b), c.withCase) << a << " / " << c.b;
        EXPECT_EQ(lstrcmpA(c.b, c.a), -c.withCase) << c.b << " / " << a;
    }
}

TEST(Strings, DoubleByteCharactersCompareWhole) {
    TestMachine m(
        DescriptionBuilder().Set("machine", "language", "0x411").Set("machine", "codepage", "932"));
    // The two strings differ only in the case of the single-byte letter after the same two-byte
    // character, so they compare equal.
    EXPECT_EQ(lstrcmpiA("\x82\x60X", "\x82\x60x"), 0);
    // Trail bytes 'A' and 'a' are not letters here.
    EXPECT_NE(lstrcmpiA("\x82\x41", "\x82\x61"), 0);
    EXPECT_EQ(lstrcmpiA("z", "\x82\x41"), -1);  // single-byte characters first
}

TEST(Strings, LengthOfNullIsZero) {
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA("vyx"), 3);
}

// Rounding is half away from zero whatever operand is negative: 16*120/72 is 26.67, giving 27;
// 5*1/2 is 2.5, giving 3; -5*1/2 gives -3. The product is kept wider than 32 bits, so
// INT_MAX*INT_MAX/INT_MAX gives INT_MAX, while a result outside int or a zero denominator gives
// -1.
TEST(Strings, MulDivRoundsHalfAwayFromZeroAndReportsOverflow) {
    // clang-format off
    struct Case {
        int number, numerator, denominator, result;
    } cases[] = {
        {15, 96, 72, 20},
        {16, 120, 72, 27},                     // 26.67
        {5, 1, 2, 3},                          // 2.5
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {5, 1, -2, -3},
        {-5, -1, -2, -3},
        {-5, 1, -2, 3},
        {7, 1, 3, 2},                          // 2.33
        {0, 5, -3, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 62 bits
        {INT_MAX, 2, 1, -1},
        {INT_MIN + 1, 2, 1, -1},
        {1, 1, 0, -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}
