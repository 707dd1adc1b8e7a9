/*
 * Keeps each window's update area as a bounded list of rectangles in its record in the window
 * table. It spreads an invalidation from a window down to its visible children, or across the
 * whole screen. Invalidate and RepaintScreen both go through AddToWindow, which clips to the
 * client area, merges the area, sets the erase and frame flags and records the owner in a
 * PaintWakes. The owners gathered there are told only when the PaintWakes is destroyed, which
 * callers arrange to happen after the table lock is released.
 */
#include "update_region.h"

#include <algorithm>

#include "desktop.h"
#include "user32/messages/message_queue.h"
#include "user32/windows/window_frame.h"

namespace vyx::user32 {
namespace {

// A child's rectangle in its parent's client coordinates.
RECT PlaceInParent(const WindowRecord& c) {
    return {c.x, c.y, c.x + c.cx, c.y + c.cy};
}

// Part of a child's window rectangle (window coordinates) as its client
// area's part and whether the frame is touched.
void SplitForChild(const WindowRecord& c, const RectList& inWindow, RectList& client, bool& frame) {
    RECT in = ClientInsets(c.style, c.exStyle, c.menuHeight);
    RECT area = ClientArea(c);
    RectList clientInWindow =
        gdi32::FromRect({in.left, in.top, in.left + area.right, in.top + area.bottom});
    // Example: a 100x100 child with insets {3,22,3,3} has its client area at {3,22,97,97}. The
    // window part {0,0,50,30} gives the client part {0,0,47,8}, and the rest of that part touches
    // the frame.
    client = gdi32::Offset(gdi32::Intersect(inWindow, clientInWindow), -in.left, -in.top);
    frame = !gdi32::Subtract(inWindow, clientInWindow).empty();
}

void AddToWindow(WindowRecord& r, const RectList& client, uint32_t flags, PaintWakes& wakes) {
    RectList add = gdi32::Intersect(client, gdi32::FromRect(ClientArea(r)));
    // An invalidation that reaches only the frame still goes on, so kFrameDue is recorded.
    if (add.empty() && !(flags & kFrameDue)) return;
    RectList area = gdi32::Union(ReadUpdate(r), add);
    // Past kUpdateRects rectangles, the list collapses to its bounding box. The area may grow, but
    // no invalid pixel is lost.
    if (area.size() > kUpdateRects) area = {gdi32::Bounds(area)};
    WriteUpdate(r, area);
    // Erasing is recorded only when client area was added; kFrameDue passes through either way.
    r.paintFlags |= flags & (add.empty() ? kFrameDue : kFrameDue | kEraseDue);
    if (PaintPending(r)) wakes.Add(r);
}

}  // namespace

void PaintWakes::Add(const WindowRecord& r) {
    std::pair<uint32_t, uint32_t> owner{r.pid, r.tid};
    // Each owning thread appears once, however many of its windows became due.
    if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) owners_.push_back(owner);
}

PaintWakes::~PaintWakes() {
    for (auto [pid, tid] : owners_) NotePaintDue(pid, tid);
}

RectList ReadUpdate(const WindowRecord& r) {
    // The count is clamped to the array's size when read.
    return RectList(r.update, r.update + std::min(r.updateCount, kUpdateRects));
}

void WriteUpdate(WindowRecord& r, const RectList& area) {
    r.updateCount = static_cast<uint32_t>(std::min<size_t>(area.size(), kUpdateRects));
    std::copy_n(area.begin(), r.updateCount, r.update);
    // An empty update area leaves nothing to erase.
    if (r.updateCount == 0) r.paintFlags &= ~kEraseDue;
}

bool PaintPending(const WindowRecord& r) {
    return r.updateCount > 0 || (r.paintFlags & kFrameDue);
}

void Invalidate(StoreLock& s, WindowRecord& r, const RectList& client, uint32_t flags,
                ChildRule children, PaintWakes& wakes) {
    AddToWindow(r, client, flags, wakes);
    if (children == ChildRule::None) return;
    // By style, a WS_CLIPCHILDREN parent does not paint over its children, so they are left alone.
    if (children == ChildRule::ByStyle && (r.style & WS_CLIPCHILDREN)) return;
    RectList inClient = gdi32::Intersect(client, gdi32::FromRect(ClientArea(r)));
    for (WindowRecord* c : s.Children(&r)) {
        if (!(c->style & WS_VISIBLE)) continue;
        RectList part = gdi32::Intersect(inClient, gdi32::FromRect(PlaceInParent(*c)));
        if (part.empty()) continue;
        RectList childClient;
        bool frame = false;
        // The part is moved from the parent's client coordinates into the child's window
        // coordinates before it is split.
        SplitForChild(*c, gdi32::Offset(part, -c->x, -c->y), childClient, frame);
        // Only the erase flag is passed down; kFrameDue is set only where the part reaches the
        // child's frame.
        Invalidate(s, *c, childClient, (flags & kEraseDue) | (frame ? kFrameDue : 0), children,
                   wakes);
    }
}

void RepaintScreen(const RectList& area) {
    RectList desktop = area;
    {
        PaintWakes wakes;  // told once the lock below is let go
        StoreLock s;
        // Every shown window, parents before children.
        std::vector<WindowRecord*> pending = s.Children(nullptr);
        while (!pending.empty()) {
            WindowRecord* w = pending.back();
            pending.pop_back();
            if (!(w->style & WS_VISIBLE)) continue;
            ScreenRects at = ScreenRectsOf(s, *w);
            // Only top-level windows cover the desktop. What is left after all of them goes to
            // PaintDesktop.
            if (!w->parent) desktop = gdi32::Subtract(desktop, gdi32::FromRect(at.window));
            RectList shown = gdi32::Intersect(VisibleArea(s, *w, false), area);
            if (shown.empty()) continue;
            RectList client;
            bool frame = false;
            SplitForChild(*w, gdi32::Offset(shown, -at.window.left, -at.window.top), client, frame);
            // Every window reached is asked to erase as well as repaint.
            AddToWindow(*w, client, kEraseDue | (frame ? kFrameDue : 0), wakes);
            for (WindowRecord* c : s.Children(w)) pending.push_back(c);
        }
    }
    PaintDesktop(desktop);
}

}  // namespace vyx::user32
