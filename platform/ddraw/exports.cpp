// Exports of ddraw.dll that programs look up by name. The extended
// enumeration came with the DirectDraw of 98, Me and 2000.
#include "kernel32/builtin_modules.h"

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "ddraw.dll",
    {
        {"DirectDrawCreate", AsFarProc(&DirectDrawCreate)},
        {"DirectDrawEnumerateA", AsFarProc(&DirectDrawEnumerateA)},
        {"DirectDrawEnumerateExA", AsFarProc(&DirectDrawEnumerateExA),
         vyx::kernel32::kOs98 | vyx::kernel32::kOsMe | vyx::kernel32::kOs2000},
    });

}  // namespace
