// The fixture program and hook module of the window tests, on a machine of
// the test's own.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

namespace vyx::testing {

inline DescriptionBuilder WithWindowFixtures() {
    return DescriptionBuilder()
        .Install("C:\\VYXTEST\\wintest.exe", "wintest.exe")
        .Install("C:\\VYXTEST\\winhook.dll", "winhook.dll");
}

// A run of "wintest.exe <arguments>", ended (if need be) when it goes out of scope.
class WindowProgram {
public:
    explicit WindowProgram(const std::string& arguments) {
        std::string line = "C:\\VYXTEST\\wintest.exe " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
    }
    ~WindowProgram() { End(); }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Pid() const { return info_.dwProcessId; }
    void Wait() { WaitForSingleObject(info_.hProcess, INFINITE); }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }
    void End() {
        if (!info_.hProcess) return;
        TerminateProcess(info_.hProcess, 0);
        WaitForSingleObject(info_.hProcess, INFINITE);
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
        info_ = {};
    }

private:
    PROCESS_INFORMATION info_{};
};

// Serves this thread's messages until `done` holds or `ms` pass. The default
// only guards against a hang: programs start slowly under the sanitizers on a
// busy machine, and a test waits for its event, not for a time.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 60000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(5);
    }
    return true;
}

inline std::string TextOf(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace vyx::testing
