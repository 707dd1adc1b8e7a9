// The machine's session as Windows boots and shuts down: the programs
// registered under HKLM\...\Run start at "start" and end at "stop", and a
// program can be run inside the machine.
#pragma once

#include <string>
#include <vector>

namespace vyx::tools {

// Starts every program of the Run key, in the key's order, and waits until
// each has made its first top-level window (at most 5 s each).
int StartSession();
// Tells every top-level window that the session ends (WM_QUERYENDSESSION,
// then WM_ENDSESSION), waits up to 5 s for the programs "start" started to
// end and ends those still running.
int StopSession();
// Starts a program by its command line (a Windows path or a program on the
// machine's path); with wait, waits for its end and returns its exit code.
int RunProgram(const std::vector<std::string>& commandLine, bool wait);
// Posts WM_CLOSE to the top-level window titled `title`, as another program
// of the machine would, and waits up to 5 s for the window to go.
int CloseWindowTitled(const std::string& title);

}  // namespace vyx::tools
