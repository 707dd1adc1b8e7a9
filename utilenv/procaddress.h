// An export looked up by name, typed as the caller expects it.
#pragma once

#include "win32.h"

template <typename F>
F FindExport(HMODULE module, const char* procName) {
    if (!module) return nullptr;
    // Through the generic function type, which every function type may take.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, procName)));
}

template <typename F>
F FindExport(const char* moduleName, const char* procName) {
    return FindExport<F>(GetModuleHandleA(moduleName), procName);
}
