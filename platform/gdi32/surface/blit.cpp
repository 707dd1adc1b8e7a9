/*
 * Draws into surfaces through raster operations: filling with a pattern colour, copying from
 * another surface, and stretching. Each path first clips the destination area to the surface, the
 * clip rectangle and, for copies, the source's bounds. It then takes a fast path where the
 * operation needs nothing from the destination or is a plain copy between identical formats.
 * Otherwise every pixel goes through Put, which decodes the destination, combines it by ApplyRop
 * and encodes the result. Shrinking stretches gather a block of source pixels for each destination
 * pixel.
 */
#include "gdi32/surface/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi32/surface/pixel_format.h"

namespace vyx::gdi32 {
namespace {

// The ternary operation code sits in bits 16 to 23: SRCCOPY's 0x00CC0020 gives 0xCC.
uint8_t RopCode(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }

// The part of `area` inside the surface and the clip, or false when none is.
bool ClipToDest(const Surface& dest, const RECT& clip, const Area& area, RECT& out) {
    out.left = std::max({area.x, 0, static_cast<int>(clip.left)});
    out.top = std::max({area.y, 0, static_cast<int>(clip.top)});
    out.right = std::min({area.x + area.width, dest.width, static_cast<int>(clip.right)});
    out.bottom = std::min({area.y + area.height, dest.height, static_cast<int>(clip.bottom)});
    return out.left < out.right && out.top < out.bottom;
}

// Writes one colour through the operation; the plain copy skips reading.
void Put(const Surface& dest, int x, int y, COLORREF source, DWORD rop, const Pattern& p,
         uint32_t encoded) {
    // These two write the value already encoded for them, the converted source or pattern colour,
    // without reading the destination.
    if (rop == SRCCOPY || rop == PATCOPY) {
        dest.SetRaw(x, y, encoded);
        return;
    }
    COLORREF d = DecodeRaw(dest, dest.Raw(x, y));
    dest.SetRaw(x, y, EncodeColor(dest, ApplyRop(rop, source, d, p.color) & 0xFFFFFF));
}

bool UsesDest(DWORD rop) {
    uint8_t c = RopCode(rop);
    // Bit i of the code is the result for pattern = bit 2, source = bit 1 and destination = bit 0
    // of i. Shifting by 1 lines up entries that differ only in the destination, and the
    // destination is read when any such pair differs. For 0xCC both sides give 0x44, so it is not
    // read.
    return ((c >> 1) & 0x55) != (c & 0x55);
}

// Pixels x0..x1 of row y set to one stored value: whole bytes at a time where
// the format has them (filling by pixel made every painted area slow).
void FillRow(const Surface& dest, int y, int x0, int x1, uint32_t raw) {
    uint8_t* row = dest.Row(y);
    // Index8 has one byte per pixel, the 16-bit formats one WORD and Bgrx32 one DWORD; any other
    // format is set pixel by pixel.
    switch (dest.format) {
    case PixelFormat::Index8: std::memset(row + x0, int(raw & 0xFF), size_t(x1 - x0)); return;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
        std::fill(reinterpret_cast<uint16_t*>(row) + x0, reinterpret_cast<uint16_t*>(row) + x1,
                  static_cast<uint16_t>(raw));
        return;
    case PixelFormat::Bgrx32:
        std::fill(reinterpret_cast<uint32_t*>(row) + x0, reinterpret_cast<uint32_t*>(row) + x1,
                  raw);
        return;
    default:
        for (int x = x0; x < x1; ++x) dest.SetRaw(x, y, raw);
    }
}

COLORREF Average(const std::vector<COLORREF>& colors) {
    uint32_t r = 0, g = 0, b = 0;
    for (COLORREF c : colors) {
        r += GetRValue(c);
        g += GetGValue(c);
        b += GetBValue(c);
    }
    auto n = static_cast<uint32_t>(colors.size());
    // Results round to nearest: 10, 10 and 11 sum to 31, and (31 + 1) / 3 = 10. StretchArea's
    // blocks always hold at least one colour.
    return RGB((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
}

// A shrinking stretch keeps something of every source pixel it drops:
// dark pixels (AND), light pixels (OR), or the average; COLORONCOLOR drops.
COLORREF Combine(const Surface& s, int x0, int x1, int y0, int y1, int mode) {
    std::vector<COLORREF> colors;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) colors.push_back(DecodeRaw(s, s.Raw(x, y)));
    if (mode == HALFTONE) return Average(colors);
    // WHITEONBLACK ORs from black and keeps light pixels; every other mode reaching here ANDs from
    // white and keeps dark ones.
    COLORREF out = mode == WHITEONBLACK ? 0 : 0xFFFFFF;
    for (COLORREF c : colors) out = mode == WHITEONBLACK ? out | c : out & c;
    return out;
}

// Source coordinate of each destination pixel, sampled at pixel centres.
std::vector<int> SampleMap(int destStart, int destEnd, int destOrigin, int destLength,
                           int sourceOrigin, int sourceLength, int sourceLimit) {
    std::vector<int> map;
    map.reserve(destEnd - destStart);
    bool mirror = (destLength < 0) != (sourceLength < 0);
    int64_t dl = std::abs(destLength), sl = std::abs(sourceLength);
    // A negative length counts back from the origin: origin 10 with length -4 covers 7 to 10.
    int sourceFirst = sourceLength < 0 ? sourceOrigin + sourceLength + 1 : sourceOrigin;
    int destFirst = destLength < 0 ? destOrigin + destLength + 1 : destOrigin;
    for (int d = destStart; d < destEnd; ++d) {
        int64_t i = d - destFirst;
        // Opposite signs on the two axes mirror the image, so the destination index runs from the
        // far end.
        if (mirror) i = dl - 1 - i;
        // Sampling at centres maps 4 destination pixels over 8 source pixels to sources 1, 3, 5
        // and 7. The arithmetic is 64-bit so large extents do not overflow.
        int s = sourceFirst + static_cast<int>((2 * i + 1) * sl / (2 * dl));
        map.push_back(std::clamp(s, 0, sourceLimit - 1));
    }
    return map;
}

// Destination area with positive extents (StretchBlt's may be negative).
Area Normalised(const Area& a) {
    Area n = a;
    // x 10 with width -4 becomes x 7 with width 4, the same pixels.
    if (n.width < 0) n.x += n.width + 1, n.width = -n.width;
    if (n.height < 0) n.y += n.height + 1, n.height = -n.height;
    return n;
}

template <typename Pixel>
void StretchRows(const Surface& dest, const RECT& r, const Surface& source,
                 const std::vector<int>& xs, const std::vector<int>& ys) {
    for (int y = r.top; y < r.bottom; ++y) {
        // Copies stored values as they are; it is called only for SRCCOPY between identical
        // formats of this pixel size.
        const Pixel* in = reinterpret_cast<const Pixel*>(source.Row(ys[y - r.top]));
        Pixel* out = reinterpret_cast<Pixel*>(dest.Row(y)) + r.left;
        for (size_t i = 0; i < xs.size(); ++i) out[i] = in[xs[i]];
    }
}

}  // namespace

bool UsesSource(DWORD rop) {
    uint8_t c = RopCode(rop);
    // Pairs entries that differ only in the source bit: for 0xCC that is 0x33 against 0x00, so
    // SRCCOPY reads the source.
    return ((c >> 2) & 0x33) != (c & 0x33);
}

bool UsesPattern(DWORD rop) {
    uint8_t c = RopCode(rop);
    // Pairs entries that differ only in the pattern bit: for 0xCC that is 0x0C against 0x0C, so
    // SRCCOPY needs no pattern.
    return ((c >> 4) & 0x0F) != (c & 0x0F);
}

COLORREF ApplyRop(DWORD rop, COLORREF s, COLORREF d, COLORREF p) {
    uint8_t code = RopCode(rop);
    COLORREF out = 0;
    for (int i = 0; i < 8; ++i)
        if (code & (1 << i)) out |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return out & 0xFFFFFF;
}

void FillArea(const Surface& dest, const RECT& clip, const Area& area, DWORD rop,
              const Pattern& pattern) {
    RECT r;
    if (!ClipToDest(dest, clip, area, r)) return;
    // An operation that reads the pattern draws nothing without one.
    if (UsesPattern(rop) && !pattern.present) return;
    // The source is taken as 0. When the destination is not read, this one value holds for every
    // pixel, so whole rows are filled with it.
    uint32_t encoded = EncodeColor(dest, ApplyRop(rop, 0, 0, pattern.color));
    if (!UsesDest(rop)) {
        for (int y = r.top; y < r.bottom; ++y) FillRow(dest, y, r.left, r.right, encoded);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) Put(dest, x, y, 0, rop, pattern, encoded);
}

void CopyArea(const Surface& dest, const RECT& clip, const Area& area, const Surface& source,
              int sourceX, int sourceY, DWORD rop, const Pattern& pattern) {
    // The source's bounds, moved into destination coordinates, clip too.
    RECT sourceClip = {std::max<LONG>(clip.left, area.x - sourceX),
                       std::max<LONG>(clip.top, area.y - sourceY),
                       std::min<LONG>(clip.right, area.x - sourceX + source.width),
                       std::min<LONG>(clip.bottom, area.y - sourceY + source.height)};
    RECT r;
    // Example: with area.x 100, sourceX 0 and a 50-pixel-wide source, x may reach only 150, so
    // source reads stay in bounds.
    if (!ClipToDest(dest, sourceClip, area, r)) return;
    int dx = sourceX - area.x, dy = sourceY - area.y;
    PixelConverter convert(source, dest);
    int bytes = BitsPerPixel(dest.format) / 8;
    // This path needs SRCCOPY, identical formats and whole-byte pixels (bytes is 0 below 8 bits).
    // memmove allows the two ranges of a row to overlap within one surface.
    if (rop == SRCCOPY && convert.Identity() && bytes) {
        for (int y = r.top; y < r.bottom; ++y)
            std::memmove(dest.Row(y) + r.left * bytes, source.Row(y + dy) + (r.left + dx) * bytes,
                         static_cast<size_t>(r.right - r.left) * bytes);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t raw = source.Raw(x + dx, y + dy);
            // convert(raw) is the source in the destination's encoding, used only by the plain
            // copy; the decoded colour feeds the other operations.
            Put(dest, x, y, DecodeRaw(source, raw), rop, pattern, convert(raw));
        }
}

void StretchArea(const Surface& dest, const RECT& clip, const Area& area, const Surface& source,
                 const Area& from, int mode, DWORD rop, const Pattern& pattern) {
    RECT r;
    if (!from.width || !from.height || !source.width || !source.height ||
        !ClipToDest(dest, clip, Normalised(area), r))
        return;
    // Sampled with the signed extents so that mirroring survives; only the clip uses the
    // normalised area.
    std::vector<int> xs = SampleMap(r.left, r.right, area.x, area.width, from.x, from.width,
                                    source.width);
    std::vector<int> ys = SampleMap(r.top, r.bottom, area.y, area.height, from.y, from.height,
                                    source.height);
    bool shrinks = std::abs(from.width) > std::abs(area.width) ||
                   std::abs(from.height) > std::abs(area.height);
    PixelConverter convert(source, dest);
    // Enlarging, or a shrink in COLORONCOLOR or mode 0, takes the nearest sample.
    if (!shrinks || mode == COLORONCOLOR || mode == 0) {
        if (rop == SRCCOPY && convert.Identity() && dest.format == PixelFormat::Bgrx32)
            return StretchRows<uint32_t>(dest, r, source, xs, ys);
        if (rop == SRCCOPY && convert.Identity() && dest.format == PixelFormat::Index8)
            return StretchRows<uint8_t>(dest, r, source, xs, ys);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                uint32_t raw = source.Raw(xs[x - r.left], ys[y - r.top]);
                Put(dest, x, y, DecodeRaw(source, raw), rop, pattern, convert(raw));
            }
        return;
    }
    // Each destination pixel covers a block of the source around its sample.
    int bw = std::max(1, int(std::abs(double(from.width) / area.width) + 0.5));
    // A block's side is the scale rounded, at least 1: 9 source columns onto 3 give bw 3.
    int bh = std::max(1, int(std::abs(double(from.height) / area.height) + 0.5));
    for (int y = r.top; y < r.bottom; ++y) {
        int y0 = std::max(0, ys[y - r.top] - bh / 2), y1 = std::min(source.height, y0 + bh);
        for (int x = r.left; x < r.right; ++x) {
            // The block is centred on the sample and cut at the source's edges: sample 4 with bw 3
            // covers columns 3 to 5. It always contains the sample, so it is never empty.
            int x0 = std::max(0, xs[x - r.left] - bw / 2), x1 = std::min(source.width, x0 + bw);
            COLORREF c = Combine(source, x0, x1, y0, y1, mode);
            Put(dest, x, y, c, rop, pattern, EncodeColor(dest, c));
        }
    }
}

}  // namespace vyx::gdi32
