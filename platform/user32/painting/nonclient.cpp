// Frames: a thin border is one black line; dialog and sizing frames are a
// raised edge filled out with the button face; the caption is a plain bar in
// the active or inactive caption colour (9x draws no gradient) with the
// title and, with WS_SYSMENU, the close box; WS_EX_CLIENTEDGE sinks the
// client area by a two-pixel edge. A menu bar lies between the caption and
// the client edge.
#include "nonclient.h"

#include <algorithm>
#include <string>

#include "label_text.h"
#include "menu_bar.h"
#include "paint_tools.h"
#include "system_fonts.h"
#include "user32/windows/desktop_metrics.h"
#include "user32/windows/window_frame.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// Reads the flag SetCaptionActive keeps in the window record; a window not in the store counts as
// inactive.
bool CaptionActive(HWND window) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    return r && (r->paintFlags & kCaptionActive);
}

// Draws the frame and leaves `r` just inside it.
void DrawFrame(HDC dc, RECT& r, DWORD style, DWORD exStyle) {
    // FrameWidth picks the frame: kBorder means one mono line, 0 means none, and anything else
    // means a raised edge padded out to that width.
    int width = FrameWidth(style, exStyle);
    if (width == kBorder) {
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_ADJUST);
        return;
    }
    if (width == 0) return;
    // The raised edge takes two pixels, and each further pixel is a ring in the border or face
    // colour; a width of 4 adds two rings.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    int active = (style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_3DFACE;
    for (int i = 2; i < width; ++i) {
        FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, active);
        FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, active);
        FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, active);
        FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, active);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

void DrawCaption(HWND window, HDC dc, RECT& r, const WindowInfo& info) {
    int height = CaptionHeight(info.exStyle);
    // The bar is one pixel shorter than the caption height, and that last row gets a face-coloured
    // line.
    RECT bar{r.left, r.top, r.right, r.top + height - 1};
    bool active = CaptionActive(window);
    FillSolid(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillSolid(dc, {r.left, bar.bottom, r.right, bar.bottom + 1}, COLOR_3DFACE);
    RECT close = CloseBoxRect(info.style, info.exStyle, info.cx);
    if (close.right > close.left) DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    // The title starts 3 pixels in and ends 2 pixels before the close box, or before the bar's end
    // when there is no box.
    RECT text{bar.left + 3, bar.top, (close.right > close.left ? close.left : bar.right) - 2,
              bar.bottom};
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    // A tool window's title is in the small caption font.
    HGDIOBJ font = SelectObject(dc, CaptionFont(info.exStyle));
    DrawLabel(dc, info.text, text, LabelStyle{LabelAlign::Left, true, false, false});
    SelectObject(dc, font);
    // r moves below the caption so the menu bar and client edge start there.
    r.top += height;
}

}  // namespace

RECT MenuBarRect(const WindowInfo& info) {
    // Child windows and windows with no menu height get an empty rectangle, which callers treat as
    // no bar.
    if (!info.menuHeight || (info.style & WS_CHILD)) return {0, 0, 0, 0};
    RECT in = ClientInsets(info.style, info.exStyle, info.menuHeight);
    int side = FrameWidth(info.style, info.exStyle);
    // The bar spans between the side frames and ends above the client edge, whose thickness is the
    // left inset less the frame. For example, frame 4, left inset 6, top inset 40 and menu height
    // 18 put the bar from y 20 to 38.
    return {side, in.top - info.menuHeight - (in.left - side), info.cx - side,
            in.top - (in.left - side)};
}

