// The cracked handlers: each message's parameters taken apart once, and
// their defaults, which pass the message on.
#include "framework/window.h"

namespace {

// Sign-extends each 16-bit half, so a half of 0xFFFF gives -1 rather than 65535.
POINT PointOf(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

// Receives what the message map and the command and notify routing left. Handlers returning void
// answer 0, and the others pass their value straight back. A message not listed goes to Default,
// which means the previous procedure or DefWindowProcA.
LRESULT CWindowBase::Crack(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        case WM_DESTROY: OnDestroy(); return 0;
        case WM_CLOSE: OnClose(); return 0;
        case WM_PAINT: OnPaint(); return 0;
        case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // The last argument is the offset from WM_CTLCOLORMSGBOX, which matches the CTLCOLOR_
            // constants in order: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
            return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(wParam),
                                                        reinterpret_cast<HWND>(lParam),
                                                        message - WM_CTLCOLORMSGBOX));
        case WM_TIMER: OnTimer(wParam); return 0;
        case WM_HELP: return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
        // Width and height are unsigned, so unlike WM_MOVE they are taken without sign extension.
        case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_MOVE: {
            POINT p = PointOf(lParam);
            OnMove(p.x, p.y);
            return 0;
        }
        case WM_ACTIVATE:
            // The high word of wParam is the minimised flag, turned into a BOOL.
            OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam) != 0);
            return 0;
        case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
        case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
        case WM_QUERYNEWPALETTE: return OnQueryNewPalette();
        case WM_PALETTECHANGED: OnPaletteChanged(reinterpret_cast<HWND>(wParam)); return 0;
        case WM_DISPLAYCHANGE:
            OnDisplayChange(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        default: return Default();
    }
}

// Each default forwards the message held in current_ to Default, so an override that calls its
// base passes on the same message. The result is cast back to the handler's type.
int CWindowBase::OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
void CWindowBase::OnDestroy() { Default(); }
void CWindowBase::OnClose() { Default(); }
void CWindowBase::OnPaint() { Default(); }
BOOL CWindowBase::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
HBRUSH CWindowBase::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWindowBase::OnTimer(UINT_PTR) { Default(); }
BOOL CWindowBase::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWindowBase::OnSize(UINT, int, int) { Default(); }
void CWindowBase::OnMove(int, int) { Default(); }
void CWindowBase::OnActivate(UINT, HWND, BOOL) { Default(); }
void CWindowBase::OnLButtonUp(UINT, POINT) { Default(); }
void CWindowBase::OnWindowPosChanged(WINDOWPOS*) { Default(); }
BOOL CWindowBase::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWindowBase::OnPaletteChanged(HWND) { Default(); }
void CWindowBase::OnDisplayChange(UINT, int, int) { Default(); }
