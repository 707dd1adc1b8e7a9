/*
 * Builds the fixed palettes from two tables of ten static colours, and copies new logical colours
 * into a system palette. HalftoneEntries fills the 256-entry table. HalftonePalette and
 * DefaultPalette convert RGBQUAD entries to PALETTEENTRY order, and RealizeInto writes missing
 * colours from entry 10 upward.
 */
#include "gdi32/objects/palettes.h"

namespace vyx::gdi32 {
namespace {

constexpr RGBQUAD kFirstStatic[10] = {
    {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},
    {128, 0, 0, 0},   {128, 0, 128, 0},   {128, 128, 0, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {240, 202, 166, 0}};
constexpr RGBQUAD kLastStatic[10] = {
    {240, 251, 255, 0}, {164, 160, 160, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},
    {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 0, 0, 0},     {255, 0, 255, 0},
    {255, 255, 0, 0},   {255, 255, 255, 0}};
constexpr int kFirstFree = 10, kLastFree = 245;

bool Same(const RGBQUAD& q, const PALETTEENTRY& e) {
    return q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue;
}

PALETTEENTRY EntryOf(const RGBQUAD& q) { return {q.rgbRed, q.rgbGreen, q.rgbBlue, 0}; }

}  // namespace

void HalftoneEntries(RGBQUAD out[256]) {
    for (int i = 0; i < 10; ++i) {
        out[i] = kFirstStatic[i];
        out[246 + i] = kLastStatic[i];
    }
    int n = kFirstFree;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                out[n++] = {BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
    for (int i = 0; n <= kLastFree; ++i, ++n) {
        // The 20 greys fill entries 226 to 245 with levels 8, 20, ..., 236.
        BYTE v = static_cast<BYTE>(8 + i * 12);
        out[n] = {v, v, v, 0};
    }
}

std::vector<PALETTEENTRY> HalftonePalette() {
    RGBQUAD q[256];
    HalftoneEntries(q);
    std::vector<PALETTEENTRY> out;
    for (const RGBQUAD& e : q) out.push_back(EntryOf(e));
    return out;
}

std::vector<PALETTEENTRY> DefaultPalette() {
    std::vector<PALETTEENTRY> out;
    for (const RGBQUAD& e : kFirstStatic) out.push_back(EntryOf(e));
    for (const RGBQUAD& e : kLastStatic) out.push_back(EntryOf(e));
    return out;
}

UINT RealizeInto(RGBQUAD system[256], const std::vector<PALETTEENTRY>& logical, bool background) {
    // A background realization changes nothing and reports 0.
    if (background) return 0;
    UINT changed = 0;
    // Placement starts at entry 10 on every call. Once entry 245 is filled, the remaining missing
    // colours are skipped.
    int next = kFirstFree;
    for (const PALETTEENTRY& e : logical) {
        bool present = false;
        // A colour already anywhere in the system palette, statics included, is not added again,
        // so duplicates within logical take one entry.
        for (int i = 0; i < 256 && !present; ++i) present = Same(system[i], e);
        if (present || next > kLastFree) continue;
        system[next++] = {e.peBlue, e.peGreen, e.peRed, 0};
        ++changed;
    }
    return changed;
}

}  // namespace vyx::gdi32
