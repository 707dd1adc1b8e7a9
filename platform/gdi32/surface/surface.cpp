/*
 * Reads and writes single pixels in the storage layout of each PixelFormat, and answers questions
 * about each format: its bit depth, whether it is indexed, and how many bytes a row takes. Raw and
 * SetRaw reach a pixel through Row, so they work the same on top-down and bottom-up surfaces.
 * Neither checks x or y against the surface size.
 */
#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

int BitsPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Index1: return 1;
    case PixelFormat::Index4: return 4;
    case PixelFormat::Index8: return 8;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return 16;
    case PixelFormat::Bgr24: return 24;
    case PixelFormat::Bgrx32: return 32;
    }
    return 32;
}

// Index1, Index4 and Index8 are the formats of 8 bits or fewer.
bool IsIndexed(PixelFormat format) { return BitsPerPixel(format) <= 8; }

bool FormatForBits(int bits, PixelFormat& format) {
    switch (bits) {
    case 1: format = PixelFormat::Index1; return true;
    case 4: format = PixelFormat::Index4; return true;
    case 8: format = PixelFormat::Index8; return true;
    case 16: format = PixelFormat::Rgb555; return true;
    case 24: format = PixelFormat::Bgr24; return true;
    case 32: format = PixelFormat::Bgrx32; return true;
    default: return false;
    }
}

int32_t DwordStride(int width, int bits) {
    // The product is taken in 64 bits so width * bits cannot overflow int. For 5 pixels of 24 bits
    // this gives (120 + 31) / 32 * 4 = 16 bytes; for 5 pixels of 1 bit it gives 4.
    return static_cast<int32_t>((static_cast<int64_t>(width) * bits + 31) / 32 * 4);
}

uint32_t Surface::Raw(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (format) {
    // The leftmost pixel is the most significant bit: x = 10 reads byte 1, shifted right by 7 - 2
    // = 5.
    case PixelFormat::Index1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // An even x sits in the high nibble and an odd x in the low nibble.
    case PixelFormat::Index4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case PixelFormat::Index8: return row[x];
    case PixelFormat::Rgb555:
    // The pixel takes two bytes, low byte first.
    case PixelFormat::Rgb565: return row[2 * x] | row[2 * x + 1] << 8;
    case PixelFormat::Bgr24: return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    // The fourth byte is masked off, so only the 24 colour bits come back.
    case PixelFormat::Bgrx32: return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    return 0;
}

void Surface::SetRaw(int x, int y, uint32_t raw) const {
    uint8_t* row = Row(y);
    switch (format) {
    case PixelFormat::Index1: {
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        // Sets or clears only this pixel's bit and leaves the other seven bits of the byte
        // unchanged.
        row[x >> 3] = static_cast<uint8_t>(raw & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        return;
    }
    case PixelFormat::Index4: {
        uint8_t& b = row[x >> 1];
        b = static_cast<uint8_t>((x & 1) ? (b & 0xF0) | (raw & 15) : (b & 0x0F) | (raw & 15) << 4);
        return;
    }
    case PixelFormat::Index8: row[x] = static_cast<uint8_t>(raw); return;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
        row[2 * x] = static_cast<uint8_t>(raw);
        row[2 * x + 1] = static_cast<uint8_t>(raw >> 8);
        return;
    case PixelFormat::Bgr24:
        row[3 * x] = static_cast<uint8_t>(raw);
        row[3 * x + 1] = static_cast<uint8_t>(raw >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(raw >> 16);
        return;
    // The whole 32-bit value is written, including whatever raw holds above its low 24 bits.
    case PixelFormat::Bgrx32: reinterpret_cast<uint32_t*>(row)[x] = raw; return;
    }
}

}  // namespace vyx::gdi32
