// Device contexts of windows: GetDC (client area), GetWindowDC (the whole
// window) and ReleaseDC. A window's context draws on the machine's screen at
// the window's place, clipped to the window; GetDC(NULL) covers the screen.
#include "display/display_state.h"
#include "gdi32/dc_state.h"
#include "kernel32/entry_guard.h"
#include "user32/windows/window_internal.h"

namespace {

HDC WindowContext(HWND window) {
    vyx::gdi32::DeviceContext dc;
    dc.adapter = vyx::display::PrimaryMonitor().adapter;
    if (window) {
        RECT area;
        if (!GetWindowRect(window, &area)) return nullptr;
        dc.origin = {area.left, area.top};
        dc.clip = area;
    }
    return vyx::gdi32::NewDeviceContext(vyx::gdi32::WithDefaultObjects(dc));
}

}  // namespace

// Windows have no non-client area yet, so both contexts cover the window.
HDC WINAPI GetDC(HWND window) try {
    return WindowContext(window);
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}
HDC WINAPI GetWindowDC(HWND window) try {
    return WindowContext(window);
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}

int WINAPI ReleaseDC(HWND, HDC dc) try {
    return DeleteDC(dc) ? 1 : 0;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
