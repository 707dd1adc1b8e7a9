/*
 * Checks how MergeDefaultGameList appends the shipped default game list to the user's profile
 * list. It is called directly and through tagwell.dll's export. Each test builds a store machine,
 * writes the profile and default files as text, and runs the merge. It then reads keys, TagList
 * entries, copied setting files and the count of warnings shown. The cases are a fresh profile, a
 * second identical merge, which entries get appended, unsafe setting names, missing lists, a
 * failure part-way and unusable arguments.
 */
#include "merge.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "merge_machine.h"
#include "paths.h"
#include "taglist.h"

namespace merge_test {
namespace {

using store_test::StoreMachine;
using store_test::WarningsShown;

// Slot numbers are zero-padded to three digits: 5 gives vyxsm005.gam and 120 gives vyxsm120.gam.
std::string OwnSettingFile(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "vyxsm%03d.gam", slot);
    return name;
}

TEST(MergeGameListTest, ShippedListFillsAFreshProfileAndASecondCallChangesNothing) {
    StoreMachine m(MergeDescription(true));
    // The trailing backslash is there so that the next check shows the merge removed it from the
    // caller's buffer.
    std::string installDir = std::string(kInstallDir) + "\\";
    ASSERT_EQ(MergeDefaultGameList(installDir.data(), kChip), 1);
    EXPECT_STREQ(installDir.c_str(), kInstallDir);
    EXPECT_EQ(ProfileFilePath(), "C:\\WINDOWS\\VYXSM100\\vyxsmgr.ini");
    EXPECT_EQ(WarningsShown(), 0);

    const std::string profile = ProfileFilePath();
    // The shipped list must hold at least 24 games for this test to mean anything.
    int shipped = std::stoi(Key(kDefaultList, "GameSetting", "SettingNum"));
    ASSERT_GE(shipped, 24);
    EXPECT_EQ(Key(profile, "GameSetting", "SettingNum"), std::to_string(shipped));
    TagList list;
    ASSERT_EQ(list.GameTags().size(), size_t(shipped));
    // In a fresh profile each tag keeps the shipped slot number, so slot i is compared with the
    // shipped Exe, Tag and Set keys of slot i.
    for (const GameTag& tag : list.GameTags()) {
        std::string i = std::to_string(tag.slot);
        EXPECT_EQ(tag.exe, Key(kDefaultList, "GameSetting", "Exe" + i));
        EXPECT_EQ(tag.name, Key(kDefaultList, "GameSetting", "Tag" + i));
        ASSERT_EQ(tag.settingFile, OwnSettingFile(tag.slot));
        std::string shippedFile = std::string(kInstallDir) + "\\Utility\\default\\" +
                                  Key(kDefaultList, "GameSetting", "Set" + i);
        EXPECT_EQ(m.ReadText(m.InProfileDirectory(tag.settingFile)), m.ReadText(shippedFile));
    }

    std::string before = m.ReadText(profile);
    std::string firstFile = m.ReadText(m.InProfileDirectory(OwnSettingFile(0)));
    // A second merge leaves both the profile and slot 0's setting file byte for byte the same.
    ASSERT_EQ(Merge(), 1);
    EXPECT_EQ(m.ReadText(profile), before);
    EXPECT_EQ(m.ReadText(m.InProfileDirectory(OwnSettingFile(0))), firstFile);
    EXPECT_EQ(WarningsShown(), 0);
}

struct AppendCase {
    const char* what;
    std::vector<GameSlot> user;
    std::vector<std::string> defaults;
    std::vector<std::string> appended;  // executables of the new slots, in order
};

TEST(MergeGameListTest, AppendsOnlyWhatTheUserListLacks) {
    // The two executables built from this share their first 30 characters and differ only after
    // them.
    const std::string a30 = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
    // The cases show that names are compared regardless of case, that a slot marked Remove=1 does
    // not make its executable present, that only 30 characters are compared, and that duplicates
    // in the default list are each appended.
    const AppendCase cases[] = {
        {"present in other case", {{"a.exe"}}, {"A.EXE", "B.EXE"}, {"B.EXE"}},
        {"removed slot does not count", {{"b.exe", 1}, {"a.exe"}}, {"a.exe", "b.exe"}, {"b.exe"}},
        {"compared on 30 characters", {{a30 + "one.exe"}}, {a30 + "two.exe", "c.exe"}, {"c.exe"}},
        {"duplicates in the default list", {}, {"d.exe", "d.exe"}, {"d.exe", "d.exe"}},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.what);
        StoreMachine m(MergeDescription(false));
        m.WriteText(ProfileFilePath(), ProfileText(c.user));
        std::vector<GameSlot> defaults;
        for (const std::string& exe : c.defaults) defaults.push_back({exe, 0, "shipped.gam"});
        WriteDefaultFile(m, "vyxsmgr.ini", GameListText(defaults));
        WriteDefaultFile(m, "shipped.gam", "[Display]\r\n000V=1.0\r\n");

        ASSERT_EQ(Merge(), 1);
        const std::string profile = ProfileFilePath();
        // New slots follow the user's slots. In the second case the user has 2 slots, so b.exe
        // goes to slot 2 with Set2=vyxsm002.gam.
        size_t m0 = c.user.size();
        EXPECT_EQ(Key(profile, "GameSetting", "SettingNum"),
                  std::to_string(m0 + c.appended.size()));
        for (size_t i = 0; i < c.appended.size(); ++i) {
            std::string k = std::to_string(m0 + i);
            EXPECT_EQ(Key(profile, "GameSetting", "Exe" + k), c.appended[i]);
            EXPECT_EQ(Key(profile, "GameSetting", "Set" + k), OwnSettingFile(int(m0 + i)));
            EXPECT_EQ(Key(profile, "GameSetting", "Remove" + k), "0");
            EXPECT_EQ(m.ReadText(m.InProfileDirectory(OwnSettingFile(int(m0 + i)))),
                      "[Display]\r\n000V=1.0\r\n");
        }
        // No slot exists past the last one appended.
        EXPECT_EQ(Key(profile, "GameSetting", "Exe" + std::to_string(m0 + c.appended.size())), "");
        EXPECT_EQ(WarningsShown(), 0);
    }
}

