// The machine's session as Windows boots and shuts down: the programs of
// HKLM\...\Run start with it, every program ends with it, and ExitWindowsEx
// restarts it. `vyxmachine start` and `stop` are thin callers of this.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32::session {

struct Started {
    std::string command;
    DWORD pid = 0;  // 0: it could not be started
    DWORD error = 0;
};
// True while a program that the session started still runs.
bool IsStarted();
// Starts every program of the Run key in the key's order, waiting until each
// has made its first top-level window (at most 5 s of real time each).
std::vector<Started> StartPrograms();

struct Ended {
    DWORD pid = 0;
    bool forced = false;  // it did not end within 5 s and was ended
};
// Tells every top-level window that the session ends (WM_QUERYENDSESSION,
// then WM_ENDSESSION) and waits for the session's programs to end, ending
// those still running. `everyProgram`: every process that owns a top-level
// window ends too, not only the started ones, as at a restart; `except`
// (the caller) is left alone.
std::vector<Ended> EndPrograms(bool everyProgram, DWORD except);

// One line of the session's log (<session>/session-log), and all of it.
void Log(const std::string& line);
std::vector<std::string> ReadLog();

}  // namespace vyx::user32::session
