// Exports of user32.dll that programs look up by name. The multi-monitor
// functions came with 98 and 2000; 95 and NT 4 lack them.
#include "kernel32/builtin_modules.h"

namespace {

using vyx::kernel32::AsFarProc;
// OS flags OR-ed together and given to each multi-monitor entry, limiting its lookup by name to
// 98, Me and 2000.
constexpr unsigned kMultiMonitorOs =
    vyx::kernel32::kOs98 | vyx::kernel32::kOsMe | vyx::kernel32::kOs2000;

// A namespace-scope object, so the user32.dll table is registered while this file's globals are
// initialized. Entries without a third field carry no OS mask.
vyx::kernel32::BuiltinExportRegistration g_exports(
    "user32.dll",
    {
        {"MonitorFromWindow", AsFarProc(&MonitorFromWindow), kMultiMonitorOs},
        {"EnumDisplayMonitors", AsFarProc(&EnumDisplayMonitors), kMultiMonitorOs},
        {"MonitorFromPoint", AsFarProc(&MonitorFromPoint), kMultiMonitorOs},
        {"GetMonitorInfoA", AsFarProc(&GetMonitorInfoA), kMultiMonitorOs},
        {"EnumDisplayDevicesA", AsFarProc(&EnumDisplayDevicesA), kMultiMonitorOs},
        {"ChangeDisplaySettingsExA", AsFarProc(&ChangeDisplaySettingsExA), kMultiMonitorOs},
        {"ChangeDisplaySettingsA", AsFarProc(&ChangeDisplaySettingsA)},
        {"EnumDisplaySettingsA", AsFarProc(&EnumDisplaySettingsA)},
        {"GetSystemMetrics", AsFarProc(&GetSystemMetrics)},
        {"SystemParametersInfoA", AsFarProc(&SystemParametersInfoA)},
    });

}  // namespace
