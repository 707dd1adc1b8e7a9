// The header of a device-independent bitmap: what it says, checked against
// the bytes that hold it. One reader for DIB sections, GetDIBits/SetDIBits
// and the image loaders.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

struct DibLayout {
    int width = 0, height = 0;  // height positive; bottomUp says how rows lie
    bool bottomUp = true;
    int bits = 0;
    PixelFormat format = PixelFormat::Bgrx32;
    DWORD compression = BI_RGB;
    size_t headerBytes = 0;  // info header, masks and colour table
    int32_t stride = 0;
    size_t imageBytes = 0;   // of uncompressed rows; the stored size for RLE
    std::vector<RGBQUAD> colors;  // 1 << bits entries for indexed formats
};

// Reads the header at `data` (`size` bytes, which must hold the colour table
// too; SIZE_MAX when the caller vouches for it). False for a header no DIB has: unknown size or depth, zero or huge dimensions, a
// compression that does not fit its depth, a colour table past the end.
bool ReadDibInfo(const BYTE* data, size_t size, DibLayout& out);

// A surface over caller-held rows laid out as `layout` says.
Surface SurfaceOver(const DibLayout& layout, BYTE* rows);

}  // namespace vyx::gdi32
