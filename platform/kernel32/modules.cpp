/*
 * Answers GetModuleHandleA, GetProcAddress and GetModuleFileNameA by asking the built-in modules
 * first and the modules loaded from files second.
 */
#include <cstring>
#include <string>

#include "builtin_modules.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "module_table.h"
#include "process_table.h"
#include "win32.h"

using namespace vyx::kernel32;

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) try {
    if (!moduleName) return ExecutableModule();
    if (HMODULE builtin = FindBuiltinModule(moduleName)) return builtin;
    if (HMODULE loaded = FindLoadedModule(moduleName)) return loaded;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HMODULE(nullptr));
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) try {
    if (FARPROC proc = FindBuiltinExport(module, procName)) return proc;
    if (FARPROC proc = FindLoadedExport(module, procName)) return proc;
    bool known = BuiltinModuleName(module) || IsLoadedModule(module);
    // A known module without that export gives ERROR_PROC_NOT_FOUND; an unknown handle gives
    // ERROR_INVALID_HANDLE.
    SetLastError(known ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(FARPROC(nullptr));
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) try {
    std::string path;
    if (!module || module == ExecutableModule()) {
        path = CurrentImagePath();
    } else if (const char* builtin = BuiltinModuleName(module)) {
        // Built-in modules report a file in the system directory.
        path = std::string(vyx::machine::Machine::kSystemDirectory) + "\\" + builtin;
    } else {
        path = LoadedModulePath(module);
    }
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    // A zero size or a null buffer returns 0 without setting an error.
    if (size == 0 || !fileName) return 0;
    // Fits only with room for the terminator: an 8-character path needs a size of 9 and returns 8.
    if (path.size() < size) {
        std::memcpy(fileName, path.c_str(), path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    // Truncation: 9x cuts the path to fit with its terminator and returns the
    // length copied; NT 4 and 2000 fill the buffer without a terminator.
    if (vyx::machine::Current().Desc().os.IsNtFamily()) {
        std::memcpy(fileName, path.data(), size);
        return size;
    }
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    return size - 1;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}
