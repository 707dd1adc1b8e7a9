// Bitmaps and DIB sections, and moving their pixels to and from DIBs.
#include <climits>
#include <cstring>

#include "draw_target.h"
#include "gdi32/objects/dib_info.h"
#include "gdi32/objects/gdi_objects.h"
#include "gdi32/objects/palettes.h"
#include "gdi32/surface/blit.h"
#include "gdi32/surface/pixel_format.h"
#include "kernel32/entry_guard.h"

namespace gdi32 = vyx::gdi32;

namespace {

// Hands the data to the object table and uses the handle it returns as the HBITMAP.
HBITMAP Keep(gdi32::BitmapData&& data) {
    return reinterpret_cast<HBITMAP>(gdi32::AddObject(std::move(data)));
}

// The bitmap selected into a memory context, for the colour-table calls.
gdi32::BitmapData* SelectedBitmap(HDC dc, std::shared_ptr<gdi32::GdiObject>& keep) {
    // keep holds the shared object so the returned raw pointer stays usable while the caller
    // works. The result is null when dc is unknown or its bitmap is not BitmapData.
    gdi32::DeviceContext context;
    if (!gdi32::FindDeviceContext(dc, context)) return nullptr;
    keep = gdi32::FindObject(context.bitmap);
    return gdi32::As<gdi32::BitmapData>(keep);
}

// A clip rectangle that clips nothing, for CopyArea.
RECT Everything() { return {0, 0, INT_MAX, INT_MAX}; }

}  // namespace

