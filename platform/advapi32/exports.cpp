// Exports of advapi32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"

namespace {

// Through void (*)(), which matches every function type, so the cast says
// on purpose what it does.
template <typename F>
FARPROC AsFarProc(F* f) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

vyx::kernel32::BuiltinExportRegistration g_exports(
    "advapi32.dll", {
                        {"RegOpenKeyExA", AsFarProc(&RegOpenKeyExA)},
                        {"RegOpenKeyA", AsFarProc(&RegOpenKeyA)},
                        {"RegCreateKeyExA", AsFarProc(&RegCreateKeyExA)},
                        {"RegCreateKeyA", AsFarProc(&RegCreateKeyA)},
                        {"RegCloseKey", AsFarProc(&RegCloseKey)},
                        {"RegFlushKey", AsFarProc(&RegFlushKey)},
                        {"RegDeleteKeyA", AsFarProc(&RegDeleteKeyA)},
                        {"RegQueryValueExA", AsFarProc(&RegQueryValueExA)},
                        {"RegSetValueExA", AsFarProc(&RegSetValueExA)},
                        {"RegDeleteValueA", AsFarProc(&RegDeleteValueA)},
                        {"RegEnumKeyA", AsFarProc(&RegEnumKeyA)},
                        {"RegEnumValueA", AsFarProc(&RegEnumValueA)},
                        {"RegQueryInfoKeyA", AsFarProc(&RegQueryInfoKeyA)},
                    });

}  // namespace
