// kernel32: modules. The platform's own libraries ("kernel32.dll",
// "user32.dll", ...) are built in; their exports are found by name as on
// Windows, and exist only where the machine's OS has them.
#pragma once

#include "types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

VYXAPI HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
VYXAPI FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
