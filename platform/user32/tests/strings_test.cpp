#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

DescriptionBuilder Language(const char* language, const char* codePage) {
    return DescriptionBuilder().Set("machine", "language", language).Set("machine", "codepage",
                                                                          codePage);
}

}  // namespace

TEST(LoadString, DeliversTheMachineLanguageInItsCodePage) {
    struct Case {
        const char* language;
        const char* codePage;
        UINT id;
        const char* expected;
    } cases[] = {
        {"0x409", "1252", 2, "Cancel"},
        {"0x407", "1252", 206, "Gr\xf6\xdf" "e %1"},              // cp1252
        {"0x411", "932", 2, "\x83L\x83\x83\x83\x93\x83Z\x83\x8b"},  // Shift-JIS
        {"0x411", "932", 1, "\x97\xb9\x89\xf0"},
        {"0xc07", "1252", 2, "Abbrechen"},     // another German: same primary language
        {"0x40c", "1252", 200, "Input tag name :"},  // no French table: English
        {"0xc07", "1252", 40, "Neutral"},      // the neutral sublanguage before another
        {"0x1007", "1252", 56, "Deutschland"},  // the default sublanguage before another
        // A block that exists only in English is taken whole.
        {"0x411", "932", 17, "Only in English"},
    };
    for (const Case& c : cases) {
        TestMachine m(Language(c.language, c.codePage));
        char buffer[64];
        std::memset(buffer, 0x5a, sizeof buffer);
        SetLastError(0xdeadbeef);
        int n = LoadStringA(GetModuleHandleA(nullptr), c.id, buffer, sizeof buffer);
        EXPECT_EQ(n, int(std::strlen(c.expected))) << c.language << " " << c.id;
        EXPECT_STREQ(buffer, c.expected) << c.language << " " << c.id;
    }
}

TEST(LoadString, BufferRules) {
    struct Case {
        const char* language;
        UINT id;
        int size;
        int expected;
        const char* text;  // what the buffer holds afterwards
    } cases[] = {
        {"0x409", 2, 7, 6, "Cancel"},  // exact fit
        {"0x409", 2, 6, 5, "Cance"},   // one too small: truncated, terminated
        {"0x409", 2, 1, 0, ""},
        {"0x411", 2, 4, 2, "\x83L"},   // room for 3 bytes: a double-byte character is not split
        {"0x409", 3, 16, 0, ""},       // no such string in an existing block
        {"0x409", 5000, 16, 0, ""},    // no such block
    };
    for (const Case& c : cases) {
        TestMachine m(Language(c.language, std::string(c.language) == "0x411" ? "932" : "1252"));
        char buffer[20];
        std::memset(buffer, 0x5a, sizeof buffer);
        int n = LoadStringA(nullptr, c.id, buffer, c.size);
        EXPECT_EQ(n, c.expected) << c.id << " size " << c.size;
        EXPECT_STREQ(buffer, c.text) << c.id << " size " << c.size;
        EXPECT_EQ(buffer[c.size], 0x5a) << "wrote past the buffer, size " << c.size;
    }
    TestMachine m;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadStringA(nullptr, 2, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(LoadStringA(nullptr, 2, nullptr, 10), 0);
}
