/*
 * Works out where a window and its client area lie on screen, and which of its pixels can be seen,
 * by walking up the parent chain in the window table under a held StoreLock. A screen position
 * adds up each ancestor's position and client insets. The visible area starts from the window's
 * own rectangle and cuts away its children if asked, the siblings above it, and whatever lies
 * outside each ancestor's client area.
 */
#include "window_areas.h"

#include <algorithm>

#include "user32/windows/window_frame.h"

namespace vyx::user32 {
namespace {

WindowRecord* ParentOf(StoreLock& s, const WindowRecord& r) {
    return r.parent ? s.Find(r.parent) : nullptr;
}

// Takes away the windows above `child` among its parent's children.
void CutSiblingsAbove(StoreLock& s, WindowRecord* parent, const WindowRecord& child,
                      RectList& area) {
    for (WindowRecord* sibling : s.Children(parent)) {
        // The siblings listed before the child are the ones removed, and the walk stops at the
        // child itself.
        if (sibling == &child) return;
        if (sibling->style & WS_VISIBLE)
            area = gdi32::Subtract(area, gdi32::FromRect(ScreenRectsOf(s, *sibling).window));
    }
}

}  // namespace

ScreenRects ScreenRectsOf(StoreLock& s, const WindowRecord& r) {
    POINT origin{r.x, r.y};
    for (WindowRecord* p = ParentOf(s, r); p; p = ParentOf(s, *p)) {
        RECT in = ClientInsets(p->style, p->exStyle, p->menuHeight);
        // Example: a child at (5,5) in a parent at (100,50) with insets of 4 on the left and 30 on
        // top lands at (109,85).
        origin.x += p->x + in.left;
        origin.y += p->y + in.top;
    }
    RECT window{origin.x, origin.y, origin.x + r.cx, origin.y + r.cy};
    RECT in = ClientInsets(r.style, r.exStyle, r.menuHeight);
    // max keeps the client rectangle from turning inside out when the insets exceed the window's
    // size.
    RECT client{window.left + in.left, window.top + in.top,
                std::max(window.left + in.left, window.right - in.right),
                std::max(window.top + in.top, window.bottom - in.bottom)};
    return {window, client};
}

RECT ClientArea(const WindowRecord& r) {
    RECT in = ClientInsets(r.style, r.exStyle, r.menuHeight);
    return {0, 0, std::max(0, r.cx - in.left - in.right), std::max(0, r.cy - in.top - in.bottom)};
}

bool ShownOnScreen(StoreLock& s, const WindowRecord& r) {
    // A window shows only if it and every ancestor have WS_VISIBLE.
    for (const WindowRecord* w = &r; w; w = ParentOf(s, *w))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

RectList VisibleArea(StoreLock& s, WindowRecord& r, bool clientOnly) {
    if (!ShownOnScreen(s, r)) return {};
    ScreenRects own = ScreenRectsOf(s, r);
    RectList area = gdi32::FromRect(clientOnly ? own.client : own.window);
    if (clientOnly && (r.style & WS_CLIPCHILDREN))
        for (WindowRecord* c : s.Children(&r))
            if (c->style & WS_VISIBLE)
                area = gdi32::Subtract(area, gdi32::FromRect(ScreenRectsOf(s, *c).window));
    const WindowRecord* child = &r;
    for (WindowRecord* parent = ParentOf(s, r);; parent = ParentOf(s, *parent)) {
        // Top-level windows are always cut by the windows above them; a child window is cut only
        // with WS_CLIPSIBLINGS.
        if (!parent || (child->style & WS_CLIPSIBLINGS)) CutSiblingsAbove(s, parent, *child, area);
        if (!parent) return area;
        // Each ancestor's client rectangle bounds what a descendant can show.
        area = gdi32::Intersect(area, gdi32::FromRect(ScreenRectsOf(s, *parent).client));
        child = parent;
    }
}

}  // namespace vyx::user32
