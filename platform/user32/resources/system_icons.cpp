#include "system_icons.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "pictures.h"

namespace vyx::user32 {
namespace {

constexpr int kSize = 32;

using Pixels = std::array<uint32_t, kSize * kSize>;  // 0xAARRGGBB; alpha 0 = see-through

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000,
                   kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00, kGrey = 0xFF808080;

void Put(Pixels& p, int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) p[size_t(y * kSize + x)] = colour;
}

// A disc with an outline, centred in the square.
void Disc(Pixels& p, double radius, uint32_t fill) {
    double centre = (kSize - 1) / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double d = std::hypot(x - centre, y - centre);
            if (d <= radius) Put(p, x, y, d > radius - 1.2 ? kBlack : fill);
        }
}

// A speech bubble: a disc a little above the middle and a tail at its lower left.
void Bubble(Pixels& p) {
    double cx = 16, cy = 13, r = 12.5;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double d = std::hypot(x - cx, y - cy);
            if (d <= r) Put(p, x, y, d > r - 1.2 ? kBlack : kWhite);
        }
    for (int i = 0; i < 6; ++i) {  // the tail, down and to the left
        for (int x = 9 - i; x <= 12 - i / 2; ++x) Put(p, x, 24 + i, kWhite);
        Put(p, 8 - i, 24 + i, kBlack);
        Put(p, 13 - i / 2, 24 + i, kBlack);
    }
}

// A triangle standing on its base, with an outline.
void Triangle(Pixels& p) {
    for (int y = 2; y < 30; ++y) {
        double half = (y - 2) * 0.55;
        int left = int(std::lround(15.5 - half)), right = int(std::lround(15.5 + half));
        for (int x = left; x <= right; ++x)
            Put(p, x, y, (x <= left + 1 || x >= right - 1 || y >= 28) ? kBlack : kYellow);
    }
}

// Draws a glyph given as rows of text ('x' marks a pixel) with its top left at x, y.
void Glyph(Pixels& p, int x, int y, const std::vector<const char*>& rows, uint32_t colour) {
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t col = 0; rows[row][col]; ++col)
            if (rows[row][col] == 'x') Put(p, x + int(col), y + int(row), colour);
}

const std::vector<const char*> kQuestionMark = {
    "  xxxxxx  ", " xxxxxxxx ", "xxx    xxx", "xxx    xxx", "       xxx", "      xxx ",
    "     xxx  ", "    xxx   ", "    xxx   ", "          ", "    xxx   ", "    xxx   "};
const std::vector<const char*> kExclamationMark = {
    "xxx", "xxx", "xxx", "xxx", "xxx", "xxx", "xxx", " x ", "   ", "xxx", "xxx"};
const std::vector<const char*> kLetterI = {
    "  xxx ", "  xxx ", "      ", "xxxxx ", "  xxx ", "  xxx ", "  xxx ", "  xxx ", "  xxx ",
    "xxxxxxx"};

Pixels Draw(UINT kind) {
    Pixels p{};
    switch (kind) {
        case MB_ICONHAND:
            Disc(p, 14.5, kRed);
            for (int i = -6; i <= 6; ++i)
                for (int w = -1; w <= 1; ++w) {  // a white cross of thick strokes
                    Put(p, 16 + i + w, 16 + i, kWhite);
                    Put(p, 16 + i + w, 16 - i, kWhite);
                }
            break;
        case MB_ICONQUESTION:
            Bubble(p);
            Glyph(p, 11, 7, kQuestionMark, kBlue);
            break;
        case MB_ICONEXCLAMATION:
            Triangle(p);
            Glyph(p, 14, 11, kExclamationMark, kBlack);
            break;
        default:  // MB_ICONASTERISK
            Bubble(p);
            Glyph(p, 13, 6, kLetterI, kBlue);
            break;
    }
    // A soft shadow to the lower right, as the 9x icons have.
    Pixels shadowed = p;
    for (int y = 0; y + 2 < kSize; ++y)
        for (int x = 0; x + 2 < kSize; ++x)
            if (p[size_t(y * kSize + x)] >> 24 && !(p[size_t((y + 2) * kSize + x + 2)] >> 24))
                shadowed[size_t((y + 2) * kSize + x + 2)] = kGrey;
    return shadowed;
}

// The stored form of an icon image: a 32-bit DIB of twice the height whose
// bottom half is the colour and top half the 1-bit mask (1 = see-through).
std::vector<BYTE> IconImage(const Pixels& p) {
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), kSize, kSize * 2, 1, 32, BI_RGB,
                            0, 0, 0, 0, 0};
    constexpr size_t kMaskStride = 4;
    std::vector<BYTE> image(sizeof header + kSize * kSize * 4 + kSize * kMaskStride, 0);
    std::memcpy(image.data(), &header, sizeof header);
    BYTE* colour = image.data() + sizeof header;
    BYTE* mask = colour + kSize * kSize * 4;
    for (int y = 0; y < kSize; ++y) {
        int row = kSize - 1 - y;  // bottom-up
        for (int x = 0; x < kSize; ++x) {
            uint32_t c = p[size_t(y * kSize + x)];
            BYTE* out = colour + (row * kSize + x) * 4;
            if (c >> 24) {
                out[0] = BYTE(c), out[1] = BYTE(c >> 8), out[2] = BYTE(c >> 16), out[3] = 0;
            } else {
                mask[row * kMaskStride + x / 8] |= BYTE(0x80 >> (x % 8));
            }
        }
    }
    return image;
}

}  // namespace

HICON MessageBoxIcon(UINT type) {
    UINT kind = type & MB_ICONMASK;
    if (kind == 0) return nullptr;
    if (kind != MB_ICONHAND && kind != MB_ICONQUESTION && kind != MB_ICONEXCLAMATION)
        kind = MB_ICONASTERISK;
    static std::mutex mutex;
    static HICON icons[4] = {};
    size_t index = (kind >> 4) - 1;
    std::lock_guard<std::mutex> guard(mutex);
    if (!icons[index]) {
        std::vector<BYTE> image = IconImage(Draw(kind));
        icons[index] = KeepIcon(image.data(), image.size(), kSize, kSize);
    }
    return icons[index];
}

}  // namespace vyx::user32
