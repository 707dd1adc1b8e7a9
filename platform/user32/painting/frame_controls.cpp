// DrawFrameControl: push buttons, check boxes, radio buttons, the close
// box of captions, the down arrow of scroll bars and combo boxes and the
// size grip, drawn as Windows 9x draws them.
#include <algorithm>
#include <string>

#include "kernel32/entry_guard.h"
#include "paint_tools.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr const char* kCheckMark[] = {
    "      x", "     xx", "x   xxx", "xx xxx ", "xxxxx  ", " xxx   ", "  x    ",
};

// o: outer shadow, O: outer light, i: inner dark, I: inner light, w: inside.
constexpr const char* kRadio[] = {
    "    oooo    ", "  ooiiiioO  ", " oiiwwwwwIO ", " oiwwwwwwIO ", "oiwwwwwwwwIO", "oiwwwwwwwwIO",
    "oiwwwwwwwwIO", "oiwwwwwwwwIO", " oIwwwwwwIO ", " oIIwwwwIIO ", "  OOIIIIOO  ", "    OOOO    ",
};

constexpr const char* kRadioDot[] = {" xx ", "xxxx", "xxxx", " xx "};

constexpr const char* kCloseCross[] = {
    "xx    xx", " xx  xx ", "  xxxx  ", "   xx   ", "  xxxx  ", " xx  xx ", "xx    xx",
};

constexpr const char* kDownArrow[] = {"xxxxxxx", " xxxxx ", "  xxx  ", "   x   "};

void PushButton(HDC dc, RECT r, UINT state) {
    if (state & DFCS_PUSHED) {
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_ADJUST);
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
        FillSolid(dc, r, COLOR_3DFACE);
        return;
    }
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
}

// A 13 x 13 box, centred in `r`.
void CheckBox(HDC dc, const RECT& r, UINT state) {
    RECT box{r.left, r.top + (r.bottom - r.top - 13) / 2, 0, 0};
    box.right = box.left + 13;
    box.bottom = box.top + 13;
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolid(dc, box, (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW);
    int mark = (state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT;
    if (state & DFCS_CHECKED)
        DrawGlyph(dc, box.left + 1, box.top + 1, kCheckMark, 7, {{'x', mark}});
}

// A 12 x 12 circle, centred in `r`.
void RadioButton(HDC dc, const RECT& r, UINT state) {
    int x = r.left, y = r.top + (r.bottom - r.top - 12) / 2;
    int inside = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW;
    DrawGlyph(dc, x, y, kRadio, 12,
              {{'o', COLOR_3DSHADOW},
               {'O', COLOR_3DHILIGHT},
               {'i', COLOR_3DDKSHADOW},
               {'I', COLOR_3DLIGHT},
               {'w', inside}});
    int dot = (state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT;
    if (state & DFCS_CHECKED) DrawGlyph(dc, x + 4, y + 4, kRadioDot, 4, {{'x', dot}});
}

// A push button with a black glyph in its middle (engraved when inactive):
// the close cross of captions, the down arrow of scroll bars and combo boxes.
template <int Rows>
void GlyphButton(HDC dc, const RECT& r, UINT state, const char* const (&glyph)[Rows]) {
    PushButton(dc, r, state);
    int width = static_cast<int>(std::char_traits<char>::length(glyph[0]));
    int shift = (state & DFCS_PUSHED) ? 1 : 0;
    int x = r.left + (r.right - r.left - width) / 2 + shift;
    int y = r.top + (r.bottom - r.top - Rows) / 2 + shift;
    if (state & DFCS_INACTIVE) DrawGlyph(dc, x + 1, y + 1, glyph, Rows, {{'x', COLOR_3DHILIGHT}});
    DrawGlyph(dc, x, y, glyph, Rows,
              {{'x', (state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_BTNTEXT}});
}

// Diagonal stripes in the bottom right corner, each a light line and two
// shadow lines, the way out from the corner a face line.
void SizeGrip(HDC dc, const RECT& r) {
    int size = std::min(r.right - r.left, r.bottom - r.top);
    FillSolid(dc, r, COLOR_3DFACE);
    for (int y = 0; y < size; ++y) {
        for (int x = size - 1 - y; x < size; ++x) {
            int stripe = (x + y - (size - 1)) % 4;
            if (stripe == 3) continue;
            int px = r.right - size + x, py = r.bottom - size + y;
            FillSolid(dc, {px, py, px + 1, py + 1}, stripe == 0 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
        }
    }
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) try {
    if (!rect) return FALSE;
    UINT kind = state & 0xFF;
    if (type == DFC_CAPTION && kind == DFCS_CAPTIONCLOSE) {
        GlyphButton(dc, *rect, state, kCloseCross);
        return TRUE;
    }
    if (type == DFC_SCROLL && (kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX)) {
        GlyphButton(dc, *rect, state, kDownArrow);
        return TRUE;
    }
    if (type == DFC_SCROLL && kind == DFCS_SCROLLSIZEGRIP) {
        SizeGrip(dc, *rect);
        return TRUE;
    }
    if (type != DFC_BUTTON) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (state & DFCS_BUTTONPUSH)
        PushButton(dc, *rect, state);
    else if (state & DFCS_BUTTONRADIO)
        RadioButton(dc, *rect, state);
    else
        CheckBox(dc, *rect, state);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
