/*
 * Runs the game-list merge in the test process while three storeworker processes add and remove
 * tags in the same profile. It then reads the finished list back. The checks are that no slot
 * number appears twice, that every tag uses its own slot-numbered setting file, that each of the
 * 120 shipped games appears exactly once, and that the total is 120 plus seven per worker, which
 * is 141.
 */
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "merge_machine.h"
#include "paths.h"
#include "taglist.h"

namespace merge_test {
namespace {

constexpr int kWorkers = 3;
constexpr int kDefaultGames = 120;

// storeworker.exe (the store's tests) adds, removes and adds again game and
// normal tags through AddTag while the merge appends to the same game list.
TEST(MergeRaceTest, MergeAndAddTagInAnotherProcessNeverShareASlot) {
    store_test::StoreMachine m(
        MergeDescription(false).Install("C:\\VYX\\storeworker.exe", "storeworker.exe"));
    // Every name is different, shipped0.exe to shipped119.exe, so each must be appended once.
    std::vector<GameSlot> defaults;
    std::set<std::string> defaultExes;
    for (int i = 0; i < kDefaultGames; ++i) {
        defaults.push_back({"shipped" + std::to_string(i) + ".exe"});
        defaultExes.insert(defaults.back().exe);
    }
    WriteDefaultFile(m, "vyxsmgr.ini", GameListText(defaults));

    std::vector<PROCESS_INFORMATION> workers(kWorkers);
    for (int w = 0; w < kWorkers; ++w) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // Each worker gets a different first argument, w0 to w2.
        std::string command = "C:\\VYX\\storeworker.exe w" + std::to_string(w) + " 12";
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &workers[w]));
    }
    // The merge starts only after all workers have been created, so it overlaps their work.
    EXPECT_EQ(Merge(), 1);
    for (PROCESS_INFORMATION& info : workers) {
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
        // Set to a nonzero value first, so a failed GetExitCodeProcess cannot pass as exit code 0.
        DWORD code = 99;
        GetExitCodeProcess(info.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }

    // Read only after every writer has finished.
    TagList list;
    std::map<std::string, int> seen;
    std::set<int> slots;
    for (const GameTag& tag : list.GameTags()) {
        ++seen[tag.exe];
        // insert reports false when the slot number was already taken by an earlier tag.
        EXPECT_TRUE(slots.insert(tag.slot).second) << "slot " << tag.slot << " twice";
        char own[32];
        // For example, slot 7 must use vyxsm007.gam.
        std::snprintf(own, sizeof own, "vyxsm%03d.gam", tag.slot);
        EXPECT_EQ(tag.settingFile, own) << tag.name;
    }
    // A shipped game that was lost reads 0 here through the map's default value, and a doubled one
    // reads 2.
    for (const std::string& exe : defaultExes) EXPECT_EQ(seen[exe], 1) << exe;
    // Each worker keeps 4 of its first 6 game tags and adds 3 more.
    EXPECT_EQ(list.GameTags().size(), size_t(kDefaultGames + kWorkers * 7));
}

}  // namespace
}  // namespace merge_test
