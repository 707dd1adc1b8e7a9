// Modules loaded from files into this process (LoadLibraryA), for the other
// kernel32 files. A module's handle is its load address, as on the platform,
// so that an address inside it can be told as an offset from the handle.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::kernel32 {

// The handle of the executable (GetModuleHandleA(NULL)): where its image starts.
HMODULE ExecutableModule();

// The loaded module of a handle or a name (a base name or a Windows path,
// either without regard to case); null when none is loaded.
HMODULE FindLoadedModule(LPCSTR name);
bool IsLoadedModule(HMODULE module);
// A named export of a loaded module, or null.
FARPROC FindLoadedExport(HMODULE module, LPCSTR procName);
// Windows path of a loaded module; empty when `module` is none.
std::string LoadedModulePath(HMODULE module);
// The loaded module that holds `address`, or null.
HMODULE LoadedModuleContaining(const void* address);

// DLL_PROCESS_DETACH for every module still loaded, the latest loaded first;
// run once at normal process exit.
void DetachModulesAtExit();

}  // namespace vyx::kernel32