// Only one plane and a bit count that FormatForBits accepts are taken. Anything else, or a size
// MakeBitmap refuses, fails with ERROR_INVALID_PARAMETER. Any exception becomes Failed's null
// result.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits, const void* pixels) try {
    gdi32::PixelFormat format;
    gdi32::BitmapData data;
    if (planes != 1 || !gdi32::FormatForBits(static_cast<int>(bits), format) ||
        !gdi32::MakeBitmap(width, height, format, data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Device-dependent bitmaps are kept top-down.
    data.bottomUp = false;
    if (pixels) {
        // The caller's rows are WORD-aligned, as device-dependent bitmaps are.
        size_t rowBytes = (static_cast<size_t>(width) * bits + 15) / 16 * 2;
        // A width of 3 at 24 bits gives (72 + 15) / 16 * 2 = 10 bytes per caller row. At most
        // stride bytes are copied per row, so a wider caller row cannot overrun the bitmap's.
        for (int y = 0; y < height; ++y)
            std::memcpy(&data.pixels[y * size_t(data.stride)],
                        static_cast<const BYTE*>(pixels) + y * rowBytes,
                        std::min<size_t>(rowBytes, data.stride));
    }
    return Keep(std::move(data));
} catch (...) {
    return vyx::kernel32::Failed(HBITMAP(nullptr));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) try {
    gdi32::DrawTarget target;
    if (!gdi32::TargetOf(dc, target)) return nullptr;
    gdi32::BitmapData data;
    // The context's surface format is taken when surface.top is set; otherwise the bitmap is
    // 32-bit BGRX.
    gdi32::PixelFormat format = target.surface.top ? target.surface.format : gdi32::PixelFormat::Bgrx32;
    if (!gdi32::MakeBitmap(width, height, format, data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    data.bottomUp = false;
    // A memory context passes on its bitmap's colour table and palette flag. Otherwise the bitmap
    // is marked as using the system palette only when the screen has a palette.
    if (target.bitmap) {
        if (auto* b = gdi32::As<gdi32::BitmapData>(target.bitmap)) {
            data.colors = b->colors;
            data.systemPalette = b->systemPalette;
        }
    } else {
        data.systemPalette = target.screen.palette != nullptr;
    }
    return Keep(std::move(data));
} catch (...) {
    return vyx::kernel32::Failed(HBITMAP(nullptr));
}

// Run-length layouts and usages other than DIB_RGB_COLORS are refused. *bits is cleared first so
// it is null on every failure. ReadDibInfo gets SIZE_MAX as its length, so the header is read
// without a bound.
HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE,
                                DWORD) try {
    gdi32::DibLayout layout;
    gdi32::BitmapData data;
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS ||
        !gdi32::ReadDibInfo(reinterpret_cast<const BYTE*>(info), SIZE_MAX, layout) ||
        layout.compression == BI_RLE4 || layout.compression == BI_RLE8 ||
        !gdi32::MakeBitmap(layout.width, layout.height, layout.format, data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    data.dibSection = true;
    data.bottomUp = layout.bottomUp;
    data.colors = layout.colors;
    if (bits) *bits = data.pixels.data();
    return Keep(std::move(data));
} catch (...) {
    return vyx::kernel32::Failed(HBITMAP(nullptr));
}

int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                     LPBITMAPINFO info, UINT usage) try {
    auto object = gdi32::FindObject(bitmap);
    auto* b = gdi32::As<gdi32::BitmapData>(object);
    gdi32::DeviceContext context;
    if (!b || !info || !gdi32::FindDeviceContext(dc, context) || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Only the header is filled in. Height is negative for a top-down bitmap, biSizeImage is
    // stride times height, the result is 1 and no pixels are copied.
    if (h.biBitCount == 0) {  // the caller asks for the bitmap's own description
        h.biWidth = b->width;
        h.biHeight = b->bottomUp ? b->height : -b->height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(gdi32::BitsPerPixel(b->format));
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(b->stride) * b->height;
        return 1;
    }
    gdi32::DibLayout layout;
    if (!gdi32::ReadDibInfo(reinterpret_cast<const BYTE*>(info), SIZE_MAX, layout) ||
        layout.width != b->width || layout.compression == BI_RLE4 || layout.compression == BI_RLE8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    gdi32::Surface from = b->View();
    if (gdi32::IsIndexed(layout.format)) {
        // The colour table of the answer: the bitmap's when it has as many
        // entries, else black and white (1 bit) or the halftone colours.
        size_t count = size_t(1) << layout.bits;
        // count is 1 << bits, so 16 for a 4-bit answer. halftone has room for 256 entries, and its
        // first count are used.
        RGBQUAD halftone[256];
        gdi32::HalftoneEntries(halftone);
        if (from.colors && b->colors.size() == count)
            layout.colors.assign(from.colors, from.colors + count);
        else if (count == 2)
            layout.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        else
            layout.colors.assign(halftone, halftone + count);
        std::memcpy(info->bmiColors, layout.colors.data(), count * sizeof(RGBQUAD));
    }
    h.biSizeImage = static_cast<DWORD>(layout.imageBytes);
    // With no pixel buffer, only the header and the colours are filled in, and the answer is the
    // DIB's height.
    if (!bits) return static_cast<int>(layout.height);
    UINT first = std::min<UINT>(start, b->height), count = std::min<UINT>(lines, b->height - first);
    gdi32::Surface to = gdi32::SurfaceOver(layout, static_cast<BYTE*>(bits));
    // Scan lines count from the bottom, as a bottom-up DIB stores them.
    int top = b->height - static_cast<int>(first + count);
    gdi32::CopyArea(to, Everything(), {0, top, b->width, static_cast<int>(count)}, from, 0, top,
                    SRCCOPY, {});
    // The number of scan lines copied.
    return static_cast<int>(count);
} catch (...) {
    return vyx::kernel32::Failed(0);
}

int WINAPI SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                     const BITMAPINFO* info, UINT usage) try {
    auto object = gdi32::FindObject(bitmap);
    auto* b = gdi32::As<gdi32::BitmapData>(object);
    gdi32::DibLayout layout;
    if (!b || !info || !bits || usage != DIB_RGB_COLORS ||
        !gdi32::ReadDibInfo(reinterpret_cast<const BYTE*>(info), SIZE_MAX, layout) ||
        layout.compression == BI_RLE4 || layout.compression == BI_RLE8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Here start and lines are clamped against the DIB's height, since the DIB is the source.
    UINT first = std::min<UINT>(start, layout.height);
    UINT count = std::min<UINT>(lines, layout.height - first);
    gdi32::Surface from = gdi32::SurfaceOver(layout, const_cast<BYTE*>(static_cast<const BYTE*>(bits)));
    int top = layout.height - static_cast<int>(first + count);
    gdi32::CopyArea(b->View(), Everything(), {0, top, layout.width, static_cast<int>(count)}, from,
                    0, top, SRCCOPY, {});
    return static_cast<int>(count);
} catch (...) {
    return vyx::kernel32::Failed(0);
}

UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) try {
    std::shared_ptr<gdi32::GdiObject> keep;
    gdi32::BitmapData* b = SelectedBitmap(dc, keep);
    // Only a DIB section selected into dc has a table to read, and a start at or past its size
    // gives 0. n is cut to the entries left: with 256 entries, start 250 and count 10, n is 6.
    if (!b || !b->dibSection || !colors || start >= b->colors.size()) return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(b->colors.size()) - start);
    std::memcpy(colors, b->colors.data() + start, n * sizeof(RGBQUAD));
    return n;
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) try {
    std::shared_ptr<gdi32::GdiObject> keep;
    gdi32::BitmapData* b = SelectedBitmap(dc, keep);
    // Same bounds as GetDIBColorTable; the entries are written into the selected bitmap's own
    // colour table.
    if (!b || !b->dibSection || !colors || start >= b->colors.size()) return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(b->colors.size()) - start);
    std::memcpy(b->colors.data() + start, colors, n * sizeof(RGBQUAD));
    return n;
} catch (...) {
    return vyx::kernel32::Failed(0u);
}
