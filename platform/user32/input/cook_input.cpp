// A routed mouse or key event becomes a message in the thread that takes it,
// as the platform does it on retrieval: a key goes to the thread's focus
// window (to its active window as a system key when nothing has the focus);
// a mouse event asks its window what was hit (WM_NCHITTEST), passes through
// windows that answer HTTRANSPARENT, activates the clicked top-level window
// (WM_MOUSEACTIVATE), lets the cursor be set (WM_SETCURSOR) and becomes a
// client or non-client message, a double click when a second press comes
// soon enough at the same place.
#include <cstdlib>

#include "input_internal.h"
#include "user32/messages/message_queue.h"
#include "user32/windows/classes.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_internal.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr int kDoubleClickSlack = 2;  // pixels either way (SM_CXDOUBLECLK 4)

bool CookKey(MSG& e) {
    ThreadQueue& q = CurrentQueue();
    HWND focus, active;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        focus = q.state.focus;
        active = q.state.active;
    }
    if (IsWindow(focus)) {
        e.hwnd = focus;
        return true;
    }
    if (!IsWindow(active)) return false;
    e.hwnd = active;
    if (e.message == WM_KEYDOWN) e.message = WM_SYSKEYDOWN;
    if (e.message == WM_KEYUP) e.message = WM_SYSKEYUP;
    return true;
}

bool WantsDoubleClicks(HWND window) {
    bool wants = false;
    WithLocalWindow(window, [&](LocalWindow& w) { wants = w.cls && (w.cls->style & CS_DBLCLKS); });
    return wants;
}

HWND TopLevel(HWND window) {
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        if (HWND parent = GetParent(window)) window = parent;
        else break;
    return window;
}

// False when the press is eaten by the activation it caused.
bool ActivateOnPress(HWND window, LRESULT hit, UINT message) {
    HWND top = TopLevel(window);
    if (top == GetActiveWindow() && top == GetForegroundWindow()) return true;
    LRESULT answer = SendMessageA(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                  MAKELPARAM(hit, message));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) SetForegroundWindow(top);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// A press close in time and place to the last one on the same window is a
// double click; the press after it starts afresh.
bool DoubleClick(MSG& e, HWND window) {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    ThreadInput::Press& last = q.state.lastPress;
    bool twice = last.window == window && last.message == e.message && e.time - last.time <= GetDoubleClickTime() &&
                 std::abs(e.pt.x - last.at.x) <= kDoubleClickSlack && std::abs(e.pt.y - last.at.y) <= kDoubleClickSlack;
    last = twice ? ThreadInput::Press{} : ThreadInput::Press{window, e.message, e.time, e.pt};
    return twice;
}

// The window the event is for after transparent windows let it through;
// null when it went elsewhere (another thread's window beneath: the event is
// handed on there) or nowhere.
HWND HitWindow(MSG& e, LRESULT& hit) {
    // The capture is looked at again on retrieval: a window of this thread
    // may have taken it after the event was routed (a menu opened by a
    // press takes the release that follows it).
    if (HWND captured = GetCapture()) {
        hit = HTCLIENT;  // a captured mouse talks to the client area
        return captured;
    }
    HWND window = e.hwnd;
    std::vector<HWND> transparent;
    for (;;) {
        hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(e.pt.x, e.pt.y));
        if (hit != HTTRANSPARENT) return window;
        transparent.push_back(window);
        window = WindowAtPoint(e.pt, transparent);
        auto info = GetInfo(window);
        if (!info) return nullptr;
        if (!info->OfThisThread()) {
            e.hwnd = window;
            DeliverInput(e);
            return nullptr;
        }
    }
}

bool CookMouse(MSG& e) {
    if (!IsWindow(e.hwnd)) return false;
    LRESULT hit = HTNOWHERE;
    HWND window = HitWindow(e, hit);
    if (!window || !IsWindowEnabled(window) || hit == HTNOWHERE || hit == HTERROR) return false;
    bool press = e.message == WM_LBUTTONDOWN || e.message == WM_RBUTTONDOWN;
    if (press && !ActivateOnPress(window, hit, e.message)) return false;
    if (!IsWindow(window)) return false;
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hit, e.message));
    bool twice = press && DoubleClick(e, window);
    e.hwnd = window;
    if (hit == HTCLIENT) {
        if (twice && WantsDoubleClicks(window)) e.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        POINT client = e.pt;
        ScreenToClient(window, &client);
        e.lParam = MAKELPARAM(client.x, client.y);
    } else {
        e.message = e.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        if (twice) e.message += WM_NCLBUTTONDBLCLK - WM_NCLBUTTONDOWN;
        e.wParam = static_cast<WPARAM>(hit);
        e.lParam = MAKELPARAM(e.pt.x, e.pt.y);
    }
    return true;
}

}  // namespace

bool CookInput(MSG& event) {
    if (event.message >= WM_KEYFIRST && event.message <= WM_KEYLAST) return CookKey(event);
    return CookMouse(event);
}

}  // namespace vyx::user32
