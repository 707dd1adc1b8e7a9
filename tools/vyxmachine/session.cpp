#include "session.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "commands.h"
#include "win32/session.h"
#include "machine/machine.h"
#include "win32.h"

namespace vyx::tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr auto kReadyWait = std::chrono::seconds(5);

fs::path StartedRecord() { return machine::Current().SessionDir() / "startup-programs"; }

std::vector<std::string> RunKeyCommands() {
    std::vector<std::string> commands;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return commands;
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[1024];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        if (type == REG_SZ) commands.emplace_back(reinterpret_cast<char*>(data));
    }
    RegCloseKey(key);
    return commands;
}

bool OwnsTopLevelWindow(DWORD processId) {
    struct Search {
        DWORD processId;
        bool found;
    } search{processId, false};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId) s->found = true;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts a command line; 0 when it cannot be started.
DWORD Start(std::string commandLine, HANDLE* process = nullptr) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return 0;
    CloseHandle(started.hThread);
    if (process)
        *process = started.hProcess;
    else
        CloseHandle(started.hProcess);
    return started.dwProcessId;
}

void WaitUntilReady(DWORD processId) {
    auto end = std::chrono::steady_clock::now() + kReadyWait;
    while (!OwnsTopLevelWindow(processId) && std::chrono::steady_clock::now() < end) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
        bool ended = !process || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        if (process) CloseHandle(process);
        if (ended) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool WaitForEnd(DWORD processId, DWORD milliseconds) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return true;
    bool ended = WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// The machine's clock may run fast; the grace period is real time.
bool WaitForEndRealTime(DWORD processId) {
    auto end = std::chrono::steady_clock::now() + kReadyWait;
    while (!WaitForEnd(processId, 0)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

int StartSession() {
    std::vector<DWORD> started;
    std::ifstream record(StartedRecord());
    for (DWORD pid; record >> pid;)
        if (!WaitForEnd(pid, 0)) started.push_back(pid);
    if (!started.empty()) {
        std::printf("the machine's session is already started\n");
        return kOk;
    }
    int code = kOk;
    std::ofstream out(StartedRecord(), std::ios::trunc);
    for (const std::string& command : RunKeyCommands()) {
        DWORD pid = Start(command);
        if (!pid) {
            std::fprintf(stderr, "vyxmachine: cannot start %s (error %lu)\n", command.c_str(),
                         static_cast<unsigned long>(GetLastError()));
            code = kMachineError;
            continue;
        }
        out << pid << "\n" << std::flush;
        WaitUntilReady(pid);
        std::printf("started %s (process %lu)\n", command.c_str(), static_cast<unsigned long>(pid));
    }
    std::fflush(stdout);
    return code;
}

int StopSession() {
    for (HWND window : TopLevelWindows()) {
        BOOL mayEnd = BOOL(SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
        SendMessageA(window, WM_ENDSESSION, mayEnd, 0);
    }
    std::ifstream record(StartedRecord());
    for (DWORD pid; record >> pid;) {
        if (WaitForEndRealTime(pid)) continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
        if (process) TerminateProcess(process, 1);
        if (process) CloseHandle(process);
        std::printf("ended process %lu, which did not end with the session\n",
                    static_cast<unsigned long>(pid));
    }
    record.close();
    std::error_code ignored;
    fs::remove(StartedRecord(), ignored);
    std::printf("the machine's session has ended\n");
    return kOk;
}

int RunProgram(const std::vector<std::string>& commandLine, bool wait) {
    std::string command;
    for (const std::string& part : commandLine)
        command += (command.empty() ? "" : " ") +
                   (part.find(' ') != std::string::npos ? "\"" + part + "\"" : part);
    HANDLE process = nullptr;
    DWORD pid = Start(command, &process);
    if (!pid) {
        std::fprintf(stderr, "vyxmachine: cannot start %s (error %lu)\n", command.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return kMachineError;
    }
    std::printf("started %s (process %lu)\n", command.c_str(), static_cast<unsigned long>(pid));
    std::fflush(stdout);
    DWORD exitCode = 0;
    if (wait) {
        WaitForSingleObject(process, INFINITE);
        GetExitCodeProcess(process, &exitCode);
        std::printf("%s ended with exit code %lu\n", command.c_str(),
                    static_cast<unsigned long>(exitCode));
    }
    CloseHandle(process);
    return wait ? int(exitCode) : kOk;
}

int CloseWindowTitled(const std::string& title) {
    HWND window = FindWindowA(nullptr, title.c_str());
    if (!window) {
        std::fprintf(stderr, "vyxmachine: no window titled \"%s\"\n", title.c_str());
        return kBadInput;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && IsWindow(window); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (IsWindow(window)) {
        std::fprintf(stderr, "vyxmachine: the window \"%s\" is still there\n", title.c_str());
        return kMachineError;
    }
    std::printf("closed the window \"%s\"\n", title.c_str());
    return kOk;
}

}  // namespace vyx::tools
