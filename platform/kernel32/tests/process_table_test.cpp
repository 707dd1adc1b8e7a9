/*
 * Checks the process table, keyed by pid and start time. This process is listed under a nonzero
 * start time. A record with the same pid but another start time counts as neither alive nor
 * listed. An ended and reaped child has no start time, is not alive and has no image path.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.h"
#include "kernel32/process_table.h"

namespace vyx::testing {
namespace {

using kernel32::ProcessKey;
using kernel32::ProcessRecord;

// A match needs both the pid and the image path, so another record for the same pid does not
// count.
bool Listed(DWORD pid, const std::string& image) {
    for (const ProcessRecord& record : kernel32::LiveProcesses())
        if (record.key.pid == pid && record.imagePath == image) return true;
    return false;
}

TEST(ProcessTable, ThisProcessIsListedUnderItsOwnStartTime) {
    TestMachine machine;
    DWORD self = static_cast<DWORD>(getpid());
    ProcessKey key = kernel32::KeyOfProcess(self);
    EXPECT_NE(key.startTime, 0u);
    EXPECT_TRUE(kernel32::IsProcessAlive(key));
    EXPECT_TRUE(Listed(self, kernel32::CurrentImagePath()));
    EXPECT_EQ(kernel32::ProcessImagePath(self), kernel32::CurrentImagePath());
}

// A record left by a process whose pid now belongs to another process: the
// start times differ, so the record is not that process.
TEST(ProcessTable, ReusedPidIsNotTheRecordedProcess) {
    TestMachine machine;
    kernel32::RegisterCurrentProcess();
    DWORD self = static_cast<DWORD>(getpid());
    // One less than the real start time gives a key with this pid that names no live process.
    ProcessKey stale{self, kernel32::KeyOfProcess(self).startTime - 1};
    EXPECT_FALSE(kernel32::IsProcessAlive(stale));
    // The record is accepted yet ignored: both the listing and ProcessImagePath go by pid and
    // start time together.
    ASSERT_TRUE(kernel32::RecordProcess({stale, 1, "C:\\OLD\\GAME.EXE"}));
    EXPECT_FALSE(Listed(self, "C:\\OLD\\GAME.EXE"));
    EXPECT_EQ(kernel32::ProcessImagePath(self), "");
}

TEST(ProcessTable, NoProcessNoKey) {
    TestMachine machine(DescriptionBuilder().Install("C:\\APP\\procfix.exe", kFixtureProgram));
    PROCESS_INFORMATION info;
    ASSERT_TRUE(Start("C:\\APP\\procfix.exe return 0", info));
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    // The checks wait until the host no longer has the pid, so they do not race with the reaping
    // of the child.
    ASSERT_TRUE(PidDisappears(info.dwProcessId));
    EXPECT_EQ(kernel32::KeyOfProcess(info.dwProcessId).startTime, 0u);
    EXPECT_FALSE(kernel32::IsProcessAlive(info.dwProcessId));
    EXPECT_EQ(kernel32::ProcessImagePath(info.dwProcessId), "");
}

}  // namespace
}  // namespace vyx::testing
