/*
 * Tests how TagList keeps the GameSetting and NormalSetting sections of the profile: the
 * SettingNum count, the per-slot keys and their order, reuse of removed slots, and setting file
 * names. They also cover how the loader, the slot finder and the executable search each read
 * Remove values, and how damaged or unreadable slots, stale TagList objects and names the INI file
 * cannot hold are handled. Each test builds a fresh StoreMachine; GameProfile writes hand-made
 * profiles in the layout the lists use.
 */
#include "taglist.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paths.h"
#include "store_machine.h"

namespace store_test {
namespace {

using Lines = std::vector<std::string>;

std::string Profile() { return ProfileFilePath(); }

// Three game slots written as the lists write them, with the given Remove values.
std::string GameProfile(const char* remove0, const char* remove1, const char* remove2) {
    // Slots 0 and 2 share game.exe, which makes the lowest-live-slot rule visible. A null Remove
    // value leaves that key out, making the slot unreadable.
    std::string t = "[GameSetting]\r\nSettingNum=3\r\n";
    const char* removes[] = {remove0, remove1, remove2};
    const char* exes[] = {"game.exe", "other.exe", "game.exe"};
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        t += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " + n + "\r\nExe" + n + "=" +
             exes[i] + "\r\nSet" + n + "=vyxsm00" + n + ".gam\r\nHotKey" + n + "=A\r\n";
        if (removes[i]) t += "Remove" + n + "=" + removes[i] + "\r\n";
    }
    return t + "[NormalSetting]\r\nSettingNum=0\r\n";
}

TEST(TagListTest, FirstGameTagWritesCountThenSlotKeysInOrder) {
    StoreMachine m;
    TagList list;
    int slot = -5;
    // The -5 sentinel is overwritten with slot 0. The keys below are checked in the order they are
    // written, count first.
    ASSERT_EQ(list.AddTag(true, "Racer", "RACER.EXE", true, &slot), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(m.SectionLines(Profile(), "GameSetting"),
              (Lines{"SettingNum=1", "Auto0=1", "Enable0=1", "Tag0=Racer", "Exe0=RACER.EXE",
                     "Set0=vyxsm000.gam", "HotKey0=A", "Remove0=0"}));
    // A normal tag added with false as the fourth argument stores Set0=Null instead of a setting
    // file name.
    ASSERT_EQ(list.AddTag(false, "Desk", nullptr, false, &slot), 1);
    EXPECT_EQ(m.SectionLines(Profile(), "NormalSetting"),
              (Lines{"SettingNum=1", "Tag0=Desk", "Set0=Null", "Remove0=0"}));
    EXPECT_EQ(list.GameSlotCount(), 1);
    EXPECT_EQ(WarningsShown(), 0);
}

TEST(TagListTest, RemovedSlotIsReusedAndRecordAppended) {
    StoreMachine m;
    TagList list;
    for (const char* name : {"one", "two", "three"}) ASSERT_EQ(list.AddTag(false, name, "", true, nullptr), 1);
    // Slot 0 becomes free while slots 1 and 2 stay live.
    ASSERT_EQ(list.RemoveTag(false, 0), 1);
    int slot = -5;
    ASSERT_EQ(list.AddTag(false, "four", "", true, &slot), 1);
    EXPECT_EQ(slot, 0);
    // Reusing slot 0 leaves the count at 3 and puts the new record at the back of the in-memory
    // list.
    EXPECT_EQ(list.NormalSlotCount(), 3);
    ASSERT_EQ(list.NormalTags().size(), 3u);
    EXPECT_EQ(list.NormalTags().back().name, "four");
    EXPECT_EQ(list.NormalTags().back().slot, 0);
    EXPECT_EQ(m.SectionLines(Profile(), "NormalSetting"),
              (Lines{"SettingNum=3", "Tag0=four", "Set0=vyxsm000.nor", "Remove0=0", "Tag1=two",
                     "Set1=vyxsm001.nor", "Remove1=0", "Tag2=three", "Set2=vyxsm002.nor",
                     "Remove2=0"}));
    TagList fresh;
    ASSERT_EQ(fresh.NormalTags().size(), 3u);
    // A fresh load lists tags in slot order, so "four" in slot 0 comes first.
    EXPECT_EQ(fresh.NormalTags().front().name, "four");
}

TEST(TagListTest, SettingFileNamesCarryTheSlotInThreeDigits) {
    StoreMachine m;
    std::string text = "[GameSetting]\r\nSettingNum=12\r\n[NormalSetting]\r\nSettingNum=12\r\n";
    m.WriteText(Profile(), text);
    for (int i = 0; i < 12; ++i) {
        for (const char* section : {"GameSetting", "NormalSetting"})
            WritePrivateProfileStringA(section, ("Remove" + std::to_string(i)).c_str(), "0",
                                       Profile().c_str());
    }
    TagList list;
    int slot = 0;
    ASSERT_EQ(list.AddTag(true, "g", "g.exe", true, &slot), 1);
    ASSERT_EQ(list.AddTag(false, "n", "", true, &slot), 1);
    EXPECT_EQ(slot, 12);
    // The slot number is zero-padded to three digits: slot 12 gives vyxsm012.
    EXPECT_EQ(list.GameTags().back().settingFile, "vyxsm012.gam");
    EXPECT_EQ(list.NormalTags().back().settingFile, "vyxsm012.nor");
}

// "Remove" + i is read two ways: the list loader skips any value but 0, the
// slot finder and the executable search take only 1 as removed.
TEST(TagListTest, RemoveValueTwoIsHiddenButNeverReused) {
    StoreMachine m;
    m.WriteText(Profile(), GameProfile("2", "0", "0"));
    TagList list;
    // Remove0=2 hides slot 0 from the list, but the slot finder sees no free slot.
    ASSERT_EQ(list.GameTags().size(), 2u);
    EXPECT_EQ(list.GameTags().front().slot, 1);
    EXPECT_EQ(list.FindFreeSlot(true), -1);
    int found = 0, slot = -5;
    // The executable search treats slot 0 as live and finds game.exe there.
    ASSERT_EQ(TagList::FindGameTagByExe(false, "GAME.EXE", &found, &slot), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(slot, 0);
    ASSERT_EQ(list.AddTag(true, "new", "new.exe", true, &slot), 1);
    // No slot is reusable, so the addition appends at 3.
    EXPECT_EQ(slot, 3);
}

TEST(TagListTest, FindGameTagByExeSkipsRemovedAndTakesLowestLiveSlot) {
    StoreMachine m;
    struct Case {
        const char* remove0;
        const char* exe;
        int found, slot;
    } cases[] = {
        {"0", "GAME.EXE", 1, 0},
        {"1", "Game.Exe", 1, 2},
        {"0", "other.exe", 1, 1},
        {"0", "none.exe", 0, -5},
    };
    for (const Case& c : cases) {
        m.WriteText(Profile(), GameProfile(c.remove0, "0", "0"));
        int found = -5, slot = -5;
        EXPECT_EQ(TagList::FindGameTagByExe(false, c.exe, &found, &slot), 1) << c.exe;
        EXPECT_EQ(found, c.found) << c.exe;
        EXPECT_EQ(slot, c.slot) << c.exe;
    }
    SetInstallDirectory("C:\\Program Files\\Vyx");
    CreateDirectoryA("C:\\Program Files\\Vyx\\default", nullptr);
    m.WriteText("C:\\Program Files\\Vyx\\default\\vyxsmgr.ini", GameProfile("0", "0", "1"));
    int found = 0, slot = 0;
    // Passing true searches the default profile under the install directory, where other.exe sits
    // in live slot 1.
    ASSERT_EQ(TagList::FindGameTagByExe(true, "other.exe", &found, &slot), 1);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(WarningsShown(), 0);
    m.WriteText(Profile(), GameProfile("0", nullptr, "0"));
    // Slot 1 lacks its Remove key; searching past it for an absent executable fails and shows one
    // warning.
    EXPECT_EQ(TagList::FindGameTagByExe(false, "game2.exe", &found, nullptr), 0);
    EXPECT_EQ(WarningsShown(), 1);
}

TEST(TagListTest, FindTagByNameIgnoresCaseAndFailsOnEmptyList) {
    StoreMachine m;
    TagList list;
    size_t position = 99;
    // An empty list fails without touching position.
    EXPECT_EQ(list.FindTagByName(false, "x", &position), 0);
    EXPECT_EQ(position, 99u);
    list.AddTag(false, "Alpha", "", false, nullptr);
    list.AddTag(false, "Beta", "", false, nullptr);
    EXPECT_EQ(list.FindTagByName(false, "bETA", &position), 1);
    // position is the index in the list, so "bETA" matches Beta at 1. The game list holds no such
    // name, hence the 0 below.
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(list.FindTagByName(true, "beta", &position), 0);
}

TEST(TagListTest, DamagedSlotStopsLoadingWithOneWarning) {
    StoreMachine m;
    std::string text = GameProfile("0", "0", "0");
    // Raises the count to 4 and inserts a slot 3 whose Auto value is -1 before the next section.
    text.replace(text.find("SettingNum=3"), 12, "SettingNum=4");
    text.replace(text.find("[NormalSetting]"), 0,
                 "Auto3=-1\r\nEnable3=1\r\nTag3=x\r\nExe3=x\r\nSet3=Null\r\nHotKey3=A\r\nRemove3=0\r\n");
    m.WriteText(Profile(), text);
    TagList list;
    EXPECT_EQ(list.LoadLists(), 0);
    EXPECT_EQ(list.GameTags().size(), 3u);
    // The load stops at the damaged slot after keeping the three good ones.
    EXPECT_EQ(WarningsShown(), 2);  // the constructor's load and this one
}

TEST(TagListTest, StaleObjectStillWritesTheRightSlot) {
    StoreMachine m;
    TagList stale;
    TagList other;
    int slot = -1;
    ASSERT_EQ(other.AddTag(true, "Late", "late.exe", false, &slot), 1);
    // The stale object's count is 0, yet it appends behind the other's tag.
    int mine = -1;
    ASSERT_EQ(stale.AddTag(true, "Mine", "mine.exe", false, &mine), 1);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(stale.RemoveTag(true, slot), 1);
    // Removing other's tag through the stale object marks Remove0=1 in the profile.
    EXPECT_EQ(GetPrivateProfileIntA("GameSetting", "Remove0", -1, Profile().c_str()), 1u);
    int enable = 7, autoRestore = 7;
    char hotKey = '?';
    EXPECT_EQ(stale.GetGameTagStatus(0, &enable, &autoRestore, &hotKey), 1);
    // Slot 0 is now removed, so the outputs keep their sentinel values.
    EXPECT_EQ(enable, 7);
    EXPECT_EQ(hotKey, '?');
    ASSERT_EQ(stale.UpdateGameTagStatus(1, false, false, 'Q'), 1);
    EXPECT_EQ(stale.GetGameTagStatus(1, &enable, &autoRestore, &hotKey), 1);
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(autoRestore, 0);
    EXPECT_EQ(hotKey, 'Q');
    ASSERT_EQ(stale.RenameTag(true, 1, "Renamed"), 1);
    EXPECT_EQ(stale.GameTags().back().name, "Renamed");
    TagList fresh;
    ASSERT_EQ(fresh.GameTags().size(), 1u);
    EXPECT_EQ(fresh.GameTags()[0].name, "Renamed");
    EXPECT_EQ(fresh.GameTags()[0].enable, 0);
    EXPECT_EQ(fresh.GameTags()[0].hotKey, 'Q');
}

TEST(TagListTest, NamesTheFileCannotHoldAreRefusedUntouched) {
    StoreMachine m;
    TagList list;
    list.AddTag(false, "keep", "", false, nullptr);
    std::string before = m.ReadText(Profile());
    // kMaxTagName characters is the longest accepted name; one more is refused.
    const std::string longest(kMaxTagName, 'n');
    struct Case {
        std::string name, exe;
    } refused[] = {
        {"two\r\nlines", "a.exe"}, {longest + "x", "a.exe"}, {" padded", "a.exe"},
        {"\"quoted\"", "a.exe"},   {"ERROR", "a.exe"},       {"", "a.exe"},
        {"ok", "line\nbreak.exe"}, {"ok", std::string(kMaxExeName + 1, 'e')},
    };
    for (const Case& c : refused) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(list.AddTag(true, c.name.c_str(), c.exe.c_str(), true, nullptr), 0) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.name;
    }
    EXPECT_EQ(list.RenameTag(false, 0, "bad\nname"), 0);
    // Slot 0 has no game tag here; this line is checked only for its return of 0.
    EXPECT_EQ(list.UpdateGameTagStatus(0, true, true, '\n'), 0);
    // No refusal touched the profile.
    EXPECT_EQ(m.ReadText(Profile()), before);
    EXPECT_TRUE(list.GameTags().empty());
    EXPECT_EQ(WarningsShown(), 0);
    ASSERT_EQ(list.AddTag(true, longest.c_str(), std::string(kMaxExeName, 'e').c_str(), true, nullptr), 1);
    TagList fresh;
    EXPECT_EQ(fresh.GameTags().at(0).name, longest);
}

// A slot whose keys cannot be read may be live: an addition never takes it,
// and without a readable count it adds nothing at all.
TEST(TagListTest, UnreadableSlotsAreNeverOverwritten) {
    StoreMachine m;
    m.WriteText(Profile(), GameProfile("0", nullptr, "0"));
    TagList list;
    int slot = -5;
    ASSERT_EQ(list.AddTag(true, "new", "new.exe", false, &slot), 1);
    // Slot 1 may be live, so the addition skips it and appends at 3, raising the count to 4.
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(GetPrivateProfileIntA("GameSetting", "SettingNum", -1, Profile().c_str()), 4u);

    // Without SettingNum the count is unreadable, so the addition writes nothing and shows one
    // warning.
    m.WriteText(Profile(), "[GameSetting]\r\nTag0=live\r\nRemove0=0\r\n");
    std::string before = m.ReadText(Profile());
    int warnings = WarningsShown();
    EXPECT_EQ(list.AddTag(true, "other", "other.exe", false, &slot), 0);
    EXPECT_EQ(m.ReadText(Profile()), before);
    EXPECT_EQ(WarningsShown(), warnings + 1);
}

TEST(TagListTest, RemoveOfSlotMissingFromListStillMarksIt) {
    StoreMachine m;
    TagList stale;
    TagList other;
    int slot = -1;
    ASSERT_EQ(other.AddTag(false, "theirs", "", false, &slot), 1);
    // The stale list does not hold slot 0, yet the removal still marks it in the profile, and the
    // slot becomes free.
    EXPECT_EQ(stale.RemoveTag(false, slot), 1);
    EXPECT_EQ(GetPrivateProfileIntA("NormalSetting", "Remove0", -1, Profile().c_str()), 1u);
    EXPECT_EQ(stale.FindFreeSlot(false), 0);
}

}  // namespace
}  // namespace store_test
