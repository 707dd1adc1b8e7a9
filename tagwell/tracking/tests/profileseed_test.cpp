/*
 * Tests SeedFreshProfile once InitStatusPaths has fixed the profile path. A missing profile gets
 * the seed: empty game and normal lists and every component version 1.0. A profile that has the
 * game count is left byte for byte. A profile without the game count, whether it is text, UTF-16
 * or garbage, is copied to "<profile>.old", reported in one store notice and recorded as damaged.
 * Afterwards the game count reads 0.
 */
#include "profileseed.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/paths.h"
#include "paths.h"
#include "profile.h"
#include "testing/host_files.h"
#include "testing/test_machine.h"

namespace {

std::string FileText(const std::string& windowsPath) {
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(windowsPath, resolved);
    // Reads the raw bytes from the host file, so CRLFs and any bytes that are not text are
    // compared exactly.
    return vyx::testing::ReadHostFile(resolved.host);
}

TEST(ProfileSeedTest, FreshProfileGetsTheSeedAndAnExistingOneIsLeftAlone) {
    vyx::testing::TestMachine machine;
    ASSERT_EQ(InitStatusPaths(""), 1);
    ASSERT_EQ(SeedFreshProfile(), 1);
    EXPECT_EQ(FileText(ProfileFilePath()),
              "[GameSetting]\r\nSettingNum=0\r\n[NormalSetting]\r\nSettingNum=0\r\n[Head]\r\n"
              "Disp_Ver=1.0\r\n3D_Ver=1.0\r\nGamma_Ver=1.0\r\nVideo_Ver=1.0\r\n");
    // These edits make the profile differ from the seed, so an unchanged file after the second
    // call shows that nothing was overwritten.
    WritePrivateProfileStringA("GameSetting", "SettingNum", "3", ProfileFilePath().c_str());
    WritePrivateProfileStringA("Head", "Disp_Ver", "2.1", ProfileFilePath().c_str());
    std::string before = FileText(ProfileFilePath());
    ASSERT_EQ(SeedFreshProfile(), 1);
    EXPECT_EQ(FileText(ProfileFilePath()), before);
}

// A profile without the game list's count is damaged: it is copied aside
// before the seed, and the seed adds only what is missing.
TEST(ProfileSeedTest, DamagedProfileIsKeptAsideAndOnlyMissingKeysAreWritten) {
    // For a text profile the missing sections are added after the existing content. For the UTF-16
    // and garbage cases the whole text is not checked, which an empty "after" marks.
    struct Case {
        const char* name;
        std::string text;
        std::string after;
    } cases[] = {
        {"normal list only", "[NormalSetting]\r\nSettingNum=1\r\nTag0=Work\r\n",
         "[NormalSetting]\r\nSettingNum=1\r\nTag0=Work\r\n[GameSetting]\r\nSettingNum=0\r\n"
         "[Head]\r\nDisp_Ver=1.0\r\n3D_Ver=1.0\r\nGamma_Ver=1.0\r\nVideo_Ver=1.0\r\n"},
        {"UTF-16", std::string("\xff\xfe[\0G\0]\0\r\0\n\0", 12), ""},
        {"garbage", "\x01\x02 not a profile \x7f", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, so no .old file, notice or damaged entry carries over.
        vyx::testing::TestMachine machine;
        ASSERT_EQ(InitStatusPaths(""), 1);
        vyx::machine::ResolvedPath resolved;
        vyx::machine::ResolvePath(ProfileFilePath(), resolved);
        // Written in binary so the embedded nulls and CR bytes reach the file unchanged.
        std::ofstream(resolved.host, std::ios::binary) << c.text;
        ASSERT_EQ(SeedFreshProfile(), 1);
        EXPECT_EQ(FileText(ProfileFilePath() + ".old"), c.text);
        // The default of -1 tells a missing count apart from the expected 0.
        EXPECT_EQ(int(GetPrivateProfileIntA("GameSetting", "SettingNum", -1,
                                            ProfileFilePath().c_str())),
                  0);
        if (!c.after.empty()) {
            EXPECT_EQ(FileText(ProfileFilePath()), c.after);
        }
        std::vector<std::string> notices = TakeStoreNotices();
        ASSERT_EQ(notices.size(), 1u);
        // The single notice must name the .old copy.
        EXPECT_NE(notices[0].find(ProfileFilePath() + ".old"), std::string::npos);
        EXPECT_EQ(DamagedFilesNamed().back(), ProfileFilePath());
    }
}

}  // namespace
