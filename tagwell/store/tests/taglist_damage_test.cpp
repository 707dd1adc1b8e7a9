// The tag lists over damaged profiles and names taken meanwhile: one warning,
// nothing overwritten, and an addition that fails leaves no trace.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paths.h"
#include "profile.h"
#include "store_machine.h"
#include "taglist.h"

namespace store_test {
namespace {

std::string Profile() { return ProfileFilePath(); }

// Three live game slots and their count.
std::string ThreeGameSlots(const std::string& count) {
    std::string t = "[GameSetting]\r\nSettingNum=" + count + "\r\n";
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        t += "Auto" + n + "=1\r\nEnable" + n + "=1\r\nTag" + n + "=Game " + n + "\r\nExe" + n +
             "=g" + n + ".exe\r\nSet" + n + "=vyxsm00" + n + ".gam\r\nHotKey" + n +
             "=A\r\nRemove" + n + "=0\r\n";
    }
    return t + "[NormalSetting]\r\nSettingNum=0\r\n";
}

TEST(TagListDamageTest, DamagedCountIsOneWarningAndNothingWritten) {
    StoreMachine m;
    for (const char* count : {"99999999", "-5", "x"}) {
        SCOPED_TRACE(count);
        m.WriteText(Profile(), ThreeGameSlots(count));
        const std::string before = m.ReadText(Profile());
        TagList list;
        size_t loaded = list.GameTags().size();
        int warnings = WarningsShown();
        int slot = 7;
        SetLastError(0);
        EXPECT_EQ(list.AddTag(true, "New", "new.exe", true, &slot), 0);
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
        EXPECT_EQ(list.GameTags().size(), loaded);
        EXPECT_EQ(WarningsShown(), warnings + 1);
        EXPECT_EQ(list.FindFreeSlot(true), -1);
        EXPECT_EQ(m.ReadText(Profile()), before);
    }
    // A negative count is damage to the loader too, not an empty list.
    m.WriteText(Profile(), ThreeGameSlots("-5"));
    TagList list;
    int warnings = WarningsShown();
    EXPECT_EQ(list.LoadLists(), 0);
    EXPECT_EQ(WarningsShown(), warnings + 1);
}

TEST(TagListDamageTest, TakenNameIsRefusedUnderTheClaimWithoutTrace) {
    StoreMachine m;
    TagList stale;
    TagList other;
    ASSERT_EQ(other.AddTag(false, "Same", "", true, nullptr), 1);
    const std::string before = m.ReadText(Profile());
    int slot = 7;
    SetLastError(0);
    EXPECT_EQ(stale.AddTag(false, "SAME", "", true, &slot), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(slot, -1);
    EXPECT_TRUE(stale.NormalTags().empty());
    EXPECT_EQ(m.ReadText(Profile()), before);
    EXPECT_EQ(stale.AddTag(false, "bad\nname", "", true, &slot), 0);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(WarningsShown(), 0);
    // The same name in the other list is no clash.
    EXPECT_EQ(stale.AddTag(true, "Same", "same.exe", true, &slot), 1);
}

// A setting file that no slot of the count names may still be named by an
// earlier profile: it is copied aside before the new slot's capture.
TEST(TagListDamageTest, SettingFileAnotherTagMayNameIsKeptAside) {
    StoreMachine m;
    const std::string file = m.InProfileDirectory("vyxsm000.nor");
    m.WriteText(file, "[Display]\r\n000V=old\r\n");
    TagList list;
    int slot = -1;
    ASSERT_EQ(list.AddTag(false, "New", "", true, &slot), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(m.ReadText(file + ".old"), "[Display]\r\n000V=old\r\n");
    std::vector<std::string> notices = TakeStoreNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("vyxsm000.nor.old"), std::string::npos);
    EXPECT_EQ(WarningsShown(), 1);
    // A removed slot's own file is the slot's to overwrite.
    ASSERT_EQ(list.RemoveTag(false, 0), 1);
    ASSERT_EQ(list.AddTag(false, "Again", "", true, &slot), 1);
    EXPECT_TRUE(TakeStoreNotices().empty());
}

TEST(TagListDamageTest, WarningsWaitUntilTheClaimIsGivenBack) {
    StoreMachine m;
    {
        DeferDamagedFilesWarning deferred;
        ShowDamagedFilesWarning();
        ShowDamagedFilesWarning("C:\\x.ini");
        EXPECT_EQ(WarningsShown(), 0);
    }
    EXPECT_EQ(WarningsShown(), 1);
}

// A hot key is refused only where it would break the file; one that reads
// back empty or odd can be written back, so it blocks nothing.
TEST(TagListDamageTest, OddHotKeysAreStoredAndWrittenBack) {
    StoreMachine m;
    TagList list;
    int slot = -1;
    ASSERT_EQ(list.AddTag(true, "Game", "game.exe", false, &slot), 1);
    for (char key : {'\0', ' ', '\t', '\x81', 'z'}) {
        SCOPED_TRACE(int(key));
        ASSERT_EQ(list.UpdateGameTagStatus(slot, false, true, key), 1);
        TagList fresh;
        ASSERT_EQ(fresh.GameTags().size(), 1u);
        char back = '?';
        int enable = 1, autoRestore = 0;
        ASSERT_EQ(fresh.GetGameTagStatus(slot, &enable, &autoRestore, &back), 1);
        EXPECT_EQ(fresh.UpdateGameTagStatus(slot, true, autoRestore != 0, back), 1);
    }
    for (char key : {'\r', '\n'}) EXPECT_EQ(list.UpdateGameTagStatus(slot, true, true, key), 0);
    EXPECT_EQ(WarningsShown(), 0);
}

}  // namespace
}  // namespace store_test
