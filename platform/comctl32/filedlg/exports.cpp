// Exports of comdlg32.dll, which this library provides.
#include "kernel32/builtin_modules.h"
#include "win32.h"

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "comdlg32.dll", {
                        {"GetOpenFileNameA", AsFarProc(&GetOpenFileNameA)},
                        {"CommDlgExtendedError", AsFarProc(&CommDlgExtendedError)},
                    });

}  // namespace
