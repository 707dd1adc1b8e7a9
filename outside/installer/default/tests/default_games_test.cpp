// The installation's part of the merge, on a machine where the installer's
// folder C:\SETUP holds the shipped default list beside it.
#include "default_games.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "paths.h"
#include "profileseed.h"
#include "testing/test_machine.h"

namespace {

constexpr const char* kInstallDir = "C:\\Program Files\\Vyx";

vyx::testing::DescriptionBuilder InstallerMachine() {
    vyx::testing::DescriptionBuilder d;
    for (const char* module : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll", "tagwell.dll"})
        d.Install(std::string(kInstallDir) + "\\utility\\" + module, module);
    for (const auto& entry :
         std::filesystem::directory_iterator(vyx::testing::BuiltBinaryDir() / "default")) {
        std::string name = entry.path().filename().string();
        d.Install("C:\\SETUP\\default\\" + name, "default/" + name);
    }
    return d;
}

// Reads from the user's profile file; -1 stands for a missing key, which can never equal a shipped
// count above zero.
int ProfileInt(const char* section, const char* key) {
    return int(GetPrivateProfileIntA(section, key, -1, ProfileFilePath().c_str()));
}

TEST(DefaultGamesTest, InstalledListIsMergedThroughTagwell) {
    vyx::testing::TestMachine machine(InstallerMachine());
    // Status paths must be set before the profile is seeded, and the profile starts fresh so that
    // the merge alone decides its SettingNum.
    ASSERT_EQ(InitStatusPaths(""), 1);
    ASSERT_EQ(SeedFreshProfile(), 1);

    std::string failed;
    ASSERT_TRUE(CopyDefaultGames("C:\\SETUP", kInstallDir, &failed)) << failed;
    std::string list = std::string(kInstallDir) + "\\Utility\\default\\vyxsmgr.ini";
    // The count is read from the copied list, not from C:\SETUP, so the copy itself is checked as
    // well.
    int shipped = int(GetPrivateProfileIntA("GameSetting", "SettingNum", -1, list.c_str()));
    ASSERT_GT(shipped, 0);
    std::string tagwell = std::string(kInstallDir) + "\\utility\\tagwell.dll";
    ASSERT_TRUE(RunMergeGameList(tagwell, kInstallDir, ChipIdentifier()));
    EXPECT_EQ(ProfileInt("GameSetting", "SettingNum"), shipped);
    // A second merge must leave the count unchanged, so merging the same list again adds no
    // entries.
    ASSERT_TRUE(RunMergeGameList(tagwell, kInstallDir, ChipIdentifier()));
    EXPECT_EQ(ProfileInt("GameSetting", "SettingNum"), shipped);
}

TEST(DefaultGamesTest, MissingPiecesAreReported) {
    vyx::testing::TestMachine machine(InstallerMachine());
    ASSERT_EQ(InitStatusPaths(""), 1);
    std::string failed;
    EXPECT_FALSE(CopyDefaultGames("C:\\NOWHERE", kInstallDir, &failed));
    // When the source folder is absent, the folder itself is reported, not a file inside it.
    EXPECT_EQ(failed, "C:\\NOWHERE\\default");
    EXPECT_FALSE(RunMergeGameList("C:\\NOWHERE\\tagwell.dll", kInstallDir, ChipIdentifier()));
}

}  // namespace
