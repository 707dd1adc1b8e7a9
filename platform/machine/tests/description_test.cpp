/*
 * Tests the machine description parser. The default text parses into a Windows 98 machine with one
 * adapter and one primary monitor, and OS names map to the numbers GetVersion reports. Each
 * malformed text in the error table is refused with a message that starts with the file name and
 * line. Comments, defaults and a second monitor are also checked, and the code page follows the
 * language unless one is given.
 */
#include <gtest/gtest.h>

#include "machine/description.h"

using namespace vyx::machine;

TEST(Description, DefaultMachine) {
    DescriptionError error;
    // The name passed here becomes the prefix of every error message, as in "machine.txt:2:
    // unknown os".
    auto d = ParseDescription(DefaultDescriptionText(), "machine.txt", error);
    ASSERT_TRUE(d) << error.message;
    EXPECT_EQ(d->os.version, OsVersion::Win98);
    EXPECT_EQ(d->language, 0x409);
    EXPECT_EQ(d->codePage, 1252u);
    EXPECT_FALSE(d->safeMode);
    EXPECT_EQ(d->screenWidth, 1024);
    EXPECT_EQ(d->screenHeight, 768);
    EXPECT_EQ(d->bitsPerPixel, 32);
    EXPECT_EQ(d->dpi, 96);
    ASSERT_EQ(d->adapters.size(), 1u);
    ASSERT_EQ(d->monitors.size(), 1u);
    EXPECT_TRUE(d->monitors[0].primary);
    EXPECT_EQ(d->monitors[0].device, "\\\\.\\DISPLAY1");
    EXPECT_EQ(d->adapters[0].fields.Get("maker_driver"), "yes");
    EXPECT_FALSE(d->fonts.empty());
}

// Platform 1 marks the 95, 98 and Me family and 2 marks the NT family, the two platform ids the
// Windows version call reports.
TEST(Description, OsVersionsAsGetVersionReportsThem) {
    struct Case {
        const char* name;
        DWORD major, minor, platform;
    } cases[] = {{"95", 4, 0, 1}, {"98", 4, 10, 1}, {"me", 4, 90, 1}, {"NT4", 4, 0, 2},
                 {"2000", 5, 0, 2}};
    for (const Case& c : cases) {
        auto v = ParseOsName(c.name);
        ASSERT_TRUE(v) << c.name;
        const OsInfo& os = OsInfoFor(*v);
        EXPECT_EQ(os.major, c.major) << c.name;
        EXPECT_EQ(os.minor, c.minor) << c.name;
        EXPECT_EQ(os.platformId, c.platform) << c.name;
    }
    // A name outside the table gives an empty result rather than an error.
    EXPECT_FALSE(ParseOsName("XP"));
}

TEST(Description, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;  // start of the message after the file name
    } cases[] = {
        {"os = 98\n", "machine.txt:1: a field outside any section"},
        {"[machine]\nos = 3.1\n", "machine.txt:2: unknown os"},
        {"[machine]\nlanguage = abc\n", "machine.txt:2: 'language' must be a number"},
        {"[machine]\nsafe_mode = maybe\n", "machine.txt:2: 'safe_mode' must be yes or no"},
        {"[machine]\ncolour = red\n", "machine.txt:2: unknown field 'colour'"},
        {"[printer]\n", "machine.txt:1: unknown section [printer]"},
        {"[machine\n", "machine.txt:1: a section name ends with ']'"},
        {"[machine]\nos\n", "machine.txt:2: expected 'field = value'"},
        {"[machine]\nos = 95\nos = 98\n", "machine.txt:3: field 'os' given twice"},
        {"[screen]\nbits_per_pixel = 7\n[adapter 1]\n", "machine.txt:2: bits_per_pixel"},
        {"[machine]\n", "machine.txt:1: the machine needs at least one [adapter N]"},
        {"[adapter 1]\n[monitor 1]\nadapter = 2\nprimary = yes\n", "machine.txt:2: monitor 1 names adapter 2"},
        {"[adapter 1]\n[monitor 1]\nrect = 0 0 9 9\n", "machine.txt:3: exactly one monitor must be primary"},
        {"[adapter 1]\n[adapter 2]\n[monitor 2]\nadapter = 2\n", "machine.txt:3: a monitor that is not primary needs a 'rect'"},
        {"[adapter 1]\n[monitor 1]\nprimary = yes\nrect = 0 0 -5 9\n", "machine.txt:4: 'rect' must be"},
    };
    // rfind(expected, 0) == 0 holds only when the message begins with the expected text, so the
    // detail after it may vary, as in the bits_per_pixel row, which is matched only up to the
    // field name.
    for (const Case& c : cases) {
        DescriptionError error;
        EXPECT_FALSE(ParseDescription(c.text, "machine.txt", error)) << c.text;
        EXPECT_EQ(error.message.rfind(c.expected, 0), 0u) << c.text << " gave: " << error.message;
    }
}

// A '#' starts a comment even after a value, so "Me   # millennium" still reads as Me. Monitor 1
// needs no rect because it is primary. Monitor 2 gets its device from adapter 2, and its work area
// starts at the rect's left, 1024.
TEST(Description, TwoMonitorsWithCommentsAndDefaults) {
    const char* text =
        "# two heads\n[machine]\nos = Me   # millennium\n[adapter 1]\n[adapter 2]\n"
        "device = \\\\.\\DISPLAY2\n[monitor 1]\nadapter = 1\nprimary = yes\n"
        "[monitor 2]\nadapter = 2\nrect = 1024 0 2048 768\n";
    DescriptionError error;
    auto d = ParseDescription(text, "m.txt", error);
    ASSERT_TRUE(d) << error.message;
    EXPECT_EQ(d->os.version, OsVersion::WinMe);
    ASSERT_EQ(d->monitors.size(), 2u);
    EXPECT_EQ(d->monitors[1].device, "\\\\.\\DISPLAY2");
    EXPECT_EQ(d->monitors[1].work.left, 1024);
    EXPECT_EQ(d->PrimaryMonitor()->index, 1);
    // A lower-case device name still finds the adapter, so adapter names are matched without case.
    EXPECT_NE(d->FindAdapter("\\\\.\\display2"), nullptr);
}

TEST(Description, CodePageFollowsTheLanguageUnlessGiven) {
    struct Case {
        const char* language;
        const char* codePageLine;  // empty: none given
        UINT codePage;
    } cases[] = {
        {"0x411", "", 932},  {"0x404", "", 950},  {"0x804", "", 936},   {"0x412", "", 949},
        {"0x419", "", 1251}, {"0x41e", "", 874},  {"0x816", "", 1252},  {"0x415", "", 1250},
        {"0x411", "codepage = 1252\n", 1252},     // given: kept, even when unusual
    };
    for (const Case& c : cases) {
        std::string text(DefaultDescriptionText());
        auto at = text.find("codepage = 1252");
        ASSERT_NE(at, std::string::npos);
        // Replaces the whole "codepage = 1252" line, newline included, with the case's line; an
        // empty line removes it, leaving the language to choose.
        text.replace(at, text.find('\n', at) + 1 - at, c.codePageLine);
        at = text.find("language = 0x409");
        ASSERT_NE(at, std::string::npos);
        // 16 is the length of "language = 0x409": 11 characters of "language = " plus 5 of
        // "0x409".
        text.replace(at, 16, std::string("language = ") + c.language);
        DescriptionError error;
        auto d = ParseDescription(text, "machine.txt", error);
        ASSERT_TRUE(d) << error.message;
        EXPECT_EQ(d->codePage, c.codePage) << c.language;
    }
}
