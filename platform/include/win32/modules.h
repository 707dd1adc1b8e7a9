// kernel32: modules. The platform's own libraries ("kernel32.dll",
// "user32.dll", ...) are built in; their exports are found by name as on
// Windows, and exist only where the machine's OS has them. Other modules are
// shared objects on the machine's drives, loaded by their Windows path; their
// entry point is an exported "DllMain" (DllEntryProc).
#pragma once

#include "types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

VYXAPI HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
VYXAPI FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);

typedef BOOL(WINAPI* DllEntryProc)(HINSTANCE instance, DWORD reason, LPVOID reserved);

VYXAPI HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
VYXAPI BOOL WINAPI FreeLibrary(HMODULE module);
VYXAPI DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
