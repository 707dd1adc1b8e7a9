// Which window is under a point, from the shared window table alone, so any
// process can route the mouse without asking the windows' owners.
#include <algorithm>

#include "input_internal.h"
#include "kernel32/entry_guard.h"
#include "user32/windows/window_frame.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

bool Contains(int left, int top, int width, int height, POINT at) {
    return at.x >= left && at.y >= top && at.x < left + width && at.y < top + height;
}

bool Skipped(const WindowRecord& r, const std::vector<uint32_t>& transparent) {
    return !(r.style & WS_VISIBLE) || std::find(transparent.begin(), transparent.end(), r.handle) != transparent.end();
}

// `w` contains the point and lies at `origin` on the screen: the child under
// the point, or `w` itself.
WindowRecord* Deepest(StoreLock& s, WindowRecord* w, POINT origin, POINT at,
                      const std::vector<uint32_t>& transparent) {
    RECT in = ClientInsets(w->style, w->exStyle, w->menuHeight);
    POINT client{origin.x + in.left, origin.y + in.top};
    if (!Contains(client.x, client.y, w->cx - in.left - in.right, w->cy - in.top - in.bottom, at)) return w;
    for (WindowRecord* c : s.Children(w)) {
        if (Skipped(*c, transparent) || (c->style & WS_DISABLED)) continue;
        if (Contains(client.x + c->x, client.y + c->y, c->cx, c->cy, at))
            return Deepest(s, c, POINT{client.x + c->x, client.y + c->y}, at, transparent);
    }
    return w;
}

}  // namespace

HWND WindowAtPoint(POINT at, const std::vector<HWND>& transparent) {
    std::vector<uint32_t> skip;
    for (HWND w : transparent) skip.push_back(FromHwnd(w));
    StoreLock s;
    for (WindowRecord* top : s.Children(nullptr)) {
        if (Skipped(*top, skip) || !Contains(top->x, top->y, top->cx, top->cy, at)) continue;
        return ToHwnd(Deepest(s, top, POINT{top->x, top->y}, at, skip)->handle);
    }
    return nullptr;
}

}  // namespace vyx::user32

HWND WINAPI WindowFromPoint(POINT point) try {
    return vyx::user32::WindowAtPoint(point);
} catch (...) {
    return vyx::kernel32::Failed(HWND(nullptr));
}
