/*
 * Checks process handles and ids. A started child stays STILL_ACTIVE until TerminateProcess ends
 * it with the given code, after which it is reaped. Exit codes arrive from both return and exit.
 * OpenProcess gives a second handle to a child, and GetCurrentProcessId and GetCurrentThreadId
 * follow the host's pid and tid, in other threads and after fork.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"

namespace vyx::testing {
namespace {

DescriptionBuilder WithFixture() { return DescriptionBuilder().Install("C:\\APP\\procfix.exe", kFixtureProgram); }

TEST(Process, TerminatedChildEndsWithItsCodeAndIsReaped) {
    TestMachine machine(WithFixture());
    PROCESS_INFORMATION info;
    ASSERT_TRUE(Start("C:\\APP\\procfix.exe sleep 30000", info));
    EXPECT_NE(info.hProcess, nullptr);
    EXPECT_NE(info.hProcess, INVALID_HANDLE_VALUE);
    EXPECT_NE(info.hProcess, info.hThread);
    // The process and thread ids are equal, while the two handles are distinct.
    EXPECT_EQ(info.dwProcessId, info.dwThreadId);

    DWORD code = 0xdeadbeef;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The child sleeps 30000 ms, so a 50 ms wait must time out.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 50), WAIT_TIMEOUT);

    EXPECT_TRUE(TerminateProcess(info.hProcess, 0xC0DE));
    // The thread handle becomes signaled too once the process is terminated.
    EXPECT_EQ(WaitForSingleObject(info.hThread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0xC0DEu);
    // PidDisappears confirms the host released the pid, so the ended child was reaped and not left
    // as a zombie.
    EXPECT_TRUE(PidDisappears(info.dwProcessId)) << "left as a zombie";

    SetLastError(0xdeadbeef);
    // A second TerminateProcess on the ended process fails with ERROR_ACCESS_DENIED, not with
    // success.
    EXPECT_FALSE(TerminateProcess(info.hProcess, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    SetLastError(0xdeadbeef);
    // After the first close the handle is invalid, so closing it again fails with
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(info.hProcess));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Process, ExitCodes) {
    TestMachine machine(WithFixture());
    static const struct {
        const char* args;
        DWORD code;
    } cases[] = {
        {"return 0", 0},
        {"return 3", 3},
        {"exit 0", 0},
        {"exit 0x12345678", 0x12345678},  // wider than a host exit status
    };
    // 0x12345678 does not fit the eight bits of a host exit status, yet the whole DWORD must reach
    // the parent.
    for (const auto& c : cases)
        EXPECT_EQ(RunToEnd(std::string("C:\\APP\\procfix.exe ") + c.args), c.code) << c.args;
}

TEST(Process, OpenProcessAndTheCurrentProcess) {
    TestMachine machine(WithFixture());
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    PROCESS_INFORMATION info;
    ASSERT_TRUE(Start("C:\\APP\\procfix.exe return 5 300", info));
    // The opened handle is distinct from hProcess but can wait on the same child and read its exit
    // code.
    HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, info.dwProcessId);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, info.hProcess);
    EXPECT_EQ(WaitForSingleObject(opened, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(opened, &code));
    EXPECT_EQ(code, 5u);
    for (HANDLE h : {opened, info.hProcess, info.hThread}) CloseHandle(h);

    // Pid 0 and the pid of an ended, closed process both fail with ERROR_INVALID_PARAMETER.
    for (DWORD pid : {DWORD(0), info.dwProcessId}) {  // nobody, then an ended process
        SetLastError(0xdeadbeef);
        EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid), nullptr) << pid;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << pid;
    }
}

TEST(Process, IdsAreThoseOfTheCallerAlsoAfterAFork) {
    TestMachine machine;
    DWORD parentPid = GetCurrentProcessId(), parentTid = GetCurrentThreadId();
    EXPECT_EQ(parentPid, DWORD(getpid()));
    EXPECT_EQ(parentTid, DWORD(gettid()));
    DWORD otherTid = 0;
    // Another thread gets a different id, and the caller's id is unchanged afterwards.
    std::thread([&] { otherTid = GetCurrentThreadId(); }).join();
    EXPECT_NE(otherTid, parentTid);
    EXPECT_EQ(GetCurrentThreadId(), parentTid);
    // The forked child checks that its ids are its own pid and tid, not the parent's, and reports
    // through exit status 0 or 1. _exit keeps the child from running the test framework's exit
    // handlers.
    pid_t child = fork();
    if (child == 0) {
        bool fresh = GetCurrentProcessId() == DWORD(getpid()) &&
                     GetCurrentThreadId() == DWORD(gettid()) && GetCurrentProcessId() != parentPid;
        _exit(fresh ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a forked child kept stale ids";
}

}  // namespace
}  // namespace vyx::testing
