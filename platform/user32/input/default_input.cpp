#include "default_input.h"

#include "user32/menus/menu_popup.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

HWND ParentOfChild(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
}

// Runs the thread's messages while the mouse is captured for a move or a
// press on the frame; `step` sees each mouse message (screen point) and says
// whether the tracking goes on. Escape ends it too (false); WM_QUIT is put
// back for the loop outside.
template <typename Step>
bool TrackMouse(HWND window, Step&& step) {
    SetCapture(window);
    MSG m;
    bool done = false, cancelled = false;
    while (!done && GetCapture() == window) {
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            cancelled = true;
            break;
        }
        if (m.hwnd == window && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
            done = !step(m.pt, m.message == WM_LBUTTONUP);
        } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            cancelled = done = true;
        } else {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    if (GetCapture() == window) ReleaseCapture();
    return !cancelled;
}

// The caption follows the mouse until the button is released; Escape puts
// the window back.
void MoveByMouse(HWND window, POINT start) {
    RECT from{};
    GetWindowRect(window, &from);
    auto place = [&](int x, int y) {
        SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    bool kept = TrackMouse(window, [&](POINT at, bool released) {
        place(from.left + at.x - start.x, from.top + at.y - start.y);
        return !released;
    });
    if (!kept) place(from.left, from.top);
}

// A press on the close box closes the window when it is released there.
void PressCloseBox(HWND window) {
    bool over = true;
    bool released = TrackMouse(window, [&](POINT at, bool up) {
        over = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLOSE;
        return !up;
    });
    if (released && over) SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Help(HWND window) {
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = GetDlgCtrlID(window);
    help.hItemHandle = window;
    GetCursorPos(&help.MousePos);
    SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

}  // namespace

bool DefaultInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    HWND parent = ParentOfChild(window);
    switch (message) {
        case WM_MOUSEACTIVATE:
            if (parent) result = SendMessageA(parent, message, wParam, lParam);
            if (!result) result = MA_ACTIVATE;
            return true;
        case WM_SETCURSOR:
            result = parent ? SendMessageA(parent, message, wParam, lParam) : FALSE;
            return true;
        case WM_HELP:
            if (parent) result = SendMessageA(parent, message, wParam, lParam);
            return true;
        case WM_KEYF1:
            Help(window);
            return true;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION) SendMessageA(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
            if (wParam == HTCLOSE) PressCloseBox(window);
            if (wParam == HTMENU)
                TrackMenuBar(window, MenuBarItemAt(window, POINT{static_cast<short>(LOWORD(lParam)),
                                                                  static_cast<short>(HIWORD(lParam))}));
            return true;
        case WM_SYSCHAR: {  // Alt with a letter of the menu bar of the window's top-level window
            HWND top = window;
            while (HWND up = ParentOfChild(top)) top = up;
            int item = MenuBarItemOf(top, static_cast<unsigned char>(wParam));
            if (item >= 0) TrackMenuBar(top, item);
            return true;
        }
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_MOVE)
                MoveByMouse(window, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return true;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && !parent) SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace vyx::user32
