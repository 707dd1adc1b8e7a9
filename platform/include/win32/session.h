// user32: the end of a session, told to every top-level window at shut-down,
// and the call that ends or restarts it.
#pragma once

#include "types.h"

#define WM_QUERYENDSESSION 0x0011
#define WM_ENDSESSION 0x0016

#define EWX_LOGOFF 0
#define EWX_SHUTDOWN 1
#define EWX_REBOOT 2
#define EWX_FORCE 4

// Shutting down or restarting ends every program of the machine, the caller
// last (this call does not return then); a restart starts the start-up
// programs again first. FALSE with ERROR_INVALID_PARAMETER for a log-off.
VYXAPI BOOL WINAPI ExitWindowsEx(UINT flags, DWORD reserved);
