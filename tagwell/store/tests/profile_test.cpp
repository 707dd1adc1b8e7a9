/*
 * Checks the profile read and write helpers against a small values file. The reads return 1 only
 * when the value they get differs from the default, ignoring case for strings, and they warn on
 * every 0. The writes store text and signed numbers and warn when the file cannot be written.
 */
#include "profile.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "store_machine.h"

namespace store_test {
namespace {

class ProfileTest : public ::testing::Test {
protected:
    StoreMachine m;
    std::string file = m.InProfileDirectory("values.ini");
    // Each test gets a fresh machine and this section S.
    void SetUp() override {
        m.WriteText(file, "[S]\r\nten=10\r\nminus=-1\r\nword=Text\r\nerr=eRRoR\r\nlong=abcdefgh\r\n");
    }
};

// "minus" equals its default -1 and gives 0, while the non-numeric "word" reads as 0, differs from
// -1 and gives 1.
TEST_F(ProfileTest, ReadIntSucceedsOnlyWhenTheNumberDiffersFromTheDefault) {
    struct Case {
        const char* key;
        int defaultValue, result, out;
    } cases[] = {
        {"ten", -1, 1, 10}, {"minus", -1, 0, -1}, {"missing", -1, 0, -1},
        {"missing", 7, 0, 7}, {"word", -1, 1, 0}, {"ten", 10, 0, 10},
    };
    int warnings = 0;
    for (const Case& c : cases) {
        // Preset so that each case shows what the call wrote into out.
        int out = 12345;
        EXPECT_EQ(ProfileReadInt("S", c.key, c.defaultValue, file.c_str(), &out), c.result) << c.key;
        EXPECT_EQ(out, c.out) << c.key;
        warnings += c.result == 0;
        EXPECT_EQ(WarningsShown(), warnings) << c.key;
    }
}

// "eRRoR" matches the default "Error" ignoring case and so counts as a failure; a size of 4 cuts
// "abcdefgh" to "abc" and still returns 1.
TEST_F(ProfileTest, ReadStringComparesWithTheDefaultIgnoringCase) {
    struct Case {
        const char* key;
        DWORD size;
        int result;
        const char* text;
    } cases[] = {
        {"word", 64, 1, "Text"},   {"err", 64, 0, "eRRoR"}, {"missing", 64, 0, "Error"},
        {"long", 4, 1, "abc"},     {"long", 9, 1, "abcdefgh"},
    };
    int warnings = 0;
    for (const Case& c : cases) {
        char buffer[80];
        // The '#' fill shows that nothing is written at buffer[size] or beyond.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(ProfileReadString("S", c.key, "Error", buffer, c.size, file.c_str()), c.result)
            << c.key;
        EXPECT_STREQ(buffer, c.text) << c.key;
        EXPECT_EQ(buffer[c.size], '#') << c.key;
        warnings += c.result == 0;
        EXPECT_EQ(WarningsShown(), warnings) << c.key;
    }
}

TEST_F(ProfileTest, WritesStoreTextAndSignedNumbersAndWarnOnFailure) {
    ASSERT_EQ(ProfileWriteInt("S", "n", -42, file.c_str()), 1);
    ASSERT_EQ(ProfileWriteString("S", "t", "hello", file.c_str()), 1);
    // GetPrivateProfileIntA returns a UINT, so -42 is compared as UINT(-42).
    EXPECT_EQ(GetPrivateProfileIntA("S", "n", 0, file.c_str()), UINT(-42));
    int out = 0;
    EXPECT_EQ(ProfileReadInt("S", "n", -1, file.c_str(), &out), 1);
    EXPECT_EQ(out, -42);
    EXPECT_EQ(WarningsShown(), 0);
    // The folder does not exist, so both writes fail and each adds one warning.
    std::string nowhere = "C:\\NOFOLDER\\x.ini";
    EXPECT_EQ(ProfileWriteString("S", "t", "x", nowhere.c_str()), 0);
    EXPECT_EQ(ProfileWriteInt("S", "n", 1, nowhere.c_str()), 0);
    EXPECT_EQ(WarningsShown(), 2);
}

}  // namespace
}  // namespace store_test
