/*
 * Starts and ends the programs of the machine's session and keeps a log of it. StartPrograms
 * launches each REG_SZ command of the HKLM Run key, writes each pid to the startup-programs file
 * of the session directory, and waits up to 5 s of real time for the program's first top-level
 * window or its end; IsStarted reads that record back. EndPrograms sends WM_QUERYENDSESSION and
 * WM_ENDSESSION to each top-level window not owned by the caller, waits for the recorded processes
 * (and, if asked, every window owner), terminates those still running and deletes the record.
 * ExitWindowsEx chains these steps and then exits the calling process.
 */
#include "user32/session/session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace vyx::user32::session {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Each wait below gives up once this much steady-clock time has passed, whatever the machine's own
// clock says.
constexpr auto kWait = std::chrono::seconds(5);

fs::path StartedRecord() { return machine::Current().SessionDir() / "startup-programs"; }
fs::path LogFile() { return machine::Current().SessionDir() / "session-log"; }

// A key that cannot be opened gives no commands; values of any type but REG_SZ are skipped.
std::vector<std::string> RunKeyCommands() {
    std::vector<std::string> commands;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return commands;
    // Any result other than ERROR_SUCCESS ends the loop, so a value whose name or data does not
    // fit these buffers ends the list there too.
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

// The vector travels to the callback through EnumWindows' LPARAM; returning TRUE keeps the
// enumeration going to the last window.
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

// A started program counts as up once any top-level window belongs to its process.
bool OwnsTopLevelWindow(DWORD pid) {
    for (HWND window : TopLevelWindows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == pid) return true;
    }
    return false;
}

// A pid that cannot be opened counts as ended; the zero timeout makes the wait a poll rather than
// a block.
bool HasEnded(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return true;
    bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// The machine's clock may run fast; these waits are real time.
template <class Done>
bool WaitRealTime(Done done) {
    // Polls every 5 ms; false means the 5 s ran out before `done` held.
    auto end = std::chrono::steady_clock::now() + kWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<DWORD> StartedPids() {
    std::vector<DWORD> pids;
    std::ifstream record(StartedRecord());
    // A missing record gives no pids, and reading stops at the first text that is not a number.
    for (DWORD pid; record >> pid;) pids.push_back(pid);
    return pids;
}

}  // namespace

bool IsStarted() {
    // Any recorded pid still running is enough; once EndPrograms has removed the record this
    // returns false.
    for (DWORD pid : StartedPids())
        if (!HasEnded(pid)) return true;
    return false;
}

std::vector<Started> StartPrograms() {
    std::vector<Started> started;
    // Truncating drops the pids of any earlier start, so the record holds only this run's
    // programs.
    std::ofstream out(StartedRecord(), std::ios::trunc);
    // Each command is a copy because CreateProcessA takes a writable command-line buffer.
    for (std::string command : RunKeyCommands()) {
        Started s{command};
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info)) {
            // A failed start is reported with pid 0 and its error, and nothing is written to the
            // record.
            s.error = GetLastError();
            started.push_back(s);
            continue;
        }
        // Both handles are closed at once; later checks reopen the process by its pid.
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        s.pid = info.dwProcessId;
        // Flushing after each pid lets IsStarted see a program while the later ones are still
        // starting.
        out << s.pid << "\n" << std::flush;
        // The result is not used: after 5 s the next program starts anyway.
        WaitRealTime([&] { return OwnsTopLevelWindow(s.pid) || HasEnded(s.pid); });
        Log("started " + command + " (process " + std::to_string(s.pid) + ")");
        started.push_back(s);
    }
    return started;
}

std::vector<Ended> EndPrograms(bool everyProgram, DWORD except) {
    // A set, so a pid that is both recorded and owns windows is waited for only once, in ascending
    // order.
    std::set<DWORD> ending;
    for (DWORD pid : StartedPids()) ending.insert(pid);
    for (HWND window : TopLevelWindows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (everyProgram) ending.insert(owner);
        // The caller's windows get neither message; its pid is also erased from the set after the
        // loop.
        if (owner == except) continue;
        BOOL mayEnd = BOOL(SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
        // WM_ENDSESSION carries the window's answer, but a refusal does not stop the session from
        // ending.
        SendMessageA(window, WM_ENDSESSION, mayEnd, 0);
    }
    ending.erase(except);
    std::vector<Ended> ended;
    for (DWORD pid : ending) {
        Ended e{pid};
        // Each pid gets its own 5 s wait, so three programs that never end take about 15 s before
        // all are terminated.
        if (!WaitRealTime([pid] { return HasEnded(pid); })) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
            if (process) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
            // `forced` is set even when the process could not be opened for termination.
            e.forced = true;
        }
        Log("ended process " + std::to_string(pid) + (e.forced ? " (it did not end by itself)" : ""));
        ended.push_back(e);
    }
    std::error_code ignored;
    // Removing the record makes IsStarted false; a record already gone is not an error.
    fs::remove(StartedRecord(), ignored);
    return ended;
}

void Log(const std::string& line) {
    // The file is opened in append mode for each line, so every line reaches it at once and
    // nothing stays open.
    std::ofstream(LogFile(), std::ios::app) << line << "\n";
}

std::vector<std::string> ReadLog() {
    std::vector<std::string> lines;
    std::ifstream in(LogFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vyx::user32::session

// Restarting (or shutting down) the machine ends the session's programs, the
// caller last; a restart starts the start-up programs again, so what they
// read at their start (such as the Setting Manager's switch) takes effect.
// Logging off is not offered: the machine has one session.
BOOL WINAPI ExitWindowsEx(UINT flags, DWORD) try {
    namespace session = vyx::user32::session;
    // EWX_FORCE is accepted and has no effect; EWX_LOGOFF (0) and any other request fail.
    UINT kind = flags & ~UINT(EWX_FORCE);
    if (kind != EWX_REBOOT && kind != EWX_SHUTDOWN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD self = GetCurrentProcessId();
    session::Log(std::string(kind == EWX_REBOOT ? "restart" : "shut-down") + " asked by process " +
                 std::to_string(self));
    // The caller is left out so that it lives on to restart the programs and log its own end.
    session::EndPrograms(true, self);
    if (kind == EWX_REBOOT) session::StartPrograms();
    session::Log("process " + std::to_string(self) + " ends with the session");
    // These paths never return; only a thrown exception yields FALSE.
    ExitProcess(0);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
