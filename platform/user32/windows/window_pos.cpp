// Visibility, enabled state, position, size and z-order. Changes go through
// SetWindowPos, which tells the window with WM_WINDOWPOSCHANGING and
// WM_WINDOWPOSCHANGED (DefWindowProcA turns the latter into WM_SIZE and
// WM_MOVE). A window of another thread or process is told by a send.
#include <algorithm>

#include "kernel32/entry_guard.h"
#include "layout_count.h"
#include "window_frame.h"
#include "window_internal.h"
#include "window_store.h"

namespace vyx::user32 {
namespace {

// Writes the already settled position into the table under one lock. An insert-after handle that
// is missing, is the window itself or is not a sibling leaves the z-order alone, while the move,
// size and visibility still apply.
bool Apply(HWND window, HWND insertAfter, const WINDOWPOS& pos) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) return false;
    // Noted first, even when nothing ends up changing, so device contexts check their area again.
    NoteLayoutChange();
    if (!(pos.flags & SWP_NOMOVE)) {
        r->x = pos.x;
        r->y = pos.y;
    }
    if (!(pos.flags & SWP_NOSIZE)) {
        r->cx = pos.cx;
        r->cy = pos.cy;
    }
    if (pos.flags & SWP_SHOWWINDOW) r->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) r->style &= ~WS_VISIBLE;
    if (pos.flags & SWP_NOZORDER) return true;
    // HWND_TOPMOST and HWND_NOTOPMOST set or clear the flag and then go to the top of the sibling
    // list, like HWND_TOP.
    if (insertAfter == HWND_TOPMOST) r->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) r->exStyle &= ~WS_EX_TOPMOST;
    WindowRecord* after = nullptr;
    if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM && insertAfter != HWND_TOPMOST &&
        insertAfter != HWND_NOTOPMOST) {
        after = s.Find(insertAfter);
        if (!after || after->parent != r->parent || after == r) return true;
    }
    // Unlinked before relinking so the record is never in the list twice.
    s.Unlink(*r);
    if (after) s.Link(*r, StoreLock::Place::After, after);
    else s.Link(*r, insertAfter == HWND_BOTTOM ? StoreLock::Place::Bottom : StoreLock::Place::Top);
    return true;
}

// Whether the change may show or hide anything.
bool Redraws(UINT flags) {
    if (flags & SWP_NOREDRAW) return false;
    // Example: SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER alone redraws nothing; adding
    // SWP_FRAMECHANGED makes it redraw.
    constexpr UINT kUnchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    return (flags & kUnchanged) != kUnchanged ||
           (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
}

bool Activates(const WindowInfo& info, UINT flags) {
    // Only a top-level window of the calling thread, shown without SWP_NOACTIVATE, becomes active.
    return (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE) && !(info.style & WS_CHILD) &&
           info.OfThisThread();
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                         UINT flags) try {
    auto info = GetInfo(window);
    if (!info) return FALSE;
    WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
    // Unchanged coordinates are filled in so WM_WINDOWPOSCHANGING handlers and Apply see the real
    // values rather than zeros.
    if (flags & SWP_NOMOVE) {
        pos.x = info->x;
        pos.y = info->y;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = info->cx;
        pos.cy = info->cy;
    }
    // Showing a visible window or hiding a hidden one is no change, so the flag is dropped and
    // neither redraws nor activates.
    if ((flags & SWP_SHOWWINDOW) && (info->style & WS_VISIBLE)) pos.flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !(info->style & WS_VISIBLE)) pos.flags &= ~SWP_HIDEWINDOW;
    // The handler receives a pointer to pos and may alter it; every later step reads pos, not the
    // arguments.
    SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    bool redraws = Redraws(pos.flags);
    // What showed before must be taken before Apply moves the record.
    std::vector<RECT> shownBefore = redraws ? ShownPart(window) : std::vector<RECT>{};
    if (!Apply(window, pos.hwndInsertAfter, pos)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (redraws) RepaintAfterChange(window, shownBefore);
    // Uses the style read before the change; pos.flags already lacks SWP_SHOWWINDOW when the
    // window was visible.
    if (Activates(*info, pos.flags)) SetActiveWindow(window);
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Returns whether the window was visible before.
BOOL WINAPI ShowWindow(HWND window, int command) try {
    auto info = GetInfo(window);
    if (!info) return FALSE;
    bool was = info->style & WS_VISIBLE;
    bool show = command != SW_HIDE;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    if (command == SW_SHOWNOACTIVATE || command == SW_SHOWNA || command == SW_SHOWMINNOACTIVE ||
        command == SW_HIDE)
        flags |= SWP_NOACTIVATE;
    // With no change in visibility no messages are sent, but showing a visible top-level window of
    // this thread still activates it unless the command forbids that.
    if (show == was) {
        if (show && !(flags & SWP_NOACTIVATE) && !(info->style & WS_CHILD) && info->OfThisThread())
            SetActiveWindow(window);
        return was;
    }
    // WM_SHOWWINDOW goes out before the change, while the window still has its old visibility.
    SendMessageA(window, WM_SHOWWINDOW, show, 0);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, flags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return was;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// A window is visible when it and every ancestor have WS_VISIBLE.
BOOL WINAPI IsWindowVisible(HWND window) try {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) return FALSE;
    // Walks up through the parents; a parent handle that finds no record ends the walk as visible.
    for (; r; r = r->parent ? s.Find(r->parent) : nullptr)
        if (!(r->style & WS_VISIBLE)) return FALSE;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI IsWindowEnabled(HWND window) try {
    auto info = GetInfo(window);
    return info && !(info->style & WS_DISABLED);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Returns whether the window was disabled before.
BOOL WINAPI EnableWindow(HWND window, BOOL enable) try {
    auto info = GetInfo(window);
    if (!info) return FALSE;
    bool wasDisabled = info->style & WS_DISABLED;
    // Example: enable TRUE on an enabled window makes both sides false and returns FALSE without a
    // message.
    if (wasDisabled == !enable) return wasDisabled;
    {
        StoreLock s;
        // Flipping the bit relies on the state read above to set or clear it.
        if (WindowRecord* r = s.Find(window)) r->style ^= WS_DISABLED;
    }
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL) try {
    // The repaint argument is ignored; the move and size follow SetWindowPos's own redraw rule.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI BringWindowToTop(HWND window) try {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) try {
    auto info = GetInfo(window);
    if (!info || !rect) return FALSE;
    POINT origin = ScreenOrigin(window);
    *rect = RECT{origin.x, origin.y, origin.x + info->cx, origin.y + info->cy};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) try {
    auto info = GetInfo(window);
    if (!info || !rect) return FALSE;
    RECT in = ClientInsets(info->style, info->exStyle, info->menuHeight);
    *rect = RECT{0, 0, std::max(0, info->cx - in.left - in.right),
                 std::max(0, info->cy - in.top - in.bottom)};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) try {
    if (!IsWindow(window) || !point) return FALSE;
    POINT origin = ClientOrigin(window);
    // Adding the client origin maps client to screen; ScreenToClient subtracts the same origin.
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) try {
    if (!IsWindow(window) || !point) return FALSE;
    POINT origin = ClientOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
