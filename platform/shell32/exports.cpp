// Exports of shell32.dll that programs look up by name.
#include "kernel32/builtin_modules.h"
#include "shell32/class_objects.h"
#include "shell32/control_panel.h"

namespace {

using vyx::kernel32::AsFarProc;

// Lookups by name match the strings on the left, so a program asking shell32.dll for
// DllGetClassObject or DllCanUnloadNow gets the Shell-prefixed functions.
vyx::kernel32::BuiltinExportRegistration g_exports("shell32.dll",
                                                   {
                                                       {"Control_RunDLL", AsFarProc(&Control_RunDLL)},
{"DllGetClassObject", AsFarProc(&ShellDllGetClassObject)},
{"DllCanUnloadNow", AsFarProc(&ShellDllCanUnloadNow)},
                                                   });

}  // namespace
