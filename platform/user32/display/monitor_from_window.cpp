// MonitorFromWindow: the monitor a window lies on, by its rectangle.
#include "display/display_state.h"
#include "kernel32/builtin_modules.h"
#include "win32.h"

HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        // An unknown window is treated as lying nowhere: the flags decide.
        rect = {0, 0, 0, 0};
        if (flags == MONITOR_DEFAULTTONEAREST) flags = MONITOR_DEFAULTTOPRIMARY;
    }
    return vyx::display::MonitorFromRectangle(rect, flags);
}

namespace {
using vyx::kernel32::AsFarProc;
// A multi-monitor function: only where the OS has them.
vyx::kernel32::BuiltinExportRegistration g_exports(
    "user32.dll", {{"MonitorFromWindow", AsFarProc(&MonitorFromWindow),
                    vyx::kernel32::kOs98 | vyx::kernel32::kOsMe | vyx::kernel32::kOs2000}});
}  // namespace
