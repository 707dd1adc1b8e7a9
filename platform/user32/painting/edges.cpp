// DrawEdge and DrawFocusRect: the 3-D lines of Windows 9x. An edge is two
// rings of one-pixel lines; each ring has a colour for its top and left
// sides and one for its bottom and right sides.
#include "kernel32/entry_guard.h"
#include "paint_tools.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

struct Ring {
    int topLeft, bottomRight;  // COLOR_* indices
};

// BF_SOFT lights raised edges from the outer ring (push buttons) and darkens
// sunken ones from the outer ring.
Ring OuterRing(UINT edge, bool soft) {
    if (edge & BDR_RAISEDOUTER) return {soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
}

Ring InnerRing(UINT edge, bool soft) {
    if (edge & BDR_RAISEDINNER) return {soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void DrawRing(HDC dc, RECT& r, Ring ring, UINT sides) {
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    if (sides & BF_TOP) FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, ring.topLeft);
    if (sides & BF_LEFT) FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, ring.topLeft);
    if (sides & BF_BOTTOM)
        FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, ring.bottomRight);
    if (sides & BF_RIGHT) FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, ring.bottomRight);
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) try {
    if (!rect) return FALSE;
    RECT r = *rect;
    bool soft = flags & BF_SOFT;
    if (flags & (BF_FLAT | BF_MONO)) {
        int color = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) DrawRing(dc, r, {color, color}, flags);
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
            DrawRing(dc, r, {COLOR_3DFACE, COLOR_3DFACE}, flags);
    } else {
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
            DrawRing(dc, r, OuterRing(edge, soft), flags);
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
            DrawRing(dc, r, InnerRing(edge, soft), flags);
    }
    if (flags & BF_MIDDLE) FillSolid(dc, r, COLOR_3DFACE);
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// A dotted outline: every other pixel inverted, so drawing it twice removes it.
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) try {
    if (!rect) return FALSE;
    const RECT& r = *rect;
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) PatBlt(dc, x, y, 1, 1, DSTINVERT);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
