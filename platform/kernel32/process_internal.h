// What the process files of kernel32 share among themselves.
#pragma once

#include <filesystem>

#include "process_table.h"

namespace vyx::kernel32 {

// The key of a process that may already be a zombie (a child not yet reaped).
ProcessKey KeyOfAnyProcess(DWORD pid);

// Exit codes of a given machine's session (a reaper thread may outlive the
// machine its child was started on).
bool NoteExitCodeIn(const std::filesystem::path& sessionDir, const ProcessKey& key, DWORD exitCode);
bool FindExitCodeIn(const std::filesystem::path& sessionDir, const ProcessKey& key, DWORD& exitCode);

// Makes sure that the exit work (module detach, then OnProcessExit callbacks)
// runs at normal exit before anything registered so far is destroyed: called
// after each module load, since a module's own static objects are destroyed
// at exit in the reverse order of their registration.
void ArmProcessExit();

// Ends this process at once, without any exit work, as TerminateProcess does.
[[noreturn]] void KillCurrentProcess(DWORD exitCode);

}  // namespace vyx::kernel32
