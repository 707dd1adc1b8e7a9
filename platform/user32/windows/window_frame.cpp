#include "window_frame.h"

#include "kernel32/entry_guard.h"

namespace vyx::user32 {

bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

int FrameWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return kSizingFrame;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return kDialogFrame;
    if (style & WS_BORDER) return kBorder;
    return 0;
}

RECT ClientInsets(DWORD style, DWORD exStyle) {
    int side = FrameWidth(style, exStyle);
    if (exStyle & WS_EX_CLIENTEDGE)
        side += kClientEdge;
    else if (exStyle & WS_EX_STATICEDGE)
        side += kBorder;
    int top = side;
    if (HasCaption(style)) top += (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
    return {side, top, side, side};
}

}  // namespace vyx::user32

// Menus are not drawn by the platform, so `menu` adds nothing.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) try {
    if (!rect) return FALSE;
    RECT in = vyx::user32::ClientInsets(style, exStyle);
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
