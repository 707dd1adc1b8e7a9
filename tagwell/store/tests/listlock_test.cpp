/*
 * Starts worker processes that add and remove tags in the shared profile file at the same time and
 * checks that the lists come out whole. The first test lets the workers finish and compares both
 * lists with the tags each worker should leave. The second kills adders midway and checks every
 * slot's keys against the section's count. The third holds the list lock on another thread so that
 * writers time out and the file stays unchanged. All three run against a StoreMachine with the
 * worker installed.
 */
#include "listlock.h"

#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "paths.h"
#include "store_machine.h"
#include "taglist.h"

namespace store_test {
namespace {

constexpr int kWorkers = 4;
constexpr int kTagsPerWorker = 12;

// Returns CreateProcessA's BOOL, so a nonzero value means the worker started; command.data() is
// passed because CreateProcessA takes a writable command line.
DWORD StartWorker(const std::string& name, PROCESS_INFORMATION& info, int tags = kTagsPerWorker) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "C:\\VYX\\storeworker.exe " + name + " " + std::to_string(tags);
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info);
}

// The tags a worker leaves, by list: game tags are the even ones.
void ExpectedTags(const std::string& name, std::set<std::string>& games,
                  std::set<std::string>& normals) {
    // With 12 tags, i = 0, 3, 6 and 9 are skipped, which leaves games 2, 4, 8, 10 and normals 1,
    // 5, 7, 11.
    for (int i = 0; i < kTagsPerWorker; ++i)
        if (i % 3 != 0) (i % 2 == 0 ? games : normals).insert(name + "-" + std::to_string(i));
    // The late tags 0..5 add three games (0, 2, 4) and three normals, so each worker leaves 7 tags
    // in each list.
    for (int i = 0; i < kTagsPerWorker / 2; ++i)
        (i % 2 == 0 ? games : normals).insert(name + "-late-" + std::to_string(i));
}

// Fails on a slot held twice, on an expected name seen other than once, and through the size check
// on any extra name.
template <typename Tag>
void ExpectExactly(const std::vector<Tag>& tags, const std::set<std::string>& expected) {
    std::map<std::string, int> seen;
    std::set<int> slots;
    for (const Tag& tag : tags) {
        ++seen[tag.name];
        EXPECT_TRUE(slots.insert(tag.slot).second) << "slot " << tag.slot << " twice";
    }
    // operator[] inserts a zero count, so an expected name that is missing reads as 0.
    for (const std::string& name : expected) EXPECT_EQ(seen[name], 1) << name;
    EXPECT_EQ(tags.size(), expected.size());
}

