// One kind of surface for everything gdi32 draws on: the screen, bitmaps, DIB
// sections and the caller's buffers of GetDIBits/SetDIBits. A surface does not
// own its pixels. Rows may run bottom-up: `top` points at the first row shown
// and `stride` is then negative.
#pragma once

#include <cstdint>

#include "win32.h"

namespace vyx::gdi32 {

enum class PixelFormat : uint8_t { Index1, Index4, Index8, Rgb555, Rgb565, Bgr24, Bgrx32 };

int BitsPerPixel(PixelFormat format);
bool IsIndexed(PixelFormat format);
// The format of a bit count (16 means 5-5-5, as DIBs without masks store it).
bool FormatForBits(int bits, PixelFormat& format);
// Bytes of one row of `width` pixels, rounded up to whole DWORDs.
int32_t DwordStride(int width, int bits);

struct Surface {
    int width = 0;
    int height = 0;
    int32_t stride = 0;
    PixelFormat format = PixelFormat::Bgrx32;
    uint8_t* top = nullptr;
    // The colour table of an indexed surface: 1 << bits entries.
    const RGBQUAD* colors = nullptr;

    uint8_t* Row(int y) const { return top + static_cast<intptr_t>(y) * stride; }
    // A pixel as stored (an index, or packed colour bits).
    uint32_t Raw(int x, int y) const;
    void SetRaw(int x, int y, uint32_t raw) const;
};

}  // namespace vyx::gdi32
