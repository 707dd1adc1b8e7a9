/*
 * Fills rectangles with system colours and draws small pictures given as rows of characters. Each
 * run of equal characters in a row becomes one filled rectangle, one pixel high, and characters
 * with no colour are skipped.
 */
#include "paint_tools.h"

#include <cstring>

namespace vyx::user32 {

void FillSolid(HDC dc, const RECT& r, int systemColor) {
    // An empty or inverted rectangle is skipped.
    if (r.left < r.right && r.top < r.bottom) FillRect(dc, &r, GetSysColorBrush(systemColor));
}

void DrawGlyph(HDC dc, int x, int y, const char* const* rows, int count,
               std::initializer_list<GlyphColor> colors) {
    auto colorOf = [&](char c) {
        for (const GlyphColor& g : colors)
            if (g.key == c) return g.systemColor;
        return -1;
    };
    for (int row = 0; row < count; ++row) {
        int width = static_cast<int>(std::strlen(rows[row]));
        for (int start = 0; start < width;) {
            int color = colorOf(rows[row][start]);
            int end = start + 1;
            while (end < width && rows[row][end] == rows[row][start]) ++end;
            // Example: the row "aab" at x=10 fills 10..12 with the colour of 'a' and 12..13 with
            // the colour of 'b'.
            if (color >= 0) FillSolid(dc, {x + start, y + row, x + end, y + row + 1}, color);
            start = end;
        }
    }
}

}  // namespace vyx::user32
