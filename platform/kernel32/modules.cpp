#include "builtin_modules.h"
#include "win32.h"

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (HMODULE builtin = vyx::kernel32::FindBuiltinModule(moduleName)) return builtin;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    if (FARPROC proc = vyx::kernel32::FindBuiltinExport(module, procName)) return proc;
    SetLastError(vyx::kernel32::BuiltinModuleName(module) ? ERROR_PROC_NOT_FOUND
                                                          : ERROR_INVALID_HANDLE);
    return nullptr;
}
