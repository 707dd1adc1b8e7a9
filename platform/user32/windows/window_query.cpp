// What any process may ask about any window of the machine: identity,
// relations, z-order, enumeration and search.
#include <algorithm>
#include <cstring>
#include <vector>

#include "classes.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "window_internal.h"
#include "window_frame.h"
#include "window_store.h"

namespace vyx::user32 {
namespace {

// Copies a record field by field into a WindowInfo, so callers can read it after the StoreLock is
// released. className and text become std::string, read up to their terminators.
WindowInfo Copy(const WindowRecord& r) {
    WindowInfo i;
    i.handle = r.handle;
    i.pid = r.pid;
    i.tid = r.tid;
    i.startTime = r.startTime;
    i.parent = r.parent;
    i.owner = r.owner;
    i.style = r.style;
    i.exStyle = r.exStyle;
    i.id = r.id;
    i.x = r.x;
    i.y = r.y;
    i.cx = r.cx;
    i.cy = r.cy;
    i.menuHeight = r.menuHeight;
    i.className = r.className;
    i.text = r.text;
    return i;
}

// Every live descendant of `parent`, depth first, each before its children.
void Descendants(StoreLock& s, WindowRecord* parent, std::vector<HWND>& out) {
    // Children yields only live windows, top of z-order first, so the subtree below a dead window
    // is never reached.
    for (WindowRecord* c : s.Children(parent)) {
        out.push_back(ToHwnd(c->handle));
        Descendants(s, c, out);
    }
}

// Compares without regard to case under the current machine's code page. FindWindowA uses it for
// both class names and titles.
bool SameText(const std::string& a, LPCSTR b) {
    return machine::EqualNamesNoCase(a, b, machine::Current().Desc().codePage);
}

// Works in the z-order of r's siblings. FIRST and LAST pick the ends of the parent's live child
// list, and NEXT and PREV pick the neighbour below or above r. A top-level window, or one whose
// parent is no longer found, is looked up among the desktop's children. Example: for siblings A,
// r, B, NEXT gives B and PREV gives A; at either end the answer is null.
HWND Sibling(StoreLock& s, WindowRecord& r, UINT relation) {
    WindowRecord* parent = r.parent ? s.Find(r.parent) : nullptr;
    std::vector<WindowRecord*> siblings = s.Children(parent);
    if (siblings.empty()) return nullptr;
    if (relation == GW_HWNDFIRST) return ToHwnd(siblings.front()->handle);
    if (relation == GW_HWNDLAST) return ToHwnd(siblings.back()->handle);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != &r) continue;
        if (relation == GW_HWNDNEXT) return i + 1 < siblings.size() ? ToHwnd(siblings[i + 1]->handle) : nullptr;
        return i > 0 ? ToHwnd(siblings[i - 1]->handle) : nullptr;
    }
    // Reached when r is not in the list searched, as when its parent is gone and the desktop's
    // list was used instead.
    return nullptr;
}

}  // namespace

bool WindowInfo::OfThisThread() const { return pid == SelfPid() && tid == SelfTid(); }

bool WindowInfo::OfThisProcess() const { return pid == SelfPid(); }

// Holds the lock only for the copy, so the answer is a snapshot. An unknown handle, or one whose
// process has ended, sets ERROR_INVALID_WINDOW_HANDLE.
std::optional<WindowInfo> GetInfo(HWND window) {
    StoreLock s;
    if (WindowRecord* r = s.Find(window)) return Copy(*r);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
}

// Sums positions from the window up through each parent that is found. Each ancestor also adds its
// client insets, because its children are placed in its client area; the window's own insets are
// skipped. Example: a child at (5,5) in a top-level window at (100,100) with insets left 4 and top
// 30 gives (109,135). The walk stops at a top-level window or at a parent no longer found.
POINT ScreenOrigin(HWND window) {
    POINT p{0, 0};
    StoreLock s;
    for (WindowRecord* r = s.Find(window); r; r = r->parent ? s.Find(r->parent) : nullptr) {
        p.x += r->x;
        p.y += r->y;
        if (r->handle == FromHwnd(window)) continue;
        RECT in = ClientInsets(r->style, r->exStyle, r->menuHeight);  // a parent's children lie in its client area
        p.x += in.left;
        p.y += in.top;
    }
    return p;
}

// Adds the window's own insets, which ScreenOrigin leaves out, to move from the window's corner to
// its client area. If the window is gone by now, the screen origin is returned unchanged.
POINT ClientOrigin(HWND window) {
    POINT p = ScreenOrigin(window);
    if (auto info = GetInfo(window)) {
        RECT in = ClientInsets(info->style, info->exStyle, info->menuHeight);
        p.x += in.left;
        p.y += in.top;
    }
    return p;
}

}  // namespace vyx::user32

using namespace vyx::user32;

// A handle kept from an earlier window in a reused slot no longer matches, because Find compares
// the whole handle.
BOOL WINAPI IsWindow(HWND window) try {
    StoreLock s;
    return s.Find(window) != nullptr;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// An unknown window yields 0, both as the result and in *processId.
DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId) try {
    auto info = GetInfo(window);
    if (processId) *processId = info ? info->pid : 0;
    return info ? info->tid : 0;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}

