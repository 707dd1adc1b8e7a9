// Areas as lists of disjoint rectangles: the one representation of regions,
// clip areas and update areas. Rectangles are half-open ([left, right)); an
// empty list is an empty area. Lists stay short in practice (a window's
// visible part among a few others), so the set operations are plain loops.
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::gdi32 {

using RectList = std::vector<RECT>;

bool IsEmptyRect(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT Bounds(const RectList& area);  // {0, 0, 0, 0} when empty

RectList Intersect(const RectList& a, const RectList& b);
RectList Subtract(const RectList& a, const RectList& b);
RectList Union(const RectList& a, const RectList& b);
RectList Xor(const RectList& a, const RectList& b);
RectList Offset(RectList area, int dx, int dy);
bool Contains(const RectList& area, POINT p);
// One rectangle as a list (empty when the rectangle is).
RectList FromRect(const RECT& r);

}  // namespace vyx::gdi32
