/*
 * Set operations on areas held as lists of disjoint, half-open rectangles. Subtract cuts every
 * rectangle by each rectangle of the other list in turn, splitting it into up to four pieces.
 * Union keeps the pieces of the first list that lie outside the second and adds the second whole,
 * so the result stays disjoint. Xor joins the two differences. Results are neither merged nor
 * sorted, so one area can be held by many different lists.
 */
#include "gdi32/regions/rect_list.h"

#include <algorithm>

namespace vyx::gdi32 {
namespace {

// The parts of `r` outside `cut`, appended to `out`.
void CutAway(const RECT& r, const RECT& cut, RectList& out) {
    // Example: r {0,0,10,10} and cut {2,3,5,20} overlap in {2,3,5,10}. That gives a top band
    // {0,0,10,3} and no bottom band. Then come a left piece {0,3,2,10} and a right piece
    // {5,3,10,10}, which span only the overlap's rows, so no two pieces overlap.
    RECT overlap = IntersectRects(r, cut);
    if (IsEmptyRect(overlap)) {
        out.push_back(r);
        return;
    }
    if (r.top < overlap.top) out.push_back({r.left, r.top, r.right, overlap.top});
    if (overlap.bottom < r.bottom) out.push_back({r.left, overlap.bottom, r.right, r.bottom});
    if (r.left < overlap.left) out.push_back({r.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < r.right)
        out.push_back({overlap.right, overlap.top, r.right, overlap.bottom});
}

}  // namespace

bool IsEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Every empty intersection comes back as the same all-zero rectangle, whatever the inputs
    // were.
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Bounds(const RectList& area) {
    if (area.empty()) return {0, 0, 0, 0};
    RECT b = area.front();
    for (const RECT& r : area) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

RectList Intersect(const RectList& a, const RectList& b) {
    RectList out;
    for (const RECT& x : a)
        for (const RECT& y : b)
            if (RECT r = IntersectRects(x, y); !IsEmptyRect(r)) out.push_back(r);
    return out;
}

RectList Subtract(const RectList& a, const RectList& b) {
    RectList current = a;
    for (const RECT& cut : b) {
        RectList next;
        for (const RECT& r : current) CutAway(r, cut, next);
        current.swap(next);
    }
    return current;
}

RectList Union(const RectList& a, const RectList& b) {
    RectList out = Subtract(a, b);
    for (const RECT& r : b)
        if (!IsEmptyRect(r)) out.push_back(r);
    return out;
}

RectList Xor(const RectList& a, const RectList& b) {
    return Union(Subtract(a, b), Subtract(b, a));
}

RectList Offset(RectList area, int dx, int dy) {
    for (RECT& r : area) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    return area;
}

bool Contains(const RectList& area, POINT p) {
    return std::any_of(area.begin(), area.end(), [&](const RECT& r) {
        // The half-open rule puts points on the right and bottom edges outside.
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    });
}

RectList FromRect(const RECT& r) {
    // Dropping an empty rectangle keeps every list free of empty entries.
    return IsEmptyRect(r) ? RectList{} : RectList{r};
}

}  // namespace vyx::gdi32
