// Activation, foreground and keyboard focus. The active window and the focus
// belong to a thread; the foreground window is machine-wide. A thread is
// told of activation by WM_ACTIVATEAPP, WM_NCACTIVATE and WM_ACTIVATE, and of
// focus by WM_KILLFOCUS and WM_SETFOCUS, on its own thread. When the
// foreground moves to a window of another thread (of this process or
// another), the thread that had it is told to give up its active window and
// focus, and the thread that takes it to activate its window.
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "user32/messages/message_queue.h"
#include "user32/messages/transport.h"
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

// A window with the thread that owns it.
struct Held {
    HWND window = nullptr;
    uint32_t pid = 0, tid = 0;
    bool OfThisThread() const { return pid == SelfPid() && tid == SelfTid(); }
};

// Makes `window` the foreground; returns the window it replaces.
Held TakeForeground(HWND window) {
    StoreLock s;
    Held was;
    if (WindowRecord* old = s.Find(s.Foreground())) was = Held{ToHwnd(old->handle), old->pid, old->tid};
    s.Foreground() = FromHwnd(window);
    return was;
}

// Runs ChangeActivation on the thread of `held`, now or when that thread next
// serves its messages; nobody waits for it.
void TellThread(const Held& held, bool gain, HWND other, uint32_t otherTid) {
    HWND window = held.window;
    if (held.OfThisThread()) {
        ChangeActivation(window, gain, other, otherTid);
    } else if (held.pid == SelfPid()) {
        RunOnThread(held.tid, [=] { ChangeActivation(window, gain, other, otherTid); });
    } else {
        transport::SendPacket(held.pid, transport::Packet{transport::Kind::Activation, held.tid, SelfPid(),
                                                          SelfTid(), 0, FromHwnd(window), gain ? 1u : 0u,
                                                          FromHwnd(other), otherTid, 0});
    }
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

void Deactivate(HWND old, HWND window) {
    if (!IsWindow(old) || old == window) return;
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
}

// `window` has become this thread's active window in place of `old`; the
// foreground was with a window of `previousThread` (0: none).
void Announce(HWND window, HWND old, uint32_t previousThread) {
    if (PalettizedScreen()) SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0);
    if (previousThread != SelfTid()) SendMessageA(window, WM_ACTIVATEAPP, TRUE, previousThread);
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

}  // namespace

void ChangeActivation(HWND window, bool gain, HWND other, uint32_t otherTid) {
    if (!IsWindow(window)) return;
    HWND foreground = GetForegroundWindow();
    if (gain) {
        if (foreground != window) return;  // it has moved on meanwhile
        HWND old;
        if (!SwapThreadWindow(window, &ThreadInput::active, false, old)) return;
        Deactivate(old, window);
        Announce(window, old, otherTid);
        return;
    }
    auto now = GetInfo(foreground);
    if (now && now->OfThisThread()) return;  // the thread has taken it back meanwhile
    {
        ThreadQueue& q = CurrentQueue();
        std::lock_guard<std::mutex> guard(q.mutex);
        if (q.state.active != window) return;
        q.state.active = nullptr;
    }
    // As when a person turns to another program: the caption shows inactive,
    // the program hears that it lost the foreground, and the focus leaves.
    SendMessageA(window, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other));
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, otherTid);
    SetFocus(nullptr);
}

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
    Deactivate(old, window);
    Held was = TakeForeground(window);
    if (was.window && !was.OfThisThread()) TellThread(was, false, window, SelfTid());
    // Still active in its thread: only the foreground comes back to it.
    if (old == window) return old;
    Announce(window, old, was.window ? was.tid : 0);
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// A window of this thread is activated at once; one of another thread, of
// this process or another, when that thread next serves its messages.
BOOL WINAPI SetForegroundWindow(HWND window) try {
    HWND top = TopLevelOf(window);
    auto info = GetInfo(top);
    if (!info) return FALSE;
    if (info->OfThisThread()) {
        SetActiveWindow(top);
        return TRUE;
    }
    Held was = TakeForeground(top);
    if (was.window == top) return TRUE;
    if (was.window) TellThread(was, false, top, info->tid);
    TellThread(Held{top, info->pid, info->tid}, true, was.window, was.window ? was.tid : 0);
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
