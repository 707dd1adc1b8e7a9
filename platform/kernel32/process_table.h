// The processes of the machine, for the platform's own layers (user32 needs to
// know which processes are alive, and to clean up when this one ends).
//
// Every process that uses the machine has a record in <session>/processes/:
// its pid, its start time (so that a reused pid is never mistaken for the
// process that had it before) and its Windows image path. A record whose
// process has ended, or is a zombie, is never reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win32/types.h"

namespace vyx::kernel32 {

// A process's identity: a pid alone can be reused once its process ends.
struct ProcessKey {
    DWORD pid = 0;
    uint64_t startTime = 0;  // in clock ticks since boot, as the kernel counts it
    bool operator==(const ProcessKey&) const = default;
};

struct ProcessRecord {
    ProcessKey key;
    DWORD parentPid = 0;
    std::string imagePath;  // Windows path of the executable, "C:\GAMES\GAME.EXE"
};

// Adds the calling process to its machine's list (once per machine). Every
// process API calls it; layers whose first act may be something else (creating
// a window) call it too.
void RegisterCurrentProcess();

// The live processes of the current machine, in no particular order.
std::vector<ProcessRecord> LiveProcesses();

// Whether a process is alive and not a zombie; with a key, whether it is still
// the same process. Works for any pid of the host, recorded or not.
bool IsProcessAlive(DWORD pid);
bool IsProcessAlive(const ProcessKey& key);

// The key of a live process; startTime 0 when there is no such process.
ProcessKey KeyOfProcess(DWORD pid);

// Windows image path of a live process of the machine; empty when it has none.
std::string ProcessImagePath(DWORD pid);

// Windows image path of this process.
std::string CurrentImagePath();

// Runs `callback` when this process ends normally (return from main, exit,
// ExitProcess), after the loaded modules had their DLL_PROCESS_DETACH. Not run
// when the process is killed (TerminateProcess).
void OnProcessExit(std::function<void()> callback);

// Writes the record of a process (CreateProcessA does it for the processes it
// starts, before they run).
bool RecordProcess(const ProcessRecord& record);

// The exit code of an ended process, when some process of the machine noted
// it (ExitProcess, TerminateProcess, the parent that reaped it).
bool NoteExitCode(const ProcessKey& key, DWORD exitCode);
bool FindExitCode(const ProcessKey& key, DWORD& exitCode);

}  // namespace vyx::kernel32
