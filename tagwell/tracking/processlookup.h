// Naming processes through the tool-help snapshot, which is looked up by
// name at each call: systems without it name no process at all.
#pragma once

#include "win32.h"

// The text after the last backslash of a path, or the whole text.
const char* ExeFileNameOf(const char* path);

// Finds the process with the identifier; exeName receives up to 63
// characters and fullPath up to 259. 0 when tool help or the snapshot is not
// available; 1 otherwise, also when no process has the identifier (the
// buffers are then left as they were).
int GetProcessExeName(DWORD processId, char* exeName, char* fullPath);

namespace tracking {

// 1 when a process whose executable file name is exeName (ignoring case)
// runs; its identifier is stored when processId is given. (Exported by name
// from the module as well, hence the namespace.)
int IsProgramRunning(const char* exeName, DWORD* processId);

}  // namespace tracking