TEST(MergeGameListTest, CopiesOnlyPlainSettingFilesOfTheDefaultDirectory) {
    StoreMachine m(MergeDescription(false));
    m.WriteText("C:\\secret.gam", "[Display]\r\n000V=secret\r\n");
    // One setting name climbs out of the default directory and the other is an absolute path.
    WriteDefaultFile(m, "vyxsmgr.ini", GameListText({{"a.exe", 0, "..\\..\\..\\secret.gam"},
                                            {"b.exe", 0, "C:\\secret.gam"}}));
    ASSERT_EQ(Merge(), 1);
    const std::string profile = ProfileFilePath();
    // Both slots are still appended under their own slot-numbered names, but neither gets a
    // setting file.
    EXPECT_EQ(Key(profile, "GameSetting", "SettingNum"), "2");
    EXPECT_EQ(Key(profile, "GameSetting", "Set0"), "vyxsm000.gam");
    EXPECT_EQ(Key(profile, "GameSetting", "Set1"), "vyxsm001.gam");
    EXPECT_FALSE(std::filesystem::exists(m.Host(m.InProfileDirectory("vyxsm000.gam"))));
    EXPECT_FALSE(std::filesystem::exists(m.Host(m.InProfileDirectory("vyxsm001.gam"))));
}

TEST(MergeGameListTest, MissingDefaultListMergesNothing) {
    StoreMachine m(MergeDescription(false));
    m.WriteText(ProfileFilePath(), ProfileText({{"a.exe"}}));
    std::string before = m.ReadText(ProfileFilePath());
    // With no default list the merge still returns 1, leaves the profile alone and shows one
    // warning.
    EXPECT_EQ(Merge(), 1);
    EXPECT_EQ(m.ReadText(ProfileFilePath()), before);
    EXPECT_EQ(WarningsShown(), 1);  // the default list's "SettingNum"
}

