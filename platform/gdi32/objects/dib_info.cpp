/*
 * Parses a DIB header, in core or info form, into a DibLayout, checking each read against the
 * given size. It also builds a Surface over rows laid out that way. ReadDibInfo fills in
 * dimensions, depth, format, stride and colour table, and records in headerBytes where the bits
 * begin, which callers use to find them.
 */
#include "gdi32/objects/dib_info.h"

#include <cstdint>
#include <cstring>

namespace vyx::gdi32 {
namespace {

constexpr int64_t kMaxDimension = 32767;
constexpr size_t kCoreHeader = 12, kInfoHeader = 40;

uint32_t Le32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// BI_BITFIELDS masks this surface type can show.
bool FormatForMasks(int bits, const BYTE* masks, PixelFormat& format) {
    uint32_t r = Le32(masks), g = Le32(masks + 4), b = Le32(masks + 8);
    if (bits == 16 && r == 0xF800 && g == 0x07E0 && b == 0x001F) format = PixelFormat::Rgb565;
    else if (bits == 16 && r == 0x7C00 && g == 0x03E0 && b == 0x001F) format = PixelFormat::Rgb555;
    else if (bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF) format = PixelFormat::Bgrx32;
    else return false;
    return true;
}

}  // namespace

bool ReadDibInfo(const BYTE* data, size_t size, DibLayout& out) {
    if (size < 4) return false;
    size_t headerSize = Le32(data);
    // These are 64-bit so that negating a height of INT32_MIN cannot overflow.
    int64_t width, height;
    int planes;
    bool core = headerSize == kCoreHeader;
    if (core && size >= kCoreHeader) {
        // The core header holds unsigned 16-bit sizes, so its images are always bottom-up, and it
        // has no compression field.
        width = Le16(data + 4);
        height = Le16(data + 6);
        planes = Le16(data + 8);
        out.bits = Le16(data + 10);
        out.compression = BI_RGB;
    } else if (headerSize >= kInfoHeader && headerSize <= 124 && size >= headerSize) {
        width = static_cast<int32_t>(Le32(data + 4));
        height = static_cast<int32_t>(Le32(data + 8));
        planes = Le16(data + 12);
        out.bits = Le16(data + 14);
        out.compression = Le32(data + 16);
    } else {
        return false;
    }
    out.bottomUp = height > 0;
    if (height < 0) height = -height;
    if (planes != 1 || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        !FormatForBits(out.bits, out.format))
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.stride = DwordStride(out.width, out.bits);
    out.imageBytes = static_cast<size_t>(out.stride) * out.height;
    size_t offset = headerSize;
    switch (out.compression) {
    case BI_RGB: break;
    case BI_RLE8:
    case BI_RLE4:
        if (!out.bottomUp || out.bits != (out.compression == BI_RLE8 ? 8 : 4)) return false;
        // For RLE, the stored byte count comes from the header and may be 0.
        out.imageBytes = Le32(data + 20);
        break;
    case BI_BITFIELDS:
        // The three masks follow the 40-byte header; a longer header holds
        // them, a header cut short of them has them after it.
        if (headerSize < kInfoHeader + 12) {
            if (size < kInfoHeader + 12) return false;
            offset = kInfoHeader + 12;
        }
        if (!FormatForMasks(out.bits, data + 40, out.format)) return false;
        break;
    default: return false;
    }
    if (IsIndexed(out.format)) {
        size_t count = size_t(1) << out.bits;
        // Info headers give the used count at byte 32. A value of 0, or more than the depth
        // allows, means the full table.
        size_t used = core ? count : Le32(data + 32);
        if (used == 0 || used > count) used = count;
        // Core entries are 3-byte triples and info entries are 4-byte quads. Only the first 3
        // bytes are copied, so the reserved byte stays 0. A 4-bit info header with 6 used reads 24
        // bytes and leaves entries 6 to 15 black.
        size_t entry = core ? 3 : 4;
        if (size < offset + used * entry) return false;
        out.colors.assign(count, RGBQUAD{0, 0, 0, 0});
        for (size_t i = 0; i < used; ++i)
            std::memcpy(&out.colors[i], data + offset + i * entry, 3);
        offset += used * entry;
    }
    out.headerBytes = offset;
    return true;
}

Surface SurfaceOver(const DibLayout& layout, BYTE* rows) {
    Surface s;
    s.width = layout.width;
    s.height = layout.height;
    s.format = layout.format;
    // Bottom-up rows are walked backwards: height 3 with stride 8 gives top at rows + 16 and
    // stride -8.
    s.stride = layout.bottomUp ? -layout.stride : layout.stride;
    s.top = rows + (layout.bottomUp ? static_cast<size_t>(layout.height - 1) * layout.stride : 0);
    s.colors = layout.colors.empty() ? nullptr : layout.colors.data();
    return s;
}

}  // namespace vyx::gdi32
