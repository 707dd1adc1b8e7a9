// The multi-monitor functions. Monitors and their places come from
// display_state.h; the functions exist by name only where the OS has them
// (display_exports.cpp), but answer the same way when linked directly.
#include <algorithm>
#include <cstring>

#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// The test is half-open: the right and bottom edges belong to the next monitor. So (1920, 0) is
// not on {0, 0, 1920, 1080}, but it is on a monitor starting at x = 1920.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

BOOL WINAPI EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) try {
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A display DC's coordinates are the desktop's, so a DC clips nothing more.
    for (const vyx::machine::Monitor& m : vyx::display::CurrentMonitors()) {
        RECT r = m.rect;
        if (clip) {
            // Each monitor's rectangle is cut to the clip. Monitor {1920, 0, 3840, 1080} with clip
            // {0, 0, 1000, 500} gives left 1920 and right 1000, which is empty, so that monitor is
            // skipped.
            r = {std::max(r.left, clip->left), std::max(r.top, clip->top),
                 std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
            if (r.left >= r.right || r.top >= r.bottom) continue;
        }
        // A FALSE from the callback ends the walk early, yet the call still returns TRUE.
        if (!proc(vyx::display::MonitorHandle(m), dc, &r, data)) break;
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) try {
    for (const vyx::machine::Monitor& m : vyx::display::CurrentMonitors())
        if (Contains(m.rect, point)) return vyx::display::MonitorHandle(m);
    // When no monitor contains the point, a zero-size rectangle there lets the flags choose.
    return vyx::display::MonitorFromRectangle({point.x, point.y, point.x, point.y}, flags);
} catch (...) {
    return vyx::kernel32::Failed(HMONITOR(nullptr));
}

BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) try {
    vyx::machine::Monitor m;
    // The handle is checked before the record, so a bad handle with a bad record reports
    // ERROR_INVALID_MONITOR_HANDLE.
    if (!vyx::display::FindMonitor(monitor, m)) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return FALSE;
    }
    if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = m.rect;
    info->rcWork = m.work;
    info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXA)) {
        auto* ex = reinterpret_cast<LPMONITORINFOEXA>(info);
        // Zeroing first and copying at most one byte less than the buffer keeps the name
        // NUL-terminated, cutting a longer one.
        std::memset(ex->szDevice, 0, sizeof(ex->szDevice));
        std::strncpy(ex->szDevice, m.device.c_str(), sizeof(ex->szDevice) - 1);
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
