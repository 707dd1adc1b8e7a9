#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "merge.h"
#include "merge_machine.h"
#include "paths.h"
#include "settingtree.h"
#include "taglist.h"

namespace merge_test {
namespace {

using store_test::StoreMachine;
using store_test::WarningsShown;

using Items = std::vector<std::pair<int, std::string>>;  // identifier, value of leaves

void Flatten(const SettingNode* node, Items& items) {
    for (; node; node = node->nextSibling) {
        if (!node->firstChild) items.emplace_back(node->identifier, SettingNode::Text(node->value));
        Flatten(node->firstChild, items);
    }
}

// The leaves of one component's tree as a setting file stores it.
Items StoredItems(const std::string& file, const char* section) {
    SettingNode* first = new SettingNode;
    ReadSettingTree(first, 1, 1, "0", section, file.c_str());
    Items items;
    Flatten(first, items);
    FreeSettingTree(first);
    return items;
}

void SetRegistryText(const std::string& path, const char* name, const char* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   DWORD(std::strlen(value) + 1));
    RegCloseKey(key);
}

// The shipped games merged at version 1.0, one of them removed, and a
// normal tag holding a copy of the first game's settings.
class UpgradeTest : public ::testing::Test {
protected:
    UpgradeTest() : m(MergeDescription(true)) {
        EXPECT_EQ(Merge(), 1);
        profile = ProfileFilePath();
        CopyFileA(m.InProfileDirectory("vyxsm001.gam").c_str(),
                  m.InProfileDirectory("vyxsm000.nor").c_str(), FALSE);
        WritePrivateProfileStringA("NormalSetting", "SettingNum", "1", profile.c_str());
        WritePrivateProfileStringA("NormalSetting", "Tag0", "Evening", profile.c_str());
        WritePrivateProfileStringA("NormalSetting", "Set0", "vyxsm000.nor", profile.c_str());
        WritePrivateProfileStringA("NormalSetting", "Remove0", "0", profile.c_str());
        WritePrivateProfileStringA("GameSetting", "Remove5", "1", profile.c_str());
        WritePrivateProfileStringA("Display", "011V", "1152x864",
                                   m.InProfileDirectory("vyxsm000.gam").c_str());
        for (int slot = 0;; ++slot) {
            std::string set = Key(profile, "GameSetting", "Set" + std::to_string(slot));
            if (set.empty()) break;
            files.push_back(m.InProfileDirectory(set));
        }
        files.push_back(m.InProfileDirectory("vyxsm000.nor"));
    }

    StoreMachine m;
    std::string profile;
    std::vector<std::string> files;
};

TEST_F(UpgradeTest, ChangedComponentKeepsSharedValuesAddsNewItemsAndDropsOldOnes) {
    std::vector<Items> before;
    std::vector<std::vector<std::string>> otherSections;
    for (const std::string& file : files) {
        before.push_back(StoredItems(file, "Display"));
        otherSections.push_back(m.SectionLines(file, "3D"));
    }
    SetRegistryText("Software\\Vyx\\Components\\Display\\DISPLAY1", "Panning", "1");
    SetComponentVersion("Display", 0x00020000);

    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(WarningsShown(), 0);
    EXPECT_EQ(Key(profile, "Head", "Disp_Ver"), "2.0");
    EXPECT_EQ(Key(profile, "Head", "3D_Ver"), "1.0");
    for (size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(files[f]);
        ASSERT_EQ(before[f].size(), 4u);
        ASSERT_EQ(before[f][3].first, 104);  // font size, gone from layout two
        Items expected(before[f].begin(), before[f].begin() + 3);
        expected.emplace_back(105, "1");
        EXPECT_EQ(StoredItems(files[f], "Display"), expected);
        EXPECT_EQ(m.SectionLines(files[f], "3D"), otherSections[f]);
    }
    EXPECT_EQ(StoredItems(files[0], "Display")[0].second, "1152x864");

    std::string profileText = m.ReadText(profile);
    std::string fileText = m.ReadText(files[0]);
    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(m.ReadText(profile), profileText);
    EXPECT_EQ(m.ReadText(files[0]), fileText);
}

TEST_F(UpgradeTest, ComponentWithoutItsTreeIsLeftAlone) {
    SetRegistryText("Software\\Vyx\\Components\\Display", "MissingExports", "GetCurTree");
    SetComponentVersion("Display", 0x00020000);
    SetComponentVersion("3D", 0x00020000);
    std::vector<std::string> display = m.SectionLines(files[0], "Display");

    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(Key(profile, "Head", "Disp_Ver"), "1.0");
    EXPECT_EQ(Key(profile, "Head", "3D_Ver"), "2.0");
    EXPECT_EQ(m.SectionLines(files[0], "Display"), display);
    Items threeD = StoredItems(files[0], "3D");
    ASSERT_EQ(threeD.size(), 6u);
    EXPECT_EQ(threeD[2].first, 214);  // mipmap detail level replaced vertical sync
}

TEST_F(UpgradeTest, NoStoredSettingFileLeavesTheVersionsAsRecorded) {
    // Slot 5 back in the list, or the merge would bring its game back.
    WritePrivateProfileStringA("GameSetting", "Remove5", "0", profile.c_str());
    for (const std::string& file : files) DeleteFileA(file.c_str());
    SetComponentVersion("Display", 0x00020000);
    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(Key(profile, "Head", "Disp_Ver"), "1.0");
    EXPECT_EQ(GetFileAttributesA(files[0].c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace merge_test
