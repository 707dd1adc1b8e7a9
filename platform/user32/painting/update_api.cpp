// Invalidating and validating windows, and painting at once: InvalidateRect,
// InvalidateRgn, ValidateRect, RedrawWindow, GetUpdateRect, GetUpdateRgn and
// UpdateWindow. Areas are in the window's client coordinates.
#include "gdi32/objects/gdi_objects.h"
#include "kernel32/entry_guard.h"
#include "update_region.h"
#include "user32/windows/window_frame.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// The area a call names: its rectangle, else its region, else the client area.
bool NamedArea(const WindowRecord& r, const RECT* rect, HRGN region, RectList& out) {
    if (rect) {
        out = gdi32::FromRect(*rect);
    } else if (region) {
        auto* data = gdi32::As<gdi32::RegionData>(gdi32::FindObject(region));
        // A handle that is not a region object fails; RedrawWindow then reports
        // ERROR_INVALID_HANDLE.
        if (!data) return false;
        out = data->rects;
    } else {
        out = gdi32::FromRect(ClientArea(r));
    }
    return true;
}

// With `whole` set, this clears the update area and any pending frame repaint. Otherwise it
// subtracts `area`. With `allChildren` set, it repeats the step in every child, in that child's
// client coordinates.
void Validate(StoreLock& s, WindowRecord& r, const RectList& area, bool whole, bool allChildren) {
    if (whole) {
        WriteUpdate(r, {});
        r.paintFlags &= ~kFrameDue;
    } else {
        WriteUpdate(r, gdi32::Subtract(ReadUpdate(r), area));
    }
    if (!allChildren) return;
    for (WindowRecord* c : s.Children(&r)) {
        RECT in = ClientInsets(c->style, c->exStyle, c->menuHeight);
        // Example: a child at (10,20) with insets of 2 on its left and top sees the parent's
        // client point (15,25) as its own (3,3).
        Validate(s, *c, gdi32::Offset(area, -c->x - in.left, -c->y - in.top), whole, true);
    }
}

// The window and then its descendants of this thread that have something to paint.
void PaintNow(HWND window) {
    std::vector<HWND> due;
    {
        StoreLock s;
        std::vector<WindowRecord*> pending{s.Find(window)};
        while (!pending.empty()) {
            WindowRecord* w = pending.back();
            pending.pop_back();
            if (!w || !(w->style & WS_VISIBLE)) continue;
            // Only windows whose record carries this process's id are painted here.
            if (PaintPending(*w) && w->pid == SelfPid()) due.push_back(ToHwnd(w->handle));
            std::vector<WindowRecord*> children = s.Children(w);
            // Children are pushed in reverse, so popping visits them in the store's order, depth
            // first. A hidden window's whole subtree is skipped.
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    // WM_PAINT is sent only after the lock is released, so window procedures never run while the
    // table is locked.
    for (HWND w : due) SendMessageA(w, WM_PAINT, 0, 0);
}

bool RedrawScreen(const RECT* rect, UINT flags) {
    // For a null window, only RDW_INVALIDATE does anything. Validation and RDW_UPDATENOW are
    // ignored, and the call still succeeds.
    if (!(flags & RDW_INVALIDATE)) return true;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A given rectangle is first cut to the screen.
    RepaintScreen(gdi32::FromRect(rect ? gdi32::IntersectRects(*rect, screen) : screen));
    return true;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) try {
    // A null window means the whole screen.
    if (!window) return RedrawScreen(rect, flags);
    {
        // `wakes` is declared before `s`, so its destructor runs after the lock's. The owners are
        // woken only once the table is unlocked.
        PaintWakes wakes;  // told once the lock below is let go
        StoreLock s;
        WindowRecord* r = s.Find(window);
        RectList area;
        if (!r || !NamedArea(*r, rect, region, area)) {
            // A missing window and a bad region give different errors.
            SetLastError(r ? ERROR_INVALID_HANDLE : ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // When both flags are set, RDW_ALLCHILDREN takes precedence over RDW_NOCHILDREN.
        ChildRule children = (flags & RDW_ALLCHILDREN)  ? ChildRule::All
                             : (flags & RDW_NOCHILDREN) ? ChildRule::None
                                                        : ChildRule::ByStyle;
        if (flags & RDW_INVALIDATE) {
            uint32_t paintFlags =
                ((flags & RDW_ERASE) ? kEraseDue : 0) | ((flags & RDW_FRAME) ? kFrameDue : 0);
            Invalidate(s, *r, area, paintFlags, children, wakes);
        } else if (flags & RDW_VALIDATE) {
            // Validation is whole only when neither a rectangle nor a region was given. It reaches
            // children only with RDW_ALLCHILDREN, whatever their parent's WS_CLIPCHILDREN.
            Validate(s, *r, area, !rect && !region, children == ChildRule::All);
        }
    }
    // This runs after the block, so the lock is let go and the owners are woken before any
    // painting.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(window);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) try {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase) try {
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) try {
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL) try {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) return FALSE;
    // The bounding box of the update rectangles; the erase argument is ignored.
    RECT bounds = vyx::gdi32::Bounds(ReadUpdate(*r));
    if (rect) *rect = bounds;
    // TRUE only when some client area is invalid; a pending frame repaint alone gives FALSE.
    return !vyx::gdi32::IsEmptyRect(bounds);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI GetUpdateRgn(HWND window, HRGN region, BOOL) try {
    RectList area;
    {
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (!r) return ERROR;
        // The area is copied under the lock and written into the region after the lock is let go.
        area = ReadUpdate(*r);
    }
    auto* data = vyx::gdi32::As<vyx::gdi32::RegionData>(vyx::gdi32::FindObject(region));
    if (!data) return ERROR;
    // The region's old rectangles are replaced outright.
    data->rects = area;
    // Kind by count: none gives NULLREGION, one rectangle gives SIMPLEREGION, and more give
    // COMPLEXREGION.
    return area.empty() ? NULLREGION : area.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}

BOOL WINAPI UpdateWindow(HWND window) try {
    if (!IsWindow(window)) return FALSE;
    PaintNow(window);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