TEST(MergeGameListTest, AUserWithoutAListGetsNoneAndNoWarning) {
    StoreMachine m(MergeDescription(true));
    std::filesystem::remove(m.Host(ProfileFilePath()));
    // Without a profile the merge returns 1 and creates none.
    EXPECT_EQ(Merge(), 1);
    EXPECT_FALSE(std::filesystem::exists(m.Host(ProfileFilePath())));
    EXPECT_EQ(WarningsShown(), 0);
}

// The user's list is written once, at the end: a merge that fails part-way
// writes none of the slots it had appended.
TEST(MergeGameListTest, FailedReadPartWayWritesNothingToTheList) {
    StoreMachine m(MergeDescription(false));
    m.WriteText(ProfileFilePath(), ProfileText({{"a.exe"}}));
    std::string text = GameListText({{"b.exe"}, {"c.exe"}, {"d.exe"}});
    // The 15 characters of slot 1's tag line are replaced, so the read fails after slot 0 (b.exe)
    // was taken and before the list is written.
    text.replace(text.find("Tag1=Game c.exe"), 15, "Tag1=Error");
    WriteDefaultFile(m, "vyxsmgr.ini", text);

    EXPECT_EQ(Merge(), 0);
    EXPECT_EQ(WarningsShown(), 1);
    const std::string profile = ProfileFilePath();
    // The count stays 1 and no appended key, from slot 1 or slot 2, is left behind.
    EXPECT_EQ(Key(profile, "GameSetting", "SettingNum"), "1");
    EXPECT_EQ(Key(profile, "GameSetting", "Exe1"), "");
    EXPECT_EQ(Key(profile, "GameSetting", "Enable2"), "");
    TagList list;
    ASSERT_EQ(list.GameTags().size(), 1u);
    int slot = -1;
    // The next added tag takes slot 1, so the failed merge left no slot reserved.
    ASSERT_EQ(list.AddTag(true, "Later", "later.exe", true, &slot), 1);
    EXPECT_EQ(slot, 1);
}

TEST(MergeGameListTest, TagwellExportsTheMergeByName) {
    StoreMachine m(MergeDescription(false).Install("C:\\VYX\\tagwell.dll", "tagwell.dll"));
    WriteDefaultFile(m, "vyxsmgr.ini", GameListText({{"a.exe"}}));
    HMODULE tagwell = LoadLibraryA("C:\\VYX\\tagwell.dll");
    ASSERT_NE(tagwell, nullptr);
    using Merge = int(WINAPI*)(char*, const char*);
    auto merge = reinterpret_cast<Merge>(
        reinterpret_cast<void (*)()>(GetProcAddress(tagwell, "MergeGameList")));
    ASSERT_NE(merge, nullptr);
    std::string installDir = kInstallDir;
    EXPECT_EQ(merge(installDir.data(), kChip), 1);
    FreeLibrary(tagwell);
    // Read after the library is freed, so the value must already be in the file.
    EXPECT_EQ(Key(ProfileFilePath(), "GameSetting", "Exe0"), "a.exe");
}

TEST(MergeGameListTest, UnusableArgumentsTouchNothing) {
    StoreMachine m(MergeDescription(true));
    std::string before = m.ReadText(ProfileFilePath());
    std::string dir = kInstallDir;
    // None of these four chip strings is accepted.
    for (const char* chip : {"", "1\\..\\x", "ABC", "12345"}) {
        SCOPED_TRACE(chip);
        // Cleared first, so the check shows that the merge itself set ERROR_INVALID_PARAMETER.
        SetLastError(0);
        EXPECT_EQ(MergeDefaultGameList(dir.data(), chip), 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(MergeDefaultGameList(nullptr, kChip), 0);
    // None of the rejected calls changed the profile.
    EXPECT_EQ(m.ReadText(ProfileFilePath()), before);
}

}  // namespace
}  // namespace merge_test
