// The multi-monitor functions looked up by name, with one emulated monitor
// where the OS lacks them (Windows 95, NT 4).
#include <algorithm>
#include <cstring>

#include "adapters.h"
#include "procaddress.h"

namespace {

using EnumMonitorsFn = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using MonitorFromPointFn = HMONITOR(WINAPI*)(POINT, DWORD);
using MonitorFromWindowFn = HMONITOR(WINAPI*)(HWND, DWORD);

// Any non-null value that no real monitor handle takes when the OS has none.
const HMONITOR kOnlyMonitor = reinterpret_cast<HMONITOR>(UINT_PTR(0x12340042));

// The primary screen's size from system metrics, with its corner at the origin.
RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

BOOL CompatEnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
    // FindExport looks up the name in the already loaded USER32; when the export is absent, the
    // one-monitor emulation below runs instead.
    if (auto real = FindExport<EnumMonitorsFn>("USER32.DLL", "EnumDisplayMonitors"))
        return real(dc, clip, proc, data);
    RECT rect = ScreenRect();
    // A clip rectangle narrows the screen to the overlap: clip {700, 0, 900, 100} on an 800 by 600
    // screen gives {700, 0, 800, 100}. With no overlap, the function returns TRUE without calling
    // proc.
    if (clip) {
        RECT both = {std::max(rect.left, clip->left), std::max(rect.top, clip->top),
                     std::min(rect.right, clip->right), std::min(rect.bottom, clip->bottom)};
        if (both.left >= both.right || both.top >= both.bottom) return TRUE;
        rect = both;
    }
    proc(kOnlyMonitor, dc, &rect, data);
    return TRUE;
}

BOOL CompatGetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    if (auto real = FindExport<GetMonitorInfoFn>("USER32.DLL", "GetMonitorInfoA"))
        return real(monitor, info);
    // Only the emulated handle is known, and the structure must be at least the size of
    // MONITORINFO.
    if (monitor != kOnlyMonitor || !info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
    info->rcMonitor = ScreenRect();
    // When the work area cannot be read, the whole screen stands in for it.
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &info->rcWork, 0))
        info->rcWork = info->rcMonitor;
    info->dwFlags = MONITORINFOF_PRIMARY;
    // The extended structure also receives the device name DISPLAY.
    if (info->cbSize >= sizeof(MONITORINFOEXA)) {
        auto* extended = reinterpret_cast<LPMONITORINFOEXA>(info);
        std::strcpy(extended->szDevice, "DISPLAY");
    }
    return TRUE;
}

HMONITOR CompatMonitorFromPoint(POINT point, DWORD flags) {
    if (auto real = FindExport<MonitorFromPointFn>("USER32.DLL", "MonitorFromPoint"))
        return real(point, flags);
    RECT screen = ScreenRect();
    bool inside = point.x >= screen.left && point.x < screen.right && point.y >= screen.top &&
                  point.y < screen.bottom;
    // Right and bottom edges are exclusive. A point outside the screen gives null under
    // MONITOR_DEFAULTTONULL and the one monitor under any other flag, so (900, 10) on an 800 by
    // 600 screen yields null only under that flag.
    return inside || flags != MONITOR_DEFAULTTONULL ? kOnlyMonitor : nullptr;
}

HMONITOR CompatMonitorFromWindow(HWND window, DWORD flags) {
    if (auto real = FindExport<MonitorFromWindowFn>("USER32.DLL", "MonitorFromWindow"))
        return real(window, flags);
    // Every window is on the one monitor there is.
    return kOnlyMonitor;
}
