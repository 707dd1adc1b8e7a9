// The default handling of the messages the platform's windows rely on. Other
// controls and dialogs build on it: they handle what they need and pass the
// rest here.
#include <algorithm>
#include <cstring>

#include "classes.h"
#include "kernel32/entry_guard.h"
#include "local_windows.h"
#include "user32/input/default_input.h"
#include "user32/painting/default_painting.h"
#include "win32.h"
#include "window_frame.h"
#include "window_internal.h"

namespace vyx::user32 {
namespace {

void SetText(HWND window, LPCSTR text) {
    std::string value = text ? text : "";
    WithLocalWindow(window, [&](LocalWindow& w) { w.text = value; });
    StoreSharedText(window, value);
}

LRESULT GetText(HWND window, WPARAM size, LPSTR buffer) {
    if (!buffer || size == 0) return 0;
    size_t n = 0;
    WithLocalWindow(window, [&](LocalWindow& w) {
        n = std::min(w.text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, w.text.data(), n);
    });
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT TextLength(HWND window) {
    size_t n = 0;
    WithLocalWindow(window, [&](LocalWindow& w) { n = w.text.size(); });
    return static_cast<LRESULT>(n);
}

void AfterMove(HWND window, const WINDOWPOS* pos) {
    if (!pos) return;
    RECT client{};
    GetClientRect(window, &client);  // WM_SIZE tells the client area's size
    if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (!(pos->flags & SWP_NOMOVE)) SendMessageA(window, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    LRESULT painted = 0;
    if (DefaultPainting(window, message, wParam, lParam, painted)) return painted;
    if (DefaultInput(window, message, wParam, lParam, painted)) return painted;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A name that is a resource number (an icon of a static control) is no text.
        if (cs && cs->lpszName && !IsNumberName(cs->lpszName)) SetText(window, cs->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        SetText(window, reinterpret_cast<LPCSTR>(lParam));
        if (HasCaption(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)))) {
            RECT none{};  // the title is in the frame alone
            RedrawWindow(window, &none, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
        }
        return TRUE;
    case WM_GETTEXT:
        return GetText(window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return TextLength(window);
    case WM_WINDOWPOSCHANGED:
        AfterMove(window, reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETNONCLIENTMETRICS) TakeNewMetrics(window);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
            SetFocus(window);
        return 0;
    default:
        return 0;
    }
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}
