/*
 * Tests the process snapshot functions. FindToolHelp looks up the three exports by name in
 * KERNEL32. Snapshot walks a process snapshot into pid and name pairs, and NameOf picks one pid's
 * name, empty when it is not listed. The tests start fixture programs with Start and check they
 * are listed under the name each OS version uses until they end.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.h"

namespace vyx::testing {
namespace {

struct ToolHelp {
    // Pointers with the three exports' signatures, filled by FindToolHelp.
    HANDLE(WINAPI* snapshot)(DWORD, DWORD);
    BOOL(WINAPI* first)(HANDLE, LPPROCESSENTRY32);
    BOOL(WINAPI* next)(HANDLE, LPPROCESSENTRY32);
};

// Looked up by name, as the system does.
bool FindToolHelp(ToolHelp& out) {
    HMODULE kernel = GetModuleHandleA("KERNEL32");
    out.snapshot = ExportAs<decltype(out.snapshot)>(GetProcAddress(kernel, "CreateToolhelp32Snapshot"));
    out.first = ExportAs<decltype(out.first)>(GetProcAddress(kernel, "Process32First"));
    out.next = ExportAs<decltype(out.next)>(GetProcAddress(kernel, "Process32Next"));
    // False when any export is missing, as the NT4 case below expects.
    return out.snapshot && out.first && out.next;
}

// The snapshot's name for each pid that it lists.
std::vector<std::pair<DWORD, std::string>> Snapshot() {
    ToolHelp tools;
    std::vector<std::pair<DWORD, std::string>> out;
    // Without the exports the list is simply empty.
    if (!FindToolHelp(tools)) return out;
    HANDLE snapshot = tools.snapshot(TH32CS_SNAPPROCESS, 0);
    EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // dwSize must be set before the first call. The loop ends when a call returns FALSE, and that
    // must come with ERROR_NO_MORE_FILES rather than some other failure.
    for (BOOL more = tools.first(snapshot, &entry); more; more = tools.next(snapshot, &entry))
        out.emplace_back(entry.th32ProcessID, entry.szExeFile);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    CloseHandle(snapshot);
    return out;
}

std::string NameOf(DWORD pid) {
    for (const auto& [listed, name] : Snapshot())
        if (listed == pid) return name;
    return {};
}

TEST(ToolHelp, ExportedWhereTheOsHasIt) {
    // Every listed OS exports them except NT4.
    for (const char* os : {"95", "98", "Me", "NT4", "2000"}) {
        TestMachine machine(DescriptionBuilder().Os(os));
        ToolHelp tools;
        EXPECT_EQ(FindToolHelp(tools), std::string(os) != "NT4") << os;
    }
}

// 9x names a process by its full path, 2000 by its file name.
TEST(ToolHelp, StartedProcessIsListedUntilItEnds) {
    static const struct {
        const char* os;
        const char* name;
    } cases[] = {{"98", "C:\\GAMES\\Fast Car\\CAR.EXE"}, {"2000", "CAR.EXE"}};
    for (const auto& c : cases) {
        TestMachine machine(
            DescriptionBuilder().Os(c.os).Install("C:\\Games\\Fast Car\\car.exe", kFixtureProgram));
        PROCESS_INFORMATION info;
        // The path is quoted for its space, and "sleep 30000" keeps the child alive while it is
        // looked up.
        ASSERT_TRUE(Start("\"C:\\GAMES\\Fast Car\\CAR.EXE\" sleep 30000", info));
        EXPECT_EQ(NameOf(info.dwProcessId), c.name) << c.os;
        // The test process itself is listed.
        EXPECT_FALSE(NameOf(static_cast<DWORD>(getpid())).empty()) << "the caller is listed too";

        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, INFINITE);
        // Once terminated and waited on, the pid is no longer listed.
        EXPECT_EQ(NameOf(info.dwProcessId), "") << c.os;
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

// A process that ends by itself is gone from the list as soon as it ends,
// though nobody waited for it.
TEST(ToolHelp, EndedProcessLeavesNoEntry) {
    TestMachine machine(DescriptionBuilder().Install("C:\\APP\\procfix.exe", kFixtureProgram));
    PROCESS_INFORMATION info;
    ASSERT_TRUE(Start("C:\\APP\\procfix.exe sleep 100", info));
    // Both handles close at once so nothing waits on the process.
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    EXPECT_EQ(NameOf(info.dwProcessId), "C:\\APP\\procfix.exe");
    bool gone = false;
    // Polls up to 300 times at 10 ms, about 3 seconds, for the entry to go.
    for (int i = 0; i < 300 && !gone; ++i) {
        gone = NameOf(info.dwProcessId).empty();
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
    // Checks the host pid is reaped too, not only dropped from the list.
    EXPECT_TRUE(PidDisappears(info.dwProcessId)) << "left as a zombie";
}

TEST(ToolHelp, BadArguments) {
    TestMachine machine;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
    ASSERT_NE(snapshot, nullptr);
    PROCESSENTRY32 entry{};
    // One byte short of PROCESSENTRY32 fails with ERROR_INSUFFICIENT_BUFFER.
    entry.dwSize = sizeof entry - 1;
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(Process32First(snapshot, &entry));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    CloseHandle(snapshot);
    entry.dwSize = sizeof entry;
    SetLastError(0xdeadbeef);
    // The snapshot is closed, so even a correct size gives ERROR_INVALID_HANDLE.
    EXPECT_FALSE(Process32First(snapshot, &entry));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
}  // namespace vyx::testing
