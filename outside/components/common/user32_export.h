// A user32 function that not every OS has, looked up by name and typed as the
// caller expects it; null where the OS lacks it.
#pragma once

#include "win32.h"

namespace vyx::components {

template <typename F>
F User32Export(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC proc = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through the generic function type, which every function type may take.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace vyx::components
