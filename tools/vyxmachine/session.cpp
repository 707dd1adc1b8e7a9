/*
 * Carries out the session commands. It starts and ends the Run-key programs through the user32
 * session layer and prints what happened, launches a single program from a joined command line,
 * and closes a window by its title. StartSession does nothing when the session is already started.
 * RunProgram and CloseWindowTitled stand alone and share no state with the session functions.
 */
#include "session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "commands.h"
#include "machine/machine.h"
#include "user32/session/session.h"
#include "win32.h"

namespace vyx::tools {
namespace {

namespace session = vyx::user32::session;

// Starts a command line; 0 when it cannot be started.
DWORD Start(std::string commandLine, HANDLE* process) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // commandLine is taken by value because CreateProcessA may write into the buffer it is given.
    // On success the thread handle is closed at once and only the process handle is handed back.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return 0;
    CloseHandle(started.hThread);
    *process = started.hProcess;
    return started.dwProcessId;
}

}  // namespace

int StartSession() {
    if (session::IsStarted()) {
        std::printf("the machine's session is already started\n");
        return kOk;
    }
    int code = kOk;
    // A program that fails to start does not stop the rest; the result becomes kMachineError if
    // any of them failed.
    for (const session::Started& s : session::StartPrograms()) {
        if (!s.pid) {
            std::fprintf(stderr, "vyxmachine: cannot start %s (error %lu)\n", s.command.c_str(),
                         static_cast<unsigned long>(s.error));
            code = kMachineError;
            continue;
        }
        std::printf("started %s (process %lu)\n", s.command.c_str(),
                    static_cast<unsigned long>(s.pid));
    }
    std::fflush(stdout);
    return code;
}

int StopSession() {
    // Only programs that had to be forced to end are reported; the closing line prints either way.
    for (const session::Ended& e : session::EndPrograms(false, 0))
        if (e.forced)
            std::printf("ended process %lu, which did not end with the session\n",
                        static_cast<unsigned long>(e.pid));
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
    // Flushed before a possibly long wait so that the "started" line shows at once.
    std::fflush(stdout);
    DWORD exitCode = 0;
    if (wait) {
        WaitForSingleObject(process, INFINITE);
        GetExitCodeProcess(process, &exitCode);
        std::printf("%s ended with exit code %lu\n", command.c_str(),
                    static_cast<unsigned long>(exitCode));
    }
    CloseHandle(process);
    // With wait, the program's own exit code becomes the tool's, so it can coincide with the
    // tool's error codes.
    return wait ? int(exitCode) : kOk;
}

int CloseWindowTitled(const std::string& title) {
    HWND window = FindWindowA(nullptr, title.c_str());
    if (!window) {
        std::fprintf(stderr, "vyxmachine: no window titled \"%s\"\n", title.c_str());
        return kBadInput;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Polls every 50 ms for at most 100 rounds, about 5 s in all.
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
