// Pixel work on surfaces: fills, copies and stretches with raster operations.
// Each operation clips once, up front, against the destination surface, the
// caller's clip rectangle and (for copies) the source surface; the loops
// below never test a bound.
#pragma once

#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a raster operation combines: the source, the destination and the
// pattern (the selected brush's colour; none for a null brush).
struct Pattern {
    COLORREF color = 0;
    bool present = true;
};

bool UsesSource(DWORD rop);
bool UsesPattern(DWORD rop);
// The operation applied to colours bit by bit, as its truth table says.
COLORREF ApplyRop(DWORD rop, COLORREF source, COLORREF dest, COLORREF pattern);

// `clip` is in destination coordinates; an empty clip draws nothing.
void FillArea(const Surface& dest, const RECT& clip, const Area& area, DWORD rop,
              const Pattern& pattern);
void CopyArea(const Surface& dest, const RECT& clip, const Area& area, const Surface& source,
              int sourceX, int sourceY, DWORD rop, const Pattern& pattern);
// Negative widths or heights mirror, as StretchBlt does.
void StretchArea(const Surface& dest, const RECT& clip, const Area& area, const Surface& source,
                 const Area& from, int stretchMode, DWORD rop, const Pattern& pattern);

}  // namespace vyx::gdi32
