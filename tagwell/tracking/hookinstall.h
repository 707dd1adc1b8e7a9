// Installing the shell hook in exactly one process of the machine.
#pragma once

#include "statusvalues.h"

// Takes the hook over when the hook loader asks for it or nobody owns it:
// resets the status values and installs the exported ShellProc of module
// for all threads. Returns the new handle, or null when another process owns
// the hook or the installation failed. The test of HookHandle and its write
// happen under one machine-wide lock, so two processes starting at the same
// moment never both install.
HHOOK InstallShellHookOnce(const StatusValues& status, HINSTANCE module);
