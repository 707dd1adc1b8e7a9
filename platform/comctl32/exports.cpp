// Exports of comctl32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"
#include "win32.h"
#include "win32/commctrl.h"

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "comctl32.dll", {
                        {"InitCommonControls", AsFarProc(&InitCommonControls)},
                        {"InitCommonControlsEx", AsFarProc(&InitCommonControlsEx)},
                    });

}  // namespace
