// Support for the process and module tests: the fixture program and module,
// and the log they write.
#pragma once

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace vyx::testing {

constexpr const char* kFixtureProgram = "procfix.exe";
constexpr const char* kFixtureModule = "procfix.dll";

// A log file of the test's machine that the fixtures append to; children
// inherit it through the environment.
class FixtureLog {
public:
    explicit FixtureLog(const TestMachine& machine) : path_(machine.Root() / "fixture.log") {
        setenv("VYX_FIXTURE_LOG", path_.c_str(), 1);
    }
    ~FixtureLog() { unsetenv("VYX_FIXTURE_LOG"); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void Clear() const { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_;
};

// Starts a command line on the machine; the process information is zeroed
// when the start fails.
inline BOOL Start(std::string commandLine, PROCESS_INFORMATION& info,
                  const char* currentDirectory = nullptr, const char* applicationName = nullptr) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    info = {};
    return CreateProcessA(applicationName, commandLine.empty() ? nullptr : commandLine.data(), nullptr,
                          nullptr, FALSE, 0, nullptr, currentDirectory, &startup, &info);
}

// Starts a command line and waits for it to end; returns its exit code.
inline DWORD RunToEnd(const std::string& commandLine, const char* currentDirectory = nullptr) {
    PROCESS_INFORMATION info;
    if (!Start(commandLine, info, currentDirectory)) return 0xFFFFFFFF;
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
}

// An export found by name, as the function type it is.
template <typename F>
F ExportAs(FARPROC proc) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

// Whether the host still has the pid at all (a zombie counts as there).
inline bool HostHasPid(DWORD pid) { return kill(static_cast<pid_t>(pid), 0) == 0; }

// Waits up to two seconds for the host to forget a pid.
inline bool PidDisappears(DWORD pid) {
    for (int i = 0; i < 200 && HostHasPid(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !HostHasPid(pid);
}

}  // namespace vyx::testing
