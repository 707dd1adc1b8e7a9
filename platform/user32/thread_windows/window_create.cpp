// Creating and destroying windows, with the messages the platform sends on
// the way: WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE and WM_PARENTNOTIFY on
// creation; WM_DESTROY (parent first) and WM_NCDESTROY (children first) on
// destruction, owned windows going before their owner.
#include <cstring>
#include <vector>

#include "kernel32/entry_guard.h"
#include "user32/messages/hooks.h"
#include "user32/messages/message_queue.h"
#include "user32/windows/classes.h"
#include "user32/windows/desktop_metrics.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_frame.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// The size used when the caller passes CW_USEDEFAULT as the width.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Store handles of the parent and owner, where 0 means none. A child gets only a parent, and a
// top-level window made with a parent gets only an owner.
struct Placement {
    uint32_t parent = 0, owner = 0;
};

// Children hang below their parent; a top-level window created with a
// parent is owned by that parent's top-level ancestor.
bool Place(HWND parent, DWORD style, Placement& out) {
    // Without a parent only a top-level window is valid; a WS_CHILD style fails with
    // kErrorTopLevelChild.
    if (!parent) {
        if (style & WS_CHILD) {
            SetLastError(kErrorTopLevelChild);
            return false;
        }
        return true;
    }
    // One lock covers both the lookup and the climb to the top-level ancestor.
    StoreLock s;
    WindowRecord* p = s.Find(parent);
    if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (style & WS_CHILD) {
        out.parent = p->handle;
        return true;
    }
    // Climbs parent links until it reaches a record with no parent, or one whose parent no longer
    // resolves. For example, a top-level window made with grandchild g as parent ends up owned by
    // a.
    while (p->parent)
        if (WindowRecord* up = s.Find(p->parent)) p = up;
        else break;
    out.owner = p->handle;
    return true;
}

// Allocates a record, fills it and links it into the z-order, all under the store lock. It returns
// null with ERROR_NOT_ENOUGH_MEMORY when no record can be had.
HWND AddToTable(const WindowClass& cls, DWORD style, DWORD exStyle, int x, int y,
                int cx, int cy, const Placement& place, HMENU menu) {
    StoreLock s;
    WindowRecord* r = s.Allocate();
    if (!r) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    r->parent = place.parent;
    r->owner = place.owner;
    r->style = style & ~WS_VISIBLE;  // shown below, with its messages
    r->exStyle = exStyle;
    // For a child the HMENU argument carries the control id, cut to 32 bits; top-level windows get
    // id 0.
    r->id = (style & WS_CHILD) ? static_cast<int32_t>(reinterpret_cast<intptr_t>(menu)) : 0;
    // Only a top-level window that has a menu reserves a menu bar height.
    r->menuHeight = !(style & WS_CHILD) && menu ? MenuBarHeight() : 0;
    r->x = x;
    r->y = y;
    r->cx = cx;
    r->cy = cy;
    // At most kClassNameMax - 1 bytes are copied, so a longer class name is cut short.
    std::strncpy(r->className, cls.name.c_str(), kClassNameMax - 1);
    // Children go below their siblings and top-level windows on top, which is the order the query
    // tests expect.
    s.Link(*r, (style & WS_CHILD) ? StoreLock::Place::Bottom : StoreLock::Place::Top);
    if (!(style & WS_CHILD)) ++s.TopLevelGeneration();
    return ToHwnd(r->handle);
}

// Clears the current thread's active and focus slots and drops its timers for the window, all
// under the queue mutex.
void ForgetFocus(HWND window) {
    ThreadQueue& q = CurrentQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    if (q.state.active == window) q.state.active = nullptr;
    if (q.state.focus == window) q.state.focus = nullptr;
    std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == window; });
}

// Thread state goes first, then capture and the store record under the store lock, then the
// process's local entry.
void Forget(HWND window) {
    ForgetFocus(window);
    {
        StoreLock s;
        if (s.Input().capture == FromHwnd(window)) s.Input().capture = 0;
        if (WindowRecord* r = s.Find(window)) s.Free(*r);
    }
    RemoveLocalWindow(window);
}

// Returns a snapshot taken under the lock, so callers can send messages to the children without
// holding it.
std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> out;
    StoreLock s;
    if (WindowRecord* r = s.Find(window))
        for (WindowRecord* c : s.Children(r)) out.push_back(ToHwnd(c->handle));
    return out;
}

// Lists only the top-level windows of this thread that the window owns.
std::vector<HWND> OwnedBy(HWND window) {
    std::vector<HWND> out;
    StoreLock s;
    for (WindowRecord* r : s.Children(nullptr))
        if (r->owner == FromHwnd(window) && r->pid == SelfPid() && r->tid == SelfTid())
            out.push_back(ToHwnd(r->handle));
    return out;
}

// WM_DESTROY reaches each window before its children.
void SendDestroy(HWND window) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(window)) SendDestroy(child);
}

