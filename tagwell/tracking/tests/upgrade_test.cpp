#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "components.h"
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

// Takes lines out of one section of a profile-format file: the whole section
// when key is empty, else the line of that key.
void DropLines(const StoreMachine& m, const std::string& file, const std::string& section,
               const std::string& key) {
    std::istringstream in(m.ReadText(file));
    std::string text, line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') inside = line == "[" + section + "]";
        bool drop = inside && (key.empty() || line.rfind(key + "=", 0) == 0);
        if (!drop) text += line + "\r\n";
    }
    m.WriteText(file, text);
}

// The leaves of the Display module's tree as it reports the adapter now.
Items CurrentDisplayItems() {
    HMODULE module = LoadLibraryA((std::string(kInstallDir) + "\\utility\\vyxudisp.dll").c_str());
    auto getCurTree = ComponentExport<ComponentGetCurTree>(module, 0, "GetCurTree");
    Items items;
    if (getCurTree) {
        SettingNode* holder = new SettingNode;
        getCurTree(holder);
        SettingNode* tree = TakeHolderTree(holder);
        Flatten(tree, items);
        FreeSettingTree(tree);
    }
    FreeLibrary(module);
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

// Files captured at different times: the first (the one a layout sample was
// once taken from) without a Display section, captured while that module was
// missing; the third without one item. Each file keeps its own values, an
// item a file lacks takes the module's current value, and the file without
// the section stays without it.
TEST_F(UpgradeTest, EachFileKeepsItsOwnValuesWhateverLayoutTheOthersHold) {
    ASSERT_GE(files.size(), 3u);
    DropLines(m, files[0], "Display", "");
    const char* second[] = {"640x480", "8", "60"};
    const char* third[] = {"1280x1024", "", "75"};
    for (int item = 0; item < 3; ++item) {
        std::string key = "0" + std::to_string(item + 1) + "1V";
        WritePrivateProfileStringA("Display", key.c_str(), second[item], files[1].c_str());
        WritePrivateProfileStringA("Display", key.c_str(), third[item], files[2].c_str());
    }
    DropLines(m, files[2], "Display", "021V");
    SetRegistryText("Software\\Vyx\\Components\\Display\\DISPLAY1", "Panning", "1");
    SetComponentVersion("Display", 0x00020000);
    Items current = CurrentDisplayItems();
    ASSERT_EQ(current.size(), 4u);
    ASSERT_NE(current[1].second, "8");

    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(WarningsShown(), 0);
    EXPECT_EQ(Key(profile, "Head", "Disp_Ver"), "2.0");
    EXPECT_TRUE(m.SectionLines(files[0], "Display").empty());
    EXPECT_EQ(StoredItems(files[1], "Display"),
              (Items{{101, "640x480"}, {102, "8"}, {103, "60"}, {105, "1"}}));
    EXPECT_EQ(StoredItems(files[2], "Display"),
              (Items{{101, "1280x1024"}, {102, current[1].second}, {103, "75"}, {105, "1"}}));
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
