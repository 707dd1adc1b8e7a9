// Activation, foreground and keyboard focus. The active window and the focus
// belong to a thread; the foreground window is machine-wide. A thread is
// told of activation by WM_ACTIVATEAPP, WM_NCACTIVATE and WM_ACTIVATE, and of
// focus by WM_KILLFOCUS and WM_SETFOCUS, on its own thread.
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "user32/messages/message_queue.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {
namespace {

HWND TopLevelOf(HWND window) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    while (r && (r->style & WS_CHILD) && r->parent)
        if (WindowRecord* up = s.Find(r->parent)) r = up;
        else break;
    return r ? ToHwnd(r->handle) : nullptr;
}

// Makes `window` the foreground; returns the thread of the window it replaces
// (0 when none).
uint32_t TakeForeground(HWND window) {
    StoreLock s;
    WindowRecord* old = s.Find(s.Foreground());
    uint32_t oldTid = old ? old->tid : 0;
    s.Foreground() = FromHwnd(window);
    return oldTid;
}

// Puts `window`, a window of this thread (or null where `nullAllowed`), into
// one of the thread's window slots and hands back the one it replaces. False,
// with the last error, when the window may not go there.
bool SwapThreadWindow(HWND window, HWND ThreadInput::*slot, bool nullAllowed, HWND& old) {
    if (window || !nullAllowed) {
        auto info = GetInfo(window);
        if (!info) return false;
        if (!info->OfThisThread()) {
            SetLastError(kErrorWindowOfOtherThread);
            return false;
        }
    }
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    old = q.state.*slot;
    q.state.*slot = window;
    return true;
}

// On a palettized screen a window being activated may realize its palette
// into the foreground first (WM_QUERYNEWPALETTE).
bool PalettizedScreen() {
    return display::CurrentDisplayMode(display::PrimaryAdapter()).bitsPerPixel <= 8;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

HWND WINAPI GetActiveWindow(void) try {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    return q.state.active;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI SetActiveWindow(HWND window) try {
    HWND old;
    if (!SwapThreadWindow(window, &ThreadInput::active, false, old)) return nullptr;
    if (old == window) {
        // Still active in its thread, but another process may have taken the
        // foreground meanwhile (a click there): it comes back.
        TakeForeground(window);
        return old;
    }
    if (IsWindow(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    }
    uint32_t previousThread = TakeForeground(window);
    if (PalettizedScreen()) SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0);
    if (previousThread != SelfTid()) SendMessageA(window, WM_ACTIVATEAPP, TRUE, previousThread);
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// A window of this thread is activated at once and one of another thread of
// this process when that thread next serves its messages; a window of another
// process only becomes the foreground (that process is not told).
BOOL WINAPI SetForegroundWindow(HWND window) try {
    HWND top = TopLevelOf(window);
    auto info = GetInfo(top);
    if (!info) return FALSE;
    if (info->OfThisThread()) {
        SetActiveWindow(top);
        return TRUE;
    }
    TakeForeground(top);
    if (info->OfThisProcess()) RunOnThread(info->tid, [top] { SetActiveWindow(top); });
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

HWND WINAPI GetForegroundWindow(void) try {
    StoreLock s;
    WindowRecord* r = s.Find(s.Foreground());
    return r ? ToHwnd(r->handle) : nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI GetFocus(void) try {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    return q.state.focus;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI SetFocus(HWND window) try {
    HWND old;
    if (!SwapThreadWindow(window, &ThreadInput::focus, true, old)) return nullptr;
    if (old == window) return old;
    if (IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}
