/*
 * Works out from a window's style bits how far its client area sits inside its rectangle, using
 * the desktop's caption and menu heights and each window's stored menu bar height. It passes
 * metric changes on to windows by updating that height and forcing a frame-changed SetWindowPos.
 */
#include "window_frame.h"

#include "desktop_metrics.h"
#include "kernel32/entry_guard.h"
#include "layout_count.h"
#include "window_store.h"

namespace vyx::user32 {

bool HasCaption(DWORD style) {
    // WS_CAPTION is two bits (WS_BORDER and WS_DLGFRAME); both must be set, so a dialog frame
    // alone has no caption.
    return (style & WS_CAPTION) == WS_CAPTION;
}

int CaptionHeight(DWORD exStyle) {
    return CaptionBarHeight((exStyle & WS_EX_TOOLWINDOW) != 0);
}

int FrameWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return kSizingFrame;
    // A captioned window without WS_THICKFRAME lands here, since WS_CAPTION includes WS_DLGFRAME.
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return kDialogFrame;
    if (style & WS_BORDER) return kBorder;
    return 0;
}

RECT ClientInsets(DWORD style, DWORD exStyle, int menuHeight) {
    int side = FrameWidth(style, exStyle);
    if (exStyle & WS_EX_CLIENTEDGE)
        side += kClientEdge;
    else if (exStyle & WS_EX_STATICEDGE)
        side += kBorder;
    int top = side;
    if (HasCaption(style)) top += CaptionHeight(exStyle);
    // Child windows never count a menu bar. Example: a thick-framed captioned top-level window
    // with default metrics and a menu has side 4 and top 4 + 19 + 19 = 42.
    if (!(style & WS_CHILD)) top += menuHeight;
    return {side, top, side, side};
}

bool SetMenuBarHeight(HWND window, int height) {
    bool changed = false;
    {
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (!r) return false;
        changed = r->menuHeight != height;
        r->menuHeight = height;
    }
    // The store lock is released first because SetWindowPos takes it again in Apply.
    if (changed) NoteLayoutChange();  // the client area and the children moved
    if (changed)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

void TakeNewMetrics(HWND window) {
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) return;
    bool hasMenu = false;
    {
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (!r) return;
        hasMenu = r->menuHeight != 0;
    }
    // A zero height means no menu bar, and the window keeps none.
    if (hasMenu) SetMenuBarHeight(window, MenuBarHeight());
    NoteLayoutChange();
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace vyx::user32

// With `menu`, room for one line of menu bar.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) try {
    if (!rect) return FALSE;
    RECT in = vyx::user32::ClientInsets(style, exStyle, menu ? vyx::user32::MenuBarHeight() : 0);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) try {
    return AdjustWindowRectEx(rect, style, menu, 0);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
