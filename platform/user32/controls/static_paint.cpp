// How static controls look: text on the ground the parent chooses with
// WM_CTLCOLORSTATIC, aligned as the style says; a bitmap at the top left;
// SS_SUNKEN sinks the control by a one-pixel edge.
#include <string>

#include "controls.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/label_text.h"

namespace vyx::user32::controls {
namespace {

void DrawBitmap(HDC dc, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

LabelAlign AlignOf(LONG_PTR type) {
    if (type == SS_CENTER) return LabelAlign::Center;
    if (type == SS_RIGHT) return LabelAlign::Right;
    return LabelAlign::Left;
}

}  // namespace

// Called from a window procedure: nothing may escape it.
void PaintStatic(HWND window, HANDLE image) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    UseFontOf(window, dc);
    RECT r;
    GetClientRect(window, &r);
    HBRUSH ground = ControlColors(window, dc, WM_CTLCOLORSTATIC);
    LONG_PTR style = GetWindowLongA(window, GWL_STYLE), type = style & SS_TYPEMASK;
    FillRect(dc, &r, ground);
    if (type == SS_BITMAP) {
        DrawBitmap(dc, static_cast<HBITMAP>(image));
    } else if (type == SS_ICON) {
        DrawIcon(dc, 0, 0, static_cast<HICON>(image));
    } else {
        char text[1024] = "";
        GetWindowTextA(window, text, sizeof text);
        SetBkMode(dc, TRANSPARENT);
        DrawLabel(dc, text, r,
                  LabelStyle{AlignOf(type), false, false, (style & WS_DISABLED) != 0,
                             !(style & SS_NOPREFIX)});
    }
    if (style & SS_SUNKEN) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(window, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