// WM_NCDESTROY reaches the children first, and each window is forgotten right after its own
// message.
void SendNcDestroy(HWND window) {
    for (HWND child : ChildrenOf(window)) SendNcDestroy(child);
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    Forget(window);
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

// Checks the class and placement, adds the window to the store and to the process table, then
// sends the creation messages. It returns null when a step fails, with the last error set by that
// step.
static HWND MakeWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                       int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                       LPVOID param) {
    auto cls = FindWindowClass(className, instance);
    if (!cls) {
        SetLastError(kErrorCannotFindClass);
        return nullptr;
    }
    Placement place;
    if (!Place(parent, style, place)) return nullptr;
    // The thread's queue, and the process's receiver, exist before the window
    // can be found: a message sent to it at once must not be lost.
    CurrentQueue();
    // A default x also resets y, so both become 0.
    if (x == CW_USEDEFAULT) x = y = 0;
    // A default width replaces the height as well, whatever height was passed.
    if (width == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    HWND window = AddToTable(*cls, style, exStyle, x, y, width, height, place, menu);
    if (!window) return nullptr;
    // If building the local entry throws, the store record is removed and the exception goes on to
    // CreateWindowExA's handler.
    try {
        LocalWindow local;
        local.proc = cls->proc;
        local.cls = cls;
        local.instance = instance;
        if (!(style & WS_CHILD)) local.menu = menu;  // a top-level window's menu bar
        // The extra bytes are the class's windowExtra plus one more LONG_PTR.
        local.extra.assign(static_cast<size_t>(cls->windowExtra) + sizeof(LONG_PTR), 0);
        AddLocalWindow(window, std::move(local));
    } catch (...) {
        Forget(window);  // no half-made window stays in the machine's table
        throw;
    }

    // The fields follow CREATESTRUCTA order: param, instance, menu and parent, then height, width,
    // y and x.
    CREATESTRUCTA cs{param, instance, menu,  parent, height,    width,
                     y,     x,        static_cast<LONG>(style), windowName, className, exStyle};
    // A FALSE from WM_NCCREATE aborts creation. The window then gets WM_NCDESTROY only, never
    // WM_DESTROY, before its entries are removed.
    if (!SendMessageA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        SendMessageA(window, WM_NCDESTROY, 0, 0);
        Forget(window);
        return nullptr;
    }
    // A -1 from WM_CREATE leads to a full DestroyWindow, so the window gets both WM_DESTROY and
    // WM_NCDESTROY.
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    RECT client{};
    GetClientRect(window, &client);
    // WM_SIZE carries the client size, which is smaller than width and height when the window has
    // a menu bar or frame.
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessageA(window, WM_MOVE, 0, MAKELPARAM(x, y));
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, GetDlgCtrlID(window)),
                     reinterpret_cast<LPARAM>(window));
    // The stored style was made without WS_VISIBLE. A child just gets the bit and a redraw, while
    // a top-level window goes through ShowWindow.
    if (style & WS_VISIBLE) {
        if (style & WS_CHILD) {
            SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_VISIBLE);
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else {
            ShowWindow(window, SW_SHOW);
        }
    }
    // Only windows with neither parent nor owner are announced. The IsWindow check skips a window
    // that its own handlers destroyed.
    if (!place.parent && !place.owner && IsWindow(window))
        RaiseShellEvent(HSHELL_WINDOWCREATED, window);
    // A handler may have destroyed the window during creation, and the caller then gets null.
    return IsWindow(window) ? window : nullptr;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) try {
    return MakeWindow(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                      instance, param);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// Only the owning thread may destroy a window. A second call made while the first is under way
// returns FALSE.
BOOL WINAPI DestroyWindow(HWND window) try {
    auto info = GetInfo(window);
    if (!info) return FALSE;
    if (!info->OfThisThread()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    bool again = false;
    // The destroying flag stops re-entry, for example a DestroyWindow call from inside a
    // WM_DESTROY handler.
    WithLocalWindow(window, [&](LocalWindow& w) {
        again = w.destroying;
        w.destroying = true;
    });
    if (again) return FALSE;
    // This is read before the messages are sent, because ForgetFocus later clears the active slot.
    bool active = GetActiveWindow() == window;
    if (info->TopLevelUnowned()) RaiseShellEvent(HSHELL_WINDOWDESTROYED, window);
    // The window is hidden first, without activating another window.
    if (info->style & WS_VISIBLE)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Owned windows are destroyed before the owner's own destroy messages go out.
    for (HWND owned : OwnedBy(window)) DestroyWindow(owned);
    if (info->parent && !(info->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageA(ToHwnd(info->parent), WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, info->id),
                     reinterpret_cast<LPARAM>(window));
    SendDestroy(window);
    SendNcDestroy(window);
    // The active window going away hands the activation (and with it the
    // keyboard) to its owner, as a closed dialog gives it back to its program.
    HWND owner = ToHwnd(info->owner);
    // The owner comes from `info`, captured before the record was freed.
    if (active && owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) SetForegroundWindow(owner);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