// Chooses by style: WS_CHILD gives the parent, otherwise WS_POPUP gives the owner, otherwise null.
// The recorded handle is returned as it stands.
HWND WINAPI GetParent(HWND window) try {
    auto info = GetInfo(window);
    if (!info) return nullptr;
    if (info->style & WS_CHILD) return ToHwnd(info->parent);
    return (info->style & WS_POPUP) ? ToHwnd(info->owner) : nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// Walks up the parent chain, so this is true when `parent` appears anywhere above `window`, not
// only as its direct parent. A window is not its own child. A chain that reaches a parent no
// longer found ends with FALSE.
BOOL WINAPI IsChild(HWND parent, HWND window) try {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    while (r && r->parent) {
        if (r->parent == FromHwnd(parent)) return TRUE;
        r = s.Find(r->parent);
    }
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// An unknown relation sets ERROR_INVALID_PARAMETER. GW_OWNER returns the owner only while it is a
// live window.
HWND WINAPI GetWindow(HWND window, UINT relation) try {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    switch (relation) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
        return Sibling(s, *r, relation);
    case GW_OWNER:
        return s.Find(r->owner) ? ToHwnd(r->owner) : nullptr;
    // The first child in the list is the topmost live child in z-order.
    case GW_CHILD: {
        auto children = s.Children(r);
        return children.empty() ? nullptr : ToHwnd(children.front()->handle);
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// A null window asks for the topmost top-level window. A non-null handle that is not found is an
// error; it is not treated as the desktop.
HWND WINAPI GetTopWindow(HWND window) try {
    StoreLock s;
    WindowRecord* parent = nullptr;
    if (window && !(parent = s.Find(window))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto children = s.Children(parent);
    return children.empty() ? nullptr : ToHwnd(children.front()->handle);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// The list is taken first, so that windows made or destroyed by the callback
// do not disturb the walk; windows gone meanwhile are skipped.
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM data) try {
    std::vector<HWND> windows;
    {
        // The lock is held only inside this block, so the callback runs without it, as StoreLock
        // requires. Each IsWindow below takes the lock afresh.
        StoreLock s;
        for (WindowRecord* r : s.Children(nullptr)) windows.push_back(ToHwnd(r->handle));
    }
    for (HWND w : windows)
        if (IsWindow(w) && !proc(w, data)) return FALSE;
    // Reached only when every callback returned TRUE; the first FALSE ends the walk and makes the
    // result FALSE.
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Collects every descendant, not only the direct children, each parent before its children. An
// unknown parent fails before any callback runs.
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data) try {
    std::vector<HWND> windows;
    {
        StoreLock s;
        WindowRecord* p = s.Find(parent);
        if (!p) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        Descendants(s, p, windows);
    }
    for (HWND w : windows)
        if (IsWindow(w) && !proc(w, data)) return FALSE;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Class names and titles compare without regard to case; a class given as an
// atom is one of this process's classes.
HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) try {
    std::string cls;
    // An atom given as the class name is resolved to its name through this process's classes
    // before the lock is taken. An atom not registered here makes the search fail at once.
    if (className && IsNumberName(className)) {
        char name[kClassNameMax] = "";
        WNDCLASSA wc;
        if (!GetClassInfoA(nullptr, className, &wc)) return nullptr;
        // The array was zero-filled and the copy stops one byte short of its end, so name is
        // always terminated.
        std::strncpy(name, wc.lpszClassName, sizeof name - 1);
        cls = name;
    } else if (className) {
        cls = className;
    }
    StoreLock s;
    // Only top-level windows are searched, top of z-order first, and the first match wins. A null
    // className or windowName matches any window.
    for (WindowRecord* r : s.Children(nullptr)) {
        if (className && !SameText(r->className, cls.c_str())) continue;
        if (windowName && !SameText(r->text, windowName)) continue;
        return ToHwnd(r->handle);
    }
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

// Only direct children are searched, and the topmost child with the id wins. No match sets
// kErrorControlIdNotFound.
HWND WINAPI GetDlgItem(HWND dialog, int id) try {
    StoreLock s;
    WindowRecord* p = s.Find(dialog);
    if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (WindowRecord* c : s.Children(p))
        if (c->id == id) return ToHwnd(c->handle);
    SetLastError(kErrorControlIdNotFound);
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}

int WINAPI GetDlgCtrlID(HWND window) try {
    auto info = GetInfo(window);
    // Returns 0 both for an unknown window and for a window whose id is 0.
    return info ? info->id : 0;
} catch (...) {
    return vyx::kernel32::Failed(0);
}

// Copies at most bufferMax - 1 bytes, always terminates, and returns the count without the
// terminator. Example: class "Button" with bufferMax 4 writes "But" and returns 3.
int WINAPI GetClassNameA(HWND window, LPSTR buffer, int bufferMax) try {
    auto info = GetInfo(window);
    if (!info || !buffer || bufferMax <= 0) return 0;
    size_t n = std::min(info->className.size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, info->className.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
