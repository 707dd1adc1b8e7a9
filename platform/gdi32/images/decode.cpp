/*
 * Turns the bytes of BMP files, packed DIBs and icon images into uncompressed rows plus a
 * DibLayout describing them. Each path reads the header through ReadDibInfo; DecodeBits then
 * copies plain rows or expands run-length ones through DecodeRle. Icon files go through
 * ChooseIconEntry to pick a directory entry, FindIcoImage to bound its bytes, and DecodeIconImage
 * to split colour rows from the mask. Lengths are checked before reading, and any shortfall
 * returns false.
 */
#include "gdi32/images/decode.h"

#include <cstdlib>
#include <cstring>

#include "gdi32/images/decode_rle.h"

namespace vyx::gdi32 {
namespace {

constexpr size_t kFileHeader = 14;
// A few bytes of runs and deltas can describe any size, so a compressed
// picture's size is not bounded by its file: past this many pixels (8192 x
// 8192; 256 MB once shown at 32 bits) it is refused rather than expanded.
constexpr uint64_t kMaxRlePixels = uint64_t(64) << 20;

// The top byte is widened before shifting, so a byte of 128 or more does not overflow a signed
// int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The bits after the header: uncompressed rows are copied (all must be
// there), compressed ones expanded.
bool DecodeBits(DibLayout layout, const uint8_t* bits, size_t size, DecodedImage& out) {
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4) {
        if (uint64_t(layout.width) * uint64_t(layout.height) > kMaxRlePixels) return false;
        // The header's stored size is used only when it is nonzero and smaller than what is left.
        // For example, an imageBytes of 5000 with 3000 bytes available decodes from 3000.
        size_t stored = layout.imageBytes && layout.imageBytes < size ? layout.imageBytes : size;
        layout.stride = DwordStride(layout.width, layout.bits);
        if (!DecodeRle(layout, bits, stored, out.rows)) return false;
        // After expansion the layout describes plain rows, so callers see the result as
        // uncompressed.
        layout.compression = BI_RGB;
        layout.imageBytes = out.rows.size();
    } else {
        layout.imageBytes = static_cast<size_t>(layout.stride) * layout.height;
        // Plain rows must all be present; a short input is refused rather than padded.
        if (size < layout.imageBytes) return false;
        out.rows.assign(bits, bits + layout.imageBytes);
    }
    out.layout = std::move(layout);
    return true;
}

}  // namespace

bool DecodePackedDib(const uint8_t* data, size_t size, DecodedImage& out) {
    DibLayout layout;
    if (!ReadDibInfo(data, size, layout)) return false;
    size_t header = layout.headerBytes;
    // ReadDibInfo succeeds only when headerBytes fits within size, so this subtraction cannot
    // wrap.
    return DecodeBits(std::move(layout), data + header, size - header, out);
}

bool DecodeBmpFile(const uint8_t* data, size_t size, DecodedImage& out) {
    if (size < kFileHeader || data[0] != 'B' || data[1] != 'M') return false;
    size_t offset = Le32(data + 10);
    DibLayout layout;
    if (!ReadDibInfo(data + kFileHeader, size - kFileHeader, layout)) return false;
    // Some writers leave the offset 0; the bits then follow the colour table.
    if (offset == 0) offset = kFileHeader + layout.headerBytes;
    // The bits may not start inside the headers or colour table, nor past the end of the data.
    if (offset < kFileHeader + layout.headerBytes || offset > size) return false;
    return DecodeBits(std::move(layout), data + offset, size - offset, out);
}

bool DecodeIconImage(const uint8_t* data, size_t size, DecodedIcon& out) {
    DibLayout layout;
    if (!ReadDibInfo(data, size, layout) || layout.compression != BI_RGB || layout.height < 2 ||
        !layout.bottomUp)
        return false;
    // The header's height covers the colour rows and the mask rows together.
    int height = layout.height / 2;
    layout.height = height;
    size_t colorBytes = static_cast<size_t>(layout.stride) * height;
    int32_t maskStride = DwordStride(layout.width, 1);
    size_t maskBytes = static_cast<size_t>(maskStride) * height;
    const uint8_t* bits = data + layout.headerBytes;
    size_t left = size - layout.headerBytes;
    if (left < colorBytes + maskBytes) return false;
    out.color.layout = layout;
    out.color.layout.imageBytes = colorBytes;
    out.color.rows.assign(bits, bits + colorBytes);
    out.mask.assign(static_cast<size_t>(layout.width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Mask rows are stored bottom-up, so stored row height-1-y becomes output row y. Bit 7 of
        // each byte is the leftmost pixel: x = 10 reads byte 1, bit 5.
        const uint8_t* row = bits + colorBytes + static_cast<size_t>(height - 1 - y) * maskStride;
        for (int x = 0; x < layout.width; ++x)
            out.mask[static_cast<size_t>(y) * layout.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return true;
}

int ChooseIconEntry(const uint8_t* dir, size_t size, size_t entryBytes, int wanted) {
    // The directory header is a reserved word of 0, type 1 and the entry count.
    if (size < 6 || Le16(dir) != 0 || Le16(dir + 2) != 1) return -1;
    int count = Le16(dir + 4);
    if (count == 0 || size < 6 + count * entryBytes) return -1;
    int best = -1;
    long bestScore = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = dir + 6 + i * entryBytes;
        int width = e[0] ? e[0] : 256;
        int bits = Le16(e + 6);
        // With no bit count, depth is inferred from the colour count: 2 or fewer gives 1, up to 16
        // gives 4, more gives 8.
        if (!bits && e[2]) bits = e[2] <= 2 ? 1 : e[2] <= 16 ? 4 : 8;
        // Size difference dominates the score. For wanted 32, a 32-pixel 8-bit entry scores -8, a
        // 32-pixel 4-bit one scores -4, and a 48-pixel 32-bit one scores 15968, so the 8-bit one
        // wins. Equal scores keep the earlier entry.
        long score = std::labs(width - wanted) * 1000L - bits;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

bool FindIcoImage(const uint8_t* data, size_t size, int wanted, const uint8_t*& image,
                  size_t& bytes) {
    int entry = ChooseIconEntry(data, size, 16, wanted);
    if (entry < 0) return false;
    const uint8_t* e = data + 6 + entry * 16;
    size_t offset = Le32(e + 12);
    bytes = Le32(e + 8);
    // Comparing bytes with size - offset avoids overflowing offset + bytes.
    if (offset > size || bytes > size - offset) return false;
    image = data + offset;
    return true;
}

bool DecodeIcoFile(const uint8_t* data, size_t size, int wanted, DecodedIcon& out) {
    const uint8_t* image = nullptr;
    size_t bytes = 0;
    return FindIcoImage(data, size, wanted, image, bytes) && DecodeIconImage(image, bytes, out);
}

}  // namespace vyx::gdi32
