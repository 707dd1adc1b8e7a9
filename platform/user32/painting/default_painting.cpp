/*
 * Answers the painting messages for the default window procedure. Each case either draws through
 * the non-client and control-colour helpers or answers from the window's stored class, record and
 * style. DefaultPainting returns false for any other message, so the caller can go on handling it.
 * result is reset to 0 first, so cases that only draw return 0.
 */
#include "default_painting.h"

#include "control_colors.h"
#include "nonclient.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

LRESULT EraseWithClassBrush(HWND window, HDC dc) {
    HBRUSH brush = nullptr;
    // A window with no class, or a class with no background brush, leaves brush null. Then nothing
    // is filled, and 0 tells the caller the background was not erased.
    WithLocalWindow(window, [&](LocalWindow& w) { brush = w.cls ? w.cls->background : nullptr; });
    RECT client;
    if (!brush || !GetClientRect(window, &client)) return 0;
    FillRect(dc, &client, brush);
    return 1;
}

// Marks the caption active or not; redraws the frame when that changes.
void SetCaptionActive(HWND window, bool active) {
    bool changed = false;
    {
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (!r) return;
        uint32_t before = r->paintFlags;
        r->paintFlags = active ? before | kCaptionActive : before & ~kCaptionActive;
        changed = before != r->paintFlags;
    }
    // The frame is drawn after the store lock is released, and only when the bit flipped and the
    // window is visible. A repeated WM_NCACTIVATE with the same state draws nothing.
    if (changed && IsWindowVisible(window)) DrawNonClient(window);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    // EndPaint is called only when BeginPaint gave a context; nothing is drawn in between.
    if (BeginPaint(window, &ps)) EndPaint(window, &ps);
}

}  // namespace

bool DefaultPainting(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return true;
        case WM_ERASEBKGND:
            result = EraseWithClassBrush(window, reinterpret_cast<HDC>(wParam));
            return true;
        case WM_NCPAINT:
            DrawNonClient(window);
            return true;
        case WM_NCACTIVATE:
            SetCaptionActive(window, wParam != 0);
            // TRUE lets the activation change go ahead.
            result = TRUE;
            return true;
        case WM_NCHITTEST:
            // The screen point is packed as two signed 16-bit halves, and the short casts keep
            // negative coordinates. For example, LOWORD 0xFFF6 becomes -10.
            result = HitTest(
                window, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return true;
        case WM_NCCALCSIZE: {
            // With wParam set, lParam is an NCCALCSIZE_PARAMS and only its first rectangle is
            // turned into the client rectangle; otherwise lParam is the rectangle itself. A null
            // rectangle is skipped.
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : reinterpret_cast<RECT*>(lParam);
            if (r) CalcClientRect(window, *r);
            return true;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            result = reinterpret_cast<LRESULT>(
                DefaultControlColors(reinterpret_cast<HDC>(wParam), message));
            return true;
        default:
            return false;
    }
}

}  // namespace vyx::user32
