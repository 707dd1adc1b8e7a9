// The platform's own libraries as modules: each platform library registers the
// exports that a program may look up by name, with the OS versions that have
// them, and GetModuleHandleA / GetProcAddress find them as on Windows.
#pragma once

#include <initializer_list>

#include "win32.h"

namespace vyx::kernel32 {

enum OsMask : unsigned {
    kOs95 = 1u << 0,
    kOs98 = 1u << 1,
    kOsMe = 1u << 2,
    kOsNT4 = 1u << 3,
    kOs2000 = 1u << 4,
    kOs9x = kOs95 | kOs98 | kOsMe,
    kOsAll = kOs9x | kOsNT4 | kOs2000,
};

// The mask bit of the running machine's OS.
unsigned CurrentOsMask();

struct BuiltinExport {
    const char* name;
    FARPROC proc;
    unsigned osMask = kOsAll;
};

// Turns any function pointer into the FARPROC that GetProcAddress hands out.
// (Through void*, as every function pointer of the platform fits one.)
template <typename F>
FARPROC AsFarProc(F* f) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

// Registers (adds to) the exports of one built-in library. Platform libraries
// call it from a static registration object, before any program code runs.
void RegisterBuiltinExports(const char* dllName, std::initializer_list<BuiltinExport> exports);

struct BuiltinExportRegistration {
    BuiltinExportRegistration(const char* dllName, std::initializer_list<BuiltinExport> exports) {
        RegisterBuiltinExports(dllName, exports);
    }
};

// Handle of a built-in library by its file name ("USER32.DLL", "user32",
// "C:\WINDOWS\SYSTEM\user32.dll"); null when the platform has none of that name.
HMODULE FindBuiltinModule(LPCSTR name);
// Name of a built-in library's handle, or null when it is not one.
const char* BuiltinModuleName(HMODULE module);
// An export of a built-in library that the running OS has, or null.
FARPROC FindBuiltinExport(HMODULE module, LPCSTR procName);

}  // namespace vyx::kernel32
