// Exports of comctl32.dll that programs look up by name. Window classes:
// "SysAnimate32" (animate.cpp), "SysTabControl32" (tab/), and the property
// sheet's frame and pages (propsheet/).
#include "kernel32/builtin_modules.h"
#include "win32.h"
#include "win32/commctrl.h"

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "comctl32.dll", {
                        {"InitCommonControls", AsFarProc(&InitCommonControls)},
                        {"InitCommonControlsEx", AsFarProc(&InitCommonControlsEx)},
                        {"PropertySheetA", AsFarProc(&PropertySheetA)},
                        {"CreatePropertySheetPageA", AsFarProc(&CreatePropertySheetPageA)},
                        {"DestroyPropertySheetPage", AsFarProc(&DestroyPropertySheetPage)},
                    });

}  // namespace
