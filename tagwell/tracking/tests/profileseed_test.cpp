#include "profileseed.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "machine/paths.h"
#include "paths.h"
#include "testing/test_machine.h"

namespace {

std::string FileText(const std::string& windowsPath) {
    vyx::machine::ResolvedPath resolved;
    vyx::machine::ResolvePath(windowsPath, resolved);
    std::ifstream in(resolved.host, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProfileSeedTest, FreshProfileGetsTheSeedAndAnExistingOneIsLeftAlone) {
    vyx::testing::TestMachine machine;
    ASSERT_EQ(InitStatusPaths(""), 1);
    ASSERT_EQ(SeedFreshProfile(), 1);
    EXPECT_EQ(FileText(ProfileFilePath()),
              "[GameSetting]\r\nSettingNum=0\r\n[NormalSetting]\r\nSettingNum=0\r\n[Head]\r\n"
              "Disp_Ver=1.0\r\n3D_Ver=1.0\r\nGamma_Ver=1.0\r\nVideo_Ver=1.0\r\n");
    WritePrivateProfileStringA("GameSetting", "SettingNum", "3", ProfileFilePath().c_str());
    WritePrivateProfileStringA("Head", "Disp_Ver", "2.1", ProfileFilePath().c_str());
    std::string before = FileText(ProfileFilePath());
    ASSERT_EQ(SeedFreshProfile(), 1);
    EXPECT_EQ(FileText(ProfileFilePath()), before);
}

}  // namespace
