// Block transfers, fills and single pixels on device contexts.
#include "draw_target.h"
#include "gdi32/objects/system_colors.h"
#include "gdi32/surface/blit.h"
#include "gdi32/surface/pixel_format.h"
#include "kernel32/entry_guard.h"

namespace gdi32 = vyx::gdi32;

namespace {

// The pattern a raster operation of this context combines: its brush.
gdi32::Pattern BrushPattern(const gdi32::DrawTarget& t, HBRUSH brush) {
    auto* b = gdi32::As<gdi32::BrushData>(gdi32::FindObject(brush));
    // An unknown handle or a hollow brush gives {0, false}; any other brush gives its colour
    // resolved through this context's palette.
    if (!b || b->hollow) return {0, false};
    return {t.Resolve(b->color), true};
}

bool Blit(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY,
          int srcWidth, int srcHeight, DWORD rop, bool stretch) {
    gdi32::DrawTarget to;
    if (!gdi32::TargetOf(dest, to)) return false;
    // The pattern always comes from the destination's selected brush, and the area moves by the
    // destination's origin.
    gdi32::Pattern pattern = BrushPattern(to, to.dc.brush);
    gdi32::Area area{to.X(x), to.Y(y), width, height};
    // Operations without a source never look at `source`, which is why PatBlt may pass null.
    if (!gdi32::UsesSource(rop)) {
        to.ForEachClip([&](const RECT& clip) { gdi32::FillArea(to.surface, clip, area, rop, pattern); });
        return true;
    }
    gdi32::DrawTarget from;
    // The source is looked up before anything is copied, so a bad source handle returns FALSE with
    // nothing drawn; if `to` is the screen, its destructor still notes a change.
    if (!gdi32::TargetOf(source, from)) return false;
    to.ForEachClip([&](const RECT& clip) {
        // A plain copy when not stretching or when the sizes match, as in a 100x50 to 100x50
        // StretchBlt; otherwise StretchArea scales by the destination's stretch mode.
        if (!stretch || (width == srcWidth && height == srcHeight))
            gdi32::CopyArea(to.surface, clip, area, from.surface, from.X(srcX), from.Y(srcY), rop,
                            pattern);
        else
            gdi32::StretchArea(to.surface, clip, area, from.surface,
                               {from.X(srcX), from.Y(srcY), srcWidth, srcHeight},
                               to.dc.stretchMode, rop, pattern);
    });
    return true;
}

}  // namespace

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY,
                   DWORD rop) try {
    // The source size is the destination size, and stretching is off.
    return Blit(dest, x, y, width, height, source, srcX, srcY, width, height, rop, false);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX,
                       int srcY, int srcWidth, int srcHeight, DWORD rop) try {
    return Blit(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, rop, true);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) try {
    // A raster operation that reads a source is refused with ERROR_INVALID_PARAMETER before any
    // lookup.
    if (gdi32::UsesSource(rop)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, false);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) try {
    gdi32::DrawTarget t;
    if (!rect || !gdi32::TargetOf(dc, t)) return 0;
    // A system colour index plus one stands for that colour's brush.
    auto index = reinterpret_cast<uintptr_t>(brush);
    // A handle value of 6 becomes SystemColorBrush(5); a null brush is not in range and fails the
    // lookup below.
    if (index > 0 && index <= gdi32::kSystemColorCount) brush = gdi32::SystemColorBrush(int(index) - 1);
    if (!gdi32::As<gdi32::BrushData>(gdi32::FindObject(brush))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    gdi32::Area area{t.X(rect->left), t.Y(rect->top), rect->right - rect->left,
                     rect->bottom - rect->top};
    gdi32::Pattern pattern = BrushPattern(t, brush);
    // The given brush is used instead of the context's, always with PATCOPY, on each clip
    // rectangle.
    t.ForEachClip([&](const RECT& clip) { gdi32::FillArea(t.surface, clip, area, PATCOPY, pattern); });
    return 1;
} catch (...) {
    return vyx::kernel32::Failed(0);
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) try {
    gdi32::DrawTarget t;
    if (!gdi32::TargetOf(dc, t)) return CLR_INVALID;
    int sx = t.X(x), sy = t.Y(y);
    // The point must lie in a clip rectangle, not merely on the surface, or CLR_INVALID comes
    // back.
    if (!gdi32::Contains(t.clips, {sx, sy})) return CLR_INVALID;
    return gdi32::DecodeRaw(t.surface, t.surface.Raw(sx, sy));
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) try {
    gdi32::DrawTarget t;
    if (!gdi32::TargetOf(dc, t)) return CLR_INVALID;
    int sx = t.X(x), sy = t.Y(y);
    if (!gdi32::Contains(t.clips, {sx, sy})) return CLR_INVALID;
    uint32_t raw = gdi32::EncodeColor(t.surface, t.Resolve(color));
    t.surface.SetRaw(sx, sy, raw);
    // Returns the colour read back from the encoded value, which on a surface of fewer bits need
    // not equal the requested one.
    return gdi32::DecodeRaw(t.surface, raw);
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}
