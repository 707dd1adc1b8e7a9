// The mouse capture: while a window holds it, every mouse event goes to it,
// wherever the cursor is (a button pressed until its release, a caption
// dragged). It is kept machine-wide, beside the cursor, because mouse events
// are routed by whichever process makes them; a thread sees only its own.
#include "kernel32/entry_guard.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// Swaps the capture for `window` (0: none); the window it replaces when
// that one belongs to this thread.
HWND SwapCapture(uint32_t window) {
    StoreLock s;
    uint32_t& capture = s.Input().capture;
    WindowRecord* old = s.Find(capture);
    capture = window;
    return old && old->pid == SelfPid() && old->tid == SelfTid() ? ToHwnd(old->handle) : nullptr;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

HWND WINAPI SetCapture(HWND window) try {
    auto info = GetInfo(window);
    if (!info) return nullptr;
    if (!info->OfThisThread()) {
        SetLastError(kErrorWindowOfOtherThread);
        return nullptr;
    }
    HWND old = SwapCapture(FromHwnd(window));
    if (old && old != window) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

HWND WINAPI GetCapture(void) try {
    StoreLock s;
    WindowRecord* r = s.Find(s.Input().capture);
    return r && r->pid == SelfPid() && r->tid == SelfTid() ? ToHwnd(r->handle) : nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// Only the thread that holds the capture gives it up.
BOOL WINAPI ReleaseCapture(void) try {
    HWND held = GetCapture();
    if (!held) return TRUE;
    SwapCapture(0);
    SendMessageA(held, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