TEST(TagListLockTest, ConcurrentAddersAndRemoversLoseNothing) {
    StoreMachine m(WithComponents().Install("C:\\VYX\\storeworker.exe", "storeworker.exe"));
    PROCESS_INFORMATION workers[kWorkers];
    for (int w = 0; w < kWorkers; ++w)
        ASSERT_TRUE(StartWorker("w" + std::to_string(w), workers[w]));
    for (PROCESS_INFORMATION& info : workers) {
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
        // Preset to 99 so that a failed GetExitCodeProcess cannot pass as exit code 0.
        DWORD code = 99;
        GetExitCodeProcess(info.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    std::set<std::string> games, normals;
    for (int w = 0; w < kWorkers; ++w) ExpectedTags("w" + std::to_string(w), games, normals);
    // Compared with the union of what all four workers should leave, 28 game and 28 normal tags.
    TagList list;
    ExpectExactly(list.GameTags(), games);
    ExpectExactly(list.NormalTags(), normals);
}

// Adders killed at any instant leave every slot of both lists whole: the list
// loads without a warning, each slot up to the count has all its keys and no
// key lies past the count; a later add still works. Each round kills a few
// milliseconds after the adders have been seen adding.
TEST(TagListLockTest, AddersKilledAtAnyInstantLeaveOnlyWholeSlots) {
    StoreMachine m(WithComponents().Install("C:\\VYX\\storeworker.exe", "storeworker.exe"));
    auto gameSlots = [] {
        const char* profile = ProfileFilePath().c_str();
        // SettingNum under GameSetting is the game list's slot count, used to watch the adders'
        // progress.
        return int(GetPrivateProfileIntA("GameSetting", "SettingNum", 0, profile));
    };
    for (DWORD delay : {0u, 7u, 23u}) {
        const int before = gameSlots();
        PROCESS_INFORMATION workers[2];
        for (int w = 0; w < 2; ++w)
            ASSERT_TRUE(StartWorker("k" + std::to_string(delay) + "-" + std::to_string(w),
                                    workers[w], 500));
        // Polls every 2 ms until the adders have made at least 4 new game slots, for at most 30000
        // ms.
        for (int waited = 0; gameSlots() < before + 4 && waited < 30000; waited += 2) Sleep(2);
        // The three delays move the kill to different points in the adders' writes.
        Sleep(delay);
        for (PROCESS_INFORMATION& info : workers) {
            TerminateProcess(info.hProcess, 9);
            WaitForSingleObject(info.hProcess, 10000);
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
        EXPECT_GE(gameSlots(), before + 4) << "the adders never got going";
        TagList list;
        EXPECT_EQ(list.LoadLists(), 1) << "after " << delay << " ms";
        for (const char* section : {"GameSetting", "NormalSetting"}) {
            std::vector<std::string> lines = m.SectionLines(ProfileFilePath(), section);
            ASSERT_FALSE(lines.empty());
            // The section's first line is taken to be its count key, and the number after '=' is
            // the count.
            const int count = std::stoi(lines.front().substr(lines.front().find('=') + 1));
            std::set<std::string> keys;
            for (const std::string& line : lines) keys.insert(line.substr(0, line.find('=')));
            using Parts = std::vector<std::string>;
            const Parts game{"Auto", "Enable", "Tag", "Exe", "Set", "HotKey", "Remove"};
            const Parts normal{"Tag", "Set", "Remove"};
            const Parts& parts = section == std::string("GameSetting") ? game : normal;
            for (int slot = 0; slot < count; ++slot)
                for (const std::string& part : parts)
                    EXPECT_TRUE(keys.contains(part + std::to_string(slot))) << section << slot;
            // One count key plus every part of every slot: a game count of 10 means 1 + 7 * 10 =
            // 71 keys, so any extra key fails.
            EXPECT_EQ(keys.size(), 1 + parts.size() * size_t(count)) << section;
        }
    }
    EXPECT_EQ(WarningsShown(), 0);
    int slot = -1;
    // The kills must not leave the list unwritable.
    EXPECT_EQ(TagList().AddTag(false, "After", nullptr, true, &slot), 1);
}

// A claim held elsewhere past the wait: every list writer gives up with
// ERROR_TIMEOUT and leaves the file as it was. The machine's clock runs 10000
// times fast, so the 30 s wait lasts 3 ms.
TEST(TagListLockTest, ClaimHeldTooLongFailsWritersWithATimeout) {
    // Speeds the clock up so the writers' wait for the lock runs out at once.
    StoreMachine m(WithComponents().Set("machine", "clock_scale", "10000"));
    TagList list;
    // Starts away from -1 and 0 so the check after the failed add shows that AddTag itself wrote
    // -1.
    int slot = -5;
    ASSERT_EQ(list.AddTag(false, "Kept", nullptr, false, &slot), 1);
    const std::string before = m.ReadText(ProfileFilePath());
    std::promise<void> held, release;
    // Takes the lock and keeps it until release is set; held tells the main thread it is taken.
    std::thread holder([&] {
        TagListLock lock(ProfileFilePath().c_str());
        EXPECT_TRUE(lock.Held());
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    // Cleared so that the error checked next can only come from AddTag.
    SetLastError(0);
    EXPECT_EQ(list.AddTag(false, "Late", nullptr, false, &slot), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    EXPECT_EQ(slot, -1);
    SetLastError(0);
    EXPECT_EQ(list.RemoveTag(false, 0), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    // The failed add and remove left the profile file's text exactly as it was.
    EXPECT_EQ(m.ReadText(ProfileFilePath()), before);
    release.set_value();
    holder.join();
    EXPECT_EQ(list.AddTag(false, "Late", nullptr, false, &slot), 1) << "the claim is free again";
}

}  // namespace
}  // namespace store_test
