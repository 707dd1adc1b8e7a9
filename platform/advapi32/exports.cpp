// Exports of advapi32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"

namespace {

using vyx::kernel32::AsFarProc;

// This object is constructed during this file's static initialization and hands the registration
// type a name-to-address table for "advapi32.dll". The table holds thirteen registry functions,
// each paired with the function of that name as converted by AsFarProc. Only the ANSI forms and
// the two functions without a character form appear; no wide (W) function is listed.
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
