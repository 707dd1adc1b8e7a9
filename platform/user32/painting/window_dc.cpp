// Device contexts of windows: GetDC (client area), GetWindowDC (the whole
// window) and ReleaseDC. A window's context draws on the machine's screen at
// the window's place, limited to the part of it that shows (the window order
// of the whole machine decides, again before each drawing call once windows
// have changed); GetDC(NULL) covers the screen.
#include "window_dc.h"

#include "display/display_state.h"
#include "gdi32/dc_state.h"
#include "gdi32/window_area.h"
#include "kernel32/entry_guard.h"
#include "user32/windows/layout_count.h"
#include "user32/windows/window_internal.h"
#include "window_areas.h"

namespace vyx::user32 {
namespace {

HDC NewContext(gdi32::DeviceContext dc) {
    dc.adapter = display::PrimaryAdapter();
    return gdi32::NewDeviceContext(gdi32::WithDefaultObjects(dc));
}

// Where a window context lies and what of it shows, as the windows stand now.
bool WindowArea(HWND window, bool clientOnly, POINT& origin, RectList& visible) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) return false;
    ScreenRects at = ScreenRectsOf(s, *r);
    RECT corner = clientOnly ? at.client : at.window;
    origin = {corner.left, corner.top};
    visible = VisibleArea(s, *r, clientOnly);
    return true;
}

const gdi32::WindowAreaSource kWindowAreas{
    LayoutChangeCount, [](const gdi32::DeviceContext& dc, POINT& origin, RectList& visible) {
        return WindowArea(dc.window, dc.clientOnly, origin, visible);
    }};

}  // namespace

HDC WindowContext(HWND window, bool clientOnly, const gdi32::RectList* within) {
    static const bool told = (gdi32::SetWindowAreaSource(kWindowAreas), true);
    (void)told;
    gdi32::DeviceContext dc;
    dc.window = window;
    dc.clientOnly = clientOnly;
    dc.windowChanges = LayoutChangeCount();
    RectList visible;
    if (!WindowArea(window, clientOnly, dc.origin, visible)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (within) {
        visible = gdi32::Intersect(visible, *within);
        dc.within = std::make_shared<const RectList>(
            gdi32::Offset(*within, -dc.origin.x, -dc.origin.y));
    }
    dc.visible = std::make_shared<const RectList>(std::move(visible));
    return NewContext(std::move(dc));
}

HDC ScreenContext(const gdi32::RectList& area) {
    gdi32::DeviceContext dc;
    dc.visible = std::make_shared<const gdi32::RectList>(area);
    return NewContext(std::move(dc));
}

}  // namespace vyx::user32

HDC WINAPI GetDC(HWND window) try {
    if (!window) return vyx::user32::NewContext({});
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
