// Handles of GDI objects: stock objects, brushes and pens, descriptions,
// types and deletion.
#include <cstring>

#include "gdi32/objects/gdi_objects.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace gdi32 = vyx::gdi32;

namespace {

// Copies `value` into the caller's buffer as GetObjectA does: the full size,
// or as much as fits.
template <typename T>
int Answer(const T& value, int size, LPVOID out) {
    // With no buffer the caller learns the full size of the description. A size of zero or less
    // copies nothing and returns 0, and a short buffer gets only the leading bytes of `value`.
    if (!out) return sizeof(T);
    int n = std::min<int>(size, sizeof(T));
    if (n <= 0) return 0;
    std::memcpy(out, &value, n);
    return n;
}

int DescribeBitmap(gdi32::BitmapData& b, int size, LPVOID out) {
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = b.width;
    bm.bmHeight = b.height;
    // Rows of a device-dependent bitmap round up to whole WORDs: 10 pixels at 24 bits is 240 bits,
    // and (240 + 15) / 16 * 2 = 30 bytes.
    int bits = gdi32::BitsPerPixel(b.format);
    // A device-dependent bitmap reports WORD-aligned rows; a DIB section its own.
    bm.bmWidthBytes = b.dibSection ? b.stride : (b.width * bits + 15) / 16 * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(bits);
    // Only a DIB section exposes its pixel memory; other bitmaps report no bits.
    bm.bmBits = b.dibSection ? b.pixels.data() : nullptr;
    // A DIBSECTION is filled only for a DIB section whose caller made room for all of it; anything
    // smaller gets the BITMAP part, cut to fit.
    if (!b.dibSection || size < static_cast<int>(sizeof(DIBSECTION))) return Answer(bm, size, out);
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    ds.dsBmih.biWidth = b.width;
    // A negative height marks rows stored top-down.
    ds.dsBmih.biHeight = b.bottomUp ? b.height : -b.height;
    ds.dsBmih.biPlanes = 1;
    ds.dsBmih.biBitCount = bm.bmBitsPixel;
    // 5-6-5 pixels are described by explicit masks (BI_BITFIELDS), every other format as plain
    // RGB; the three masks follow in dsBitfields.
    ds.dsBmih.biCompression = b.format == gdi32::PixelFormat::Rgb565 ? BI_BITFIELDS : BI_RGB;
    ds.dsBmih.biSizeImage = static_cast<DWORD>(b.stride) * b.height;
    ds.dsBmih.biClrUsed = static_cast<DWORD>(b.colors.size());
    if (b.format == gdi32::PixelFormat::Rgb565) {
        ds.dsBitfields[0] = 0xF800;
        ds.dsBitfields[1] = 0x07E0;
        ds.dsBitfields[2] = 0x001F;
    }
    return Answer(ds, size, out);
}

}  // namespace

HGDIOBJ WINAPI GetStockObject(int index) try {
    return gdi32::StockObject(index);
} catch (...) {
    return vyx::kernel32::Failed(HGDIOBJ(nullptr));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) try {
    // The brush's first field is the hollow flag, false for a solid brush.
    return reinterpret_cast<HBRUSH>(gdi32::AddObject(gdi32::BrushData{false, color}));
} catch (...) {
    return vyx::kernel32::Failed(HBRUSH(nullptr));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) try {
    // Only solid and null brushes are made. Any other style, or a missing LOGBRUSH, fails with
    // ERROR_INVALID_PARAMETER.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return reinterpret_cast<HBRUSH>(
        gdi32::AddObject(gdi32::BrushData{brush->lbStyle == BS_NULL, brush->lbColor}));
} catch (...) {
    return vyx::kernel32::Failed(HBRUSH(nullptr));
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) try {
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A width of zero or less becomes 1, so GetObjectA later reports a width of at least 1.
    return reinterpret_cast<HPEN>(gdi32::AddObject(gdi32::PenData{style, std::max(width, 1), color}));
} catch (...) {
    return vyx::kernel32::Failed(HPEN(nullptr));
}

BOOL WINAPI DeleteObject(HGDIOBJ object) try {
    auto found = gdi32::FindObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects stay; an object still selected stays too (9x and later
    // Windows differ here: later Windows deletes a selected pen or brush on release).
    if (found->stock) return TRUE;
    return gdi32::RemoveObject(object);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

DWORD WINAPI GetObjectType(HGDIOBJ object) try {
    auto found = gdi32::FindObject(object);
    // An unknown handle gives 0 without setting the last error.
    if (!found) return 0;
    // The table is indexed by the alternative `data` holds, so its order has to follow the order
    // of those alternatives.
    static constexpr DWORD kTypes[] = {OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, OBJ_PAL, OBJ_FONT, OBJ_REGION};
    return kTypes[found->data.index()];
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out) try {
    auto found = gdi32::FindObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (auto* b = gdi32::As<gdi32::BitmapData>(found)) return DescribeBitmap(*b, size, out);
    if (auto* brush = gdi32::As<gdi32::BrushData>(found))
        return Answer(LOGBRUSH{brush->hollow ? UINT(BS_NULL) : UINT(BS_SOLID), brush->color, 0},
                      size, out);
    if (auto* pen = gdi32::As<gdi32::PenData>(found))
        return Answer(LOGPEN{UINT(pen->style), {pen->width, 0}, pen->color}, size, out);
    // A palette is described only by its entry count, as a WORD.
    if (auto* palette = gdi32::As<gdi32::PaletteData>(found))
        return Answer(static_cast<WORD>(palette->entries.size()), size, out);
    auto* font = gdi32::As<gdi32::FontData>(found);
    if (!font) return 0;  // regions have no description
    return Answer(font->logfont, size, out);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
