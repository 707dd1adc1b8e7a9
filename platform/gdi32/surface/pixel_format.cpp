/*
 * Converts pixels between their stored bits and COLORREF values, and finds the nearest
 * colour-table entry by squared RGB distance. DecodeRaw and EncodeColor each handle one pixel of a
 * given surface. NearestIndex remembers its answers for colours that repeat. PixelConverter
 * decides once, when it is built, whether to pass raw values through, look them up in a per-index
 * table, or decode and then encode each pixel. A converter holds references to both surfaces, so
 * they must outlive it.
 */
#include "gdi32/surface/pixel_format.h"

namespace vyx::gdi32 {
namespace {

// Widens a 5- or 6-bit channel so that full scale stays full scale.
uint8_t Widen5(uint32_t v) { return static_cast<uint8_t>(v << 3 | v >> 2); }
// Copies the top bits into the freed low bits: Widen5(31) is 248 | 7 = 255, Widen6(63) is 252 | 3
// = 255, and 0 stays 0.
uint8_t Widen6(uint32_t v) { return static_cast<uint8_t>(v << 2 | v >> 4); }

int Distance(const RGBQUAD& q, COLORREF c) {
    int dr = q.rgbRed - GetRValue(c), dg = q.rgbGreen - GetGValue(c), db = q.rgbBlue - GetBValue(c);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

uint8_t NearestEntry(const RGBQUAD* colors, int count, COLORREF color) {
    int best = 0, bestDistance = 1 << 30;
    // The loop stops at an exact match (distance 0). On a tie the lowest index wins, because only
    // a strictly smaller distance replaces best.
    for (int i = 0; i < count && bestDistance; ++i) {
        int d = Distance(colors[i], color);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

NearestIndex::NearestIndex(const RGBQUAD* colors, int count)
    : colors_(colors), count_(count), cache_(std::make_unique<std::array<Slot, 4096>>()) {
    // Every slot starts as CLR_INVALID, so the first lookup of any RGB colour misses and computes
    // its answer.
    cache_->fill(Slot{CLR_INVALID, 0});
}

uint8_t NearestIndex::operator()(COLORREF color) {
    // The key is the top four bits of each channel: RGB(200, 55, 120) gives 12 << 8 | 3 << 4 | 7 =
    // 3127.
    int key = (GetRValue(color) >> 4) << 8 | (GetGValue(color) >> 4) << 4 | GetBValue(color) >> 4;
    Slot& slot = (*cache_)[key];
    // Colours in the same bucket overwrite each other, so a hit only returns an answer computed
    // for this exact colour.
    if (slot.color != color) slot = {color, NearestEntry(colors_, count_, color)};
    return slot.index;
}

COLORREF DecodeRaw(const Surface& s, uint32_t raw) {
    switch (s.format) {
    case PixelFormat::Index1:
    case PixelFormat::Index4:
    case PixelFormat::Index8: {
        // An indexed surface without a table decodes every pixel as 0.
        if (!s.colors) return 0;
        const RGBQUAD& q = s.colors[raw];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case PixelFormat::Rgb555:
        return RGB(Widen5(raw >> 10 & 31), Widen5(raw >> 5 & 31), Widen5(raw & 31));
    case PixelFormat::Rgb565:
        return RGB(Widen5(raw >> 11 & 31), Widen6(raw >> 5 & 63), Widen5(raw & 31));
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return RGB(raw >> 16 & 255, raw >> 8 & 255, raw & 255);
    }
    return 0;
}

uint32_t EncodeColor(const Surface& s, COLORREF c) {
    uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    switch (s.format) {
    case PixelFormat::Index1:
    case PixelFormat::Index4:
    case PixelFormat::Index8:
        return s.colors ? NearestEntry(s.colors, 1 << BitsPerPixel(s.format), c) : 0;
    // Each channel keeps only its top bits: RGB(200, 55, 120) stores 25, 6 and 15, which DecodeRaw
    // widens back to RGB(206, 49, 123).
    case PixelFormat::Rgb555: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case PixelFormat::Rgb565: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case PixelFormat::Bgr24:
    case PixelFormat::Bgrx32: return r << 16 | g << 8 | b;
    }
    return 0;
}

PixelConverter::PixelConverter(const Surface& from, const Surface& to) : from_(from), to_(to) {
    bool sameTable = from.colors == to.colors;
    // Two indexed surfaces count as identical only when they share the same table pointer; tables
    // with equal contents still go through a conversion.
    identity_ = from.format == to.format && (!IsIndexed(from.format) || sameTable);
    if (identity_) return;
    if (IsIndexed(to.format))
        nearest_ = std::make_unique<NearestIndex>(to.colors, 1 << BitsPerPixel(to.format));
    // An indexed source has at most 256 values, so each one is converted once here and operator()
    // becomes a lookup in table_.
    if (IsIndexed(from.format)) {
        viaTable_ = true;
        int count = 1 << BitsPerPixel(from.format);
        for (int i = 0; i < count; ++i) {
            COLORREF c = DecodeRaw(from, i);
            // A destination without a table maps every index to 0.
            table_[i] = nearest_ ? (to.colors ? (*nearest_)(c) : 0) : EncodeColor(to, c);
        }
    }
}

uint32_t PixelConverter::operator()(uint32_t raw) {
    if (identity_) return raw;
    if (viaTable_) return table_[raw];
    COLORREF c = DecodeRaw(from_, raw);
    if (nearest_) return to_.colors ? (*nearest_)(c) : 0;
    return EncodeColor(to_, c);
}

}  // namespace vyx::gdi32