RECT CloseBoxRect(DWORD style, DWORD exStyle, int width) {
    // Without a caption or a system menu there is no box; the empty rectangle makes drawing and
    // hit testing skip it.
    if (!HasCaption(style) || !(style & WS_SYSMENU)) return {0, 0, 0, 0};
    int frame = FrameWidth(style, exStyle);
    // 16 x 14 beside the 9x caption: the button is the caption's width
    // less 2 and its height less 4.
    NONCLIENTMETRICSA m = CurrentDesktopMetrics().nonClient;
    bool small = (exStyle & WS_EX_TOOLWINDOW) != 0;
    int boxHeight = (small ? m.iSmCaptionHeight : m.iCaptionHeight) - 4;
    int boxWidth = (small ? m.iSmCaptionWidth : m.iCaptionWidth) - 2;
    // For example, window width 200, frame 4, and caption buttons 18 wide and 18 high give left
    // 178, top 6, right 194, bottom 20.
    int right = width - frame - 2, top = frame + 2;
    return {right - boxWidth, top, right, top + boxHeight};
}

void DrawNonClient(HWND window) {
    auto info = GetInfo(window);
    if (!info) return;
    // Draws in window coordinates from the outside in, and each step moves r inward past what it
    // drew.
    HDC dc = GetWindowDC(window);
    RECT r{0, 0, info->cx, info->cy};
    DrawFrame(dc, r, info->style, info->exStyle);
    if (HasCaption(info->style)) DrawCaption(window, dc, r, *info);
    RECT bar = MenuBarRect(*info);
    if (bar.bottom > bar.top) {
        PaintMenuBar(window, dc, bar);
        // The client edge then starts below the menu bar.
        r.top = bar.bottom;
    }
    // A client edge takes two pixels and a static edge one.
    if (info->exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    else if (info->exStyle & WS_EX_STATICEDGE)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    ReleaseDC(window, dc);
}

LRESULT HitTest(HWND window, POINT screen) {
    auto info = GetInfo(window);
    RECT w;
    if (!info || !GetWindowRect(window, &w)) return HTNOWHERE;
    // The point is made relative to the window's top-left corner; points outside the window give
    // HTNOWHERE.
    POINT p{screen.x - w.left, screen.y - w.top};
    if (p.x < 0 || p.y < 0 || p.x >= info->cx || p.y >= info->cy) return HTNOWHERE;
    RECT in = ClientInsets(info->style, info->exStyle, info->menuHeight);
    if (p.x >= in.left && p.y >= in.top && p.x < info->cx - in.right && p.y < info->cy - in.bottom)
        return HTCLIENT;
    int frame = FrameWidth(info->style, info->exStyle);
    // Frame tests come before the close box and caption, so a sizing corner wins where they
    // overlap.
    bool onFrame = p.x < frame || p.y < frame || p.x >= info->cx - frame || p.y >= info->cy - frame;
    if (onFrame) {
        // Only sizing frames give directional hits; other frames answer HTBORDER.
        if (!(info->style & WS_THICKFRAME)) return HTBORDER;
        bool left = p.x < frame, right = p.x >= info->cx - frame;
        bool top = p.y < frame, bottom = p.y >= info->cy - frame;
        // A point in both a horizontal and a vertical band is a corner; for example, top and left
        // together give HTTOPLEFT.
        if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    RECT close = CloseBoxRect(info->style, info->exStyle, info->cx);
    if (p.x >= close.left && p.x < close.right && p.y >= close.top && p.y < close.bottom)
        return HTCLOSE;
    RECT bar = MenuBarRect(*info);
    // Only y is tested against the bar. An empty bar (0 to 0) never matches.
    if (p.y >= bar.top && p.y < bar.bottom) return HTMENU;
    // What is left above the client inset is caption; anything remaining lies in the client edge.
    if (HasCaption(info->style) && p.y < in.top) return HTCAPTION;
    return HTBORDER;  // the client edge
}

void CalcClientRect(HWND window, RECT& rect) {
    auto info = GetInfo(window);
    if (!info) return;
    RECT in = ClientInsets(info->style, info->exStyle, info->menuHeight);
    // If the insets exceed the size, right and bottom are clamped to left and top, giving an empty
    // rectangle rather than an inverted one.
    rect = {rect.left + in.left, rect.top + in.top,
            std::max(rect.left + in.left, rect.right - in.right),
            std::max(rect.top + in.top, rect.bottom - in.bottom)};
}

}  // namespace vyx::user32
