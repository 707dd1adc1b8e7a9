// MonitorFromWindow: the monitor a window lies on, by its rectangle.
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags) try {
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        // An unknown window is treated as lying nowhere: the flags decide.
        rect = {0, 0, 0, 0};
        if (flags == MONITOR_DEFAULTTONEAREST) flags = MONITOR_DEFAULTTOPRIMARY;
    }
    return vyx::display::MonitorFromRectangle(rect, flags);
} catch (...) {
    return vyx::kernel32::Failed(HMONITOR(nullptr));
}
