// Exports of gdi32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "gdi32.dll", {
                     {"CreateDCA", AsFarProc(&CreateDCA)},
                     {"DeleteDC", AsFarProc(&DeleteDC)},
                     {"GetDeviceCaps", AsFarProc(&GetDeviceCaps)},
                     {"ExtEscape", AsFarProc(&ExtEscape)},
                 });

}  // namespace
