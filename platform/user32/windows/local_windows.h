// What only the owning process knows of its windows: the procedure, the
// class, the extra bytes, the user value and the full text (the table keeps
// a shortened copy for other processes), the menu bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classes.h"
#include "win32.h"

namespace vyx::user32 {

struct LocalWindow {
    WNDPROC proc = nullptr;
    std::shared_ptr<const WindowClass> cls;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    std::string text;
    HMENU menu = nullptr;  // a top-level window's menu bar (owned by platform/user32/menus)
    bool destroying = false;
};

// Runs `f` on the window's local data under the process's lock; false when
// the window is not one of this process's. `f` must not call out.
template <typename F>
bool WithLocalWindow(HWND window, F&& f);

void AddLocalWindow(HWND window, LocalWindow data);
void RemoveLocalWindow(HWND window);
bool IsLocalWindow(HWND window);
// The window's current procedure; null when it is not this process's.
WNDPROC LocalProc(HWND window);
// Calls a window of the calling thread's procedure; 0 when it has none.
LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace detail {
LocalWindow* FindLocal(HWND window);
void LockLocal();
void UnlockLocal();
}  // namespace detail

template <typename F>
bool WithLocalWindow(HWND window, F&& f) {
    detail::LockLocal();
    LocalWindow* w = detail::FindLocal(window);
    if (w) f(*w);
    detail::UnlockLocal();
    return w != nullptr;
}

}  // namespace vyx::user32
