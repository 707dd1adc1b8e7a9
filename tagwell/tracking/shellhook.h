// The shell hook: runs in whichever process creates or destroys a top-level
// window, stops a listed game at its first window and tells the hot-key
// daemon, and tells it again when the restarted game's window goes away. It
// keeps no state between calls: everything lives in the status values.
#pragma once

#include "win32.h"

namespace tracking {

// The hook procedure behind the export ShellProc.
LRESULT ShellProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace tracking

// GameInSMStatus verdicts of the game check.
constexpr int kNotListed = 1;
constexpr int kApplyGame = 2;
constexpr int kLeaveGame = 3;

// The game check: looks exeName up in the game list (asking the user when
// the tag is enabled without auto-restore) and writes the verdict into
// GameInSMStatus and *status. 1 for verdicts 1 and 2; 0 for verdict 3 and
// every failure.
int NeedRunSMForGame(const char* exeName, int* status);
// The suite's own programs, never treated as games.
bool IsExcludedProgram(const char* exeName);
// The daemon's window as it publishes it (Keysentry under the adapter's
// UTILITY key); 0 when it cannot be read.
DWORD FindDaemonWindow(const char* deviceName);
