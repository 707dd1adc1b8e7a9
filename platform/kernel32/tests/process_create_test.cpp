/*
 * Starts the fixture program through Start and checks what the child sees. That covers argv parsed
 * from the command line, the image found from an application name or the first token, the error
 * when nothing is found, and the directory it starts in. The child reports by writing lines to the
 * FixtureLog, which the parent reads once the child has ended. RunToEnd waits for the child
 * itself, while after Start the test waits and closes both handles.
 */
#include <gtest/gtest.h>

#include "child_process.h"

namespace vyx::testing {
namespace {

DescriptionBuilder WithFixture() {
    return DescriptionBuilder()
        .Install("C:\\APP\\procfix.exe", kFixtureProgram)
        .Install("C:\\Program Files\\My Game\\procfix.exe", kFixtureProgram)
        .Install("C:\\WINDOWS\\procfix.exe", kFixtureProgram);
}

// rfind at position 0 is a prefix test; a line "arg two words" yields "two words".
std::vector<std::string> ReportedArgs(const FixtureLog& log) {
    std::vector<std::string> args;
    for (const std::string& line : log.Lines())
        if (line.rfind("arg ", 0) == 0) args.push_back(line.substr(4));
    return args;
}

TEST(CreateProcess, CommandLineReachesArgv) {
    TestMachine machine(WithFixture());
    FixtureLog log(machine);
    // Quoting rules shown by the cases: backslashes before a quote are halved, a backslash before
    // a quote gives a literal quote, and other backslashes stay as they are. In C++ source
    // a\\\\\"b c\" is a\\"b c", which becomes a\b c. An empty "" is an empty argument, and a
    // doubled quote inside quotes gives one quote.
    static const struct {
        const char* commandLine;
        std::vector<std::string> argv;
    } cases[] = {
        {"C:\\APP\\procfix.exe args a b", {"C:\\APP\\procfix.exe", "args", "a", "b"}},
        {"\"C:\\Program Files\\My Game\\procfix.exe\" args  \"two words\"",
         {"C:\\Program Files\\My Game\\procfix.exe", "args", "two words"}},
        {"c:\\app\\PROCFIX args a\\\\\"b c\" d\\\"e f\\g",
         {"c:\\app\\PROCFIX", "args", "a\\b c", "d\"e", "f\\g"}},
        {"C:\\APP\\procfix.exe args \"\" \"say \"\"hi\"\"\"", {"C:\\APP\\procfix.exe", "args", "", "say \"hi\""}},
    };
    for (const auto& c : cases) {
        log.Clear();
        // Every case must also exit with code 0.
        EXPECT_EQ(RunToEnd(c.commandLine), 0u) << c.commandLine;
        EXPECT_EQ(ReportedArgs(log), c.argv) << c.commandLine;
    }
}

TEST(CreateProcess, ProgramIsFoundAndLearnsItsWindowsPath) {
    TestMachine machine(WithFixture());
    FixtureLog log(machine);
    // The program is searched from the caller's current directory, whatever
    // directory the child is given.
    static const struct {
        const char* callerDirectory;
        // An application name is used as given, with no ".exe" added and no search: "procfix"
        // fails, and "procfix.exe" fails from C:\Program Files. The first token of a command line
        // is searched instead, so "PROCFIX.EXE" from C:\Program Files is found in C:\WINDOWS.
        const char* applicationName;
        const char* commandLine;
        const char* currentDirectory;
        const char* image;  // null: the start fails with `error`
        DWORD error;
    } cases[] = {
        {"C:\\APP", nullptr, "procfix args", nullptr, "C:\\APP\\procfix.exe", 0},
        {"C:\\APP", nullptr, "procfix args", "C:\\WINDOWS", "C:\\APP\\procfix.exe", 0},
        {"C:\\Program Files", nullptr, "PROCFIX.EXE args", nullptr, "C:\\WINDOWS\\PROCFIX.EXE", 0},
        {"C:\\APP", "C:\\Program Files\\My Game\\procfix.exe", "x args", nullptr,
         "C:\\Program Files\\My Game\\procfix.exe", 0},
        {"C:\\APP", "procfix.exe", "x args", nullptr, "C:\\APP\\procfix.exe", 0},
        {"C:\\APP", "procfix", "x args", nullptr, nullptr, ERROR_FILE_NOT_FOUND},  // no ".exe" added
        {"C:\\Program Files", "procfix.exe", "x args", nullptr, nullptr, ERROR_FILE_NOT_FOUND},  // no search
        {"C:\\APP", nullptr, "nosuch.exe args", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
        {"C:\\APP", nullptr, "C:\\NOWHERE\\procfix.exe", nullptr, nullptr, ERROR_PATH_NOT_FOUND},
        {"C:\\APP", nullptr, "procfix.exe args", "C:\\NOWHERE", nullptr, ERROR_DIRECTORY},
        {"C:\\APP", nullptr, nullptr, nullptr, nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // The trace label falls back to the application name and then to "(none)".
        SCOPED_TRACE(c.commandLine ? c.commandLine : c.applicationName ? c.applicationName : "(none)");
        log.Clear();
        // The caller's directory drives the search; the second case shows that the child's
        // directory, C:\WINDOWS, does not.
        ASSERT_TRUE(SetCurrentDirectoryA(c.callerDirectory));
        PROCESS_INFORMATION info;
        SetLastError(0xdeadbeef);
        // A null command line reaches Start as an empty string; with no application name either,
        // the start fails with ERROR_INVALID_PARAMETER.
        BOOL started = Start(c.commandLine ? c.commandLine : "", info, c.currentDirectory, c.applicationName);
        if (!c.image) {
            EXPECT_FALSE(started);
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(info.hProcess, nullptr);
            continue;
        }
        ASSERT_TRUE(started) << GetLastError();
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        auto lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        // The child's first log line names its image as a Windows path, in the case it was found
        // under.
        EXPECT_EQ(lines[0], std::string("image ") + c.image);
    }
}

TEST(CreateProcess, ChildStartsInTheGivenDirectory) {
    TestMachine machine(WithFixture());
    FixtureLog log(machine);
    PROCESS_INFORMATION info;
    // Given in lower case, the directory is reported as "C:\program files\MY GAME": the drive
    // letter goes upper case and the rest stays as passed.
    ASSERT_TRUE(Start("C:\\APP\\procfix.exe cwd", info, "c:\\program files\\MY GAME"));
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cwd C:\\program files\\MY GAME"});
}

}  // namespace
}  // namespace vyx::testing
