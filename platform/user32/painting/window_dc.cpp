// Device contexts of windows: GetDC (client area), GetWindowDC (the whole
// window) and ReleaseDC. A window's context draws on the machine's screen at
// the window's place, limited to the part of it that shows (the window order
// of the whole machine decides); GetDC(NULL) covers the screen.
#include "window_dc.h"

#include "display/display_state.h"
#include "gdi32/dc_state.h"
#include "kernel32/entry_guard.h"
#include "user32/windows/window_internal.h"
#include "window_areas.h"

namespace vyx::user32 {
namespace {

HDC NewContext(POINT origin, std::shared_ptr<const gdi32::RectList> visible) {
    gdi32::DeviceContext dc;
    dc.adapter = display::PrimaryMonitor().adapter;
    dc.origin = origin;
    dc.visible = std::move(visible);
    return gdi32::NewDeviceContext(gdi32::WithDefaultObjects(dc));
}

}  // namespace

HDC WindowContext(HWND window, bool clientOnly, const gdi32::RectList* within) {
    RectList visible;
    POINT origin{};
    {
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        ScreenRects at = ScreenRectsOf(s, *r);
        RECT corner = clientOnly ? at.client : at.window;
        origin = {corner.left, corner.top};
        visible = VisibleArea(s, *r, clientOnly);
    }
    if (within) visible = gdi32::Intersect(visible, *within);
    return NewContext(origin, std::make_shared<const gdi32::RectList>(std::move(visible)));
}

HDC ScreenContext(const gdi32::RectList& area) {
    return NewContext({0, 0}, std::make_shared<const gdi32::RectList>(area));
}

}  // namespace vyx::user32

HDC WINAPI GetDC(HWND window) try {
    if (!window) return vyx::user32::NewContext({0, 0}, nullptr);
    return vyx::user32::WindowContext(window, true);
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}

HDC WINAPI GetWindowDC(HWND window) try {
    if (!window) return GetDC(nullptr);
    return vyx::user32::WindowContext(window, false);
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}

int WINAPI ReleaseDC(HWND, HDC dc) try {
    return DeleteDC(dc) ? 1 : 0;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
