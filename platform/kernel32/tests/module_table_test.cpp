/*
 * Checks the table of loaded modules and how GetModuleFileNameA fills a buffer on each OS. The
 * table side covers reference counts, entry point calls within this process and at process end,
 * lookup by name with GetModuleHandleA, and exports through GetProcAddress. WithFixtures describes
 * a machine with the fixture program under C:\APP and the fixture module under C:\MODS. FixtureLog
 * collects the lines the fixture writes, such as "attach" and "detach", and each test builds its
 * own TestMachine before loading anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "child_process.h"

namespace vyx::testing {
namespace {

// The OS defaults to "98"; FileNameBufferRules passes "2000" to reach the other buffer rule.
DescriptionBuilder WithFixtures(const std::string& os = "98") {
    return DescriptionBuilder()
        .Os(os)
        .Install("C:\\APP\\procfix.exe", kFixtureProgram)
        .Install("C:\\MODS\\procfix.dll", kFixtureModule);
}

using Lines = std::vector<std::string>;

TEST(Modules, EntryPointCallsInThisProcess) {
    TestMachine machine(WithFixtures());
    FixtureLog log(machine);

    HMODULE first = LoadLibraryA("C:\\MODS\\procfix.dll");
    ASSERT_NE(first, nullptr) << GetLastError();
    // A second load under another case and without an extension returns the same handle and does
    // not run the entry point again, so the log keeps one "attach".
    EXPECT_EQ(LoadLibraryA("c:\\mods\\PROCFIX"), first);  // same module, whatever the case
    EXPECT_EQ(log.Lines(), Lines{"attach"});
    // Two loads need two frees: the first only lowers the count, and only the second detaches.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(log.Lines(), Lines{"attach"});
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(log.Lines(), (Lines{"attach", "detach"}));
    SetLastError(0xdeadbeef);
    // After the last free the handle no longer names a module, so a third free fails with
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    log.Clear();
    // With this variable set the fixture's attach is expected to fail. The load then returns null
    // with ERROR_DLL_INIT_FAILED, the log still gets "detach", and the module is not left in the
    // table.
    setenv("VYX_FIXTURE_FAIL_ATTACH", "1", 1);
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadLibraryA("C:\\MODS\\procfix.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // The variable is unset right after the load so later loads in this process attach normally.
    unsetenv("VYX_FIXTURE_FAIL_ATTACH");
    EXPECT_EQ(log.Lines(), (Lines{"attach", "detach"}));
    EXPECT_EQ(GetModuleHandleA("procfix.dll"), nullptr);
}

// The end of a process: normal exit detaches what is still loaded; a process
// killed by TerminateProcess runs no entry point.
TEST(Modules, EntryPointCallsAtProcessEnd) {
    TestMachine machine(WithFixtures());
    FixtureLog log(machine);
    static const struct {
        const char* commandLine;
        Lines events;
    } cases[] = {
        {"C:\\APP\\procfix.exe load C:\\MODS\\procfix.dll",
         {"attach", "loaded C:\\MODS\\procfix.dll", "detach-exit"}},
        {"C:\\APP\\procfix.exe load-kill C:\\MODS\\procfix.dll", {"attach", "loaded C:\\MODS\\procfix.dll"}},
    };
    for (const auto& c : cases) {
        log.Clear();
        // Per the comment above, "load-kill" ends the child without entry point calls, so its log
        // stops after "loaded".
        RunToEnd(c.commandLine);
        EXPECT_EQ(log.Lines(), c.events) << c.commandLine;
    }
}

TEST(Modules, HandlesNamesAndExports) {
    TestMachine machine(WithFixtures());
    HMODULE module = LoadLibraryA("C:\\MODS\\procfix.dll");
    ASSERT_NE(module, nullptr);
    // The lookup ignores case and the extension, and accepts forward slashes in a full path.
    for (const char* name : {"procfix.dll", "PROCFIX", "ProcFix.Dll", "C:\\MODS\\procfix.dll", "c:/mods/PROCFIX.DLL"})
        EXPECT_EQ(GetModuleHandleA(name), module) << name;
    SetLastError(0xdeadbeef);
    // The same base name in another folder does not match the loaded module.
    EXPECT_EQ(GetModuleHandleA("C:\\OTHER\\procfix.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // CountCall returns 1 and then 2, so the module keeps its state between calls while it stays
    // loaded.
    auto count = ExportAs<int(WINAPI*)()>(GetProcAddress(module, "CountCall"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    // Only the module's own exports: not what it links against.
    SetLastError(0xdeadbeef);
    EXPECT_EQ(GetProcAddress(module, "GetLastError"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // KERNEL32, loaded by name without an extension, does export this function.
    EXPECT_NE(GetProcAddress(LoadLibraryA("KERNEL32"), "CreateToolhelp32Snapshot"), nullptr);
    FreeLibrary(module);
}

TEST(Modules, FileNameBufferRules) {
    static const struct {
        const char* os;
        DWORD size;
        DWORD result;
        // On 98 the copy is cut to size - 1 characters plus a zero and returns the characters
        // copied. On 2000 it fills all size bytes with no zero and returns size. For the
        // 19-character path, size 19 gives 18 on 98 and 19 unterminated on 2000; size 1 on 98
        // gives 0 with only a zero.
        const char* text;  // what the buffer holds, up to `size` bytes
        bool terminated;
    } cases[] = {
        {"98", 64, 19, "C:\\MODS\\procfix.dll", true},
        {"98", 20, 19, "C:\\MODS\\procfix.dll", true},
        {"98", 19, 18, "C:\\MODS\\procfix.dl", true},  // 9x keeps a terminator
        {"98", 1, 0, "", true},
        {"2000", 20, 19, "C:\\MODS\\procfix.dll", true},
        {"2000", 19, 19, "C:\\MODS\\procfix.dll", false},  // filled, no terminator
        {"2000", 5, 5, "C:\\MO", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " size " + std::to_string(c.size));
        // A new machine is built for each case because the OS is chosen per machine.
        TestMachine machine(WithFixtures(c.os));
        HMODULE module = LoadLibraryA("C:\\MODS\\procfix.dll");
        ASSERT_NE(module, nullptr);
        char buffer[80];
        // The '#' fill shows both whether a zero was written after the text and whether anything
        // past size was touched.
        std::memset(buffer, '#', sizeof buffer);
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GetModuleFileNameA(module, buffer, c.size), c.result);
        size_t length = std::strlen(c.text);
        EXPECT_EQ(std::string(buffer, length), c.text);
        EXPECT_EQ(buffer[length], c.terminated ? '\0' : '#');
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
        FreeLibrary(module);
    }
}

TEST(Modules, FileNamesOfTheExecutableAndBuiltins) {
    TestMachine machine(WithFixtures());
    char buffer[MAX_PATH];
    // A null handle names the executable itself.
    EXPECT_GT(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, sizeof buffer), std::strlen(buffer));
    // The executable's Windows name must end in the host executable's file name after a backslash.
    std::string program = "\\" + std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_TRUE(std::string(buffer).ends_with(program)) << buffer;
    EXPECT_GT(GetModuleFileNameA(GetModuleHandleA("kernel32.dll"), buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM\\kernel32.dll");
    SetLastError(0xdeadbeef);
    // This value is not the handle of any module, so the call fails with ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x1234), buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
}  // namespace vyx::testing
