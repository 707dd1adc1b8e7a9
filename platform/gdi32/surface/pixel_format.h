// The one place where pixels change format: stored bits to colours and back,
// and colours to the nearest entry of a colour table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

// 0x00BBGGRR, as COLORREF holds it.
COLORREF DecodeRaw(const Surface& s, uint32_t raw);
// For an indexed surface, the nearest entry of its colour table.
uint32_t EncodeColor(const Surface& s, COLORREF color);

// Nearest colour-table entry for many colours: the last colour of each of
// 4096 buckets is remembered with its answer, so answers stay exact.
class NearestIndex {
public:
    NearestIndex(const RGBQUAD* colors, int count);
    uint8_t operator()(COLORREF color);

private:
    const RGBQUAD* colors_;
    int count_;
    struct Slot {
        COLORREF color;
        uint8_t index;
    };
    std::unique_ptr<std::array<Slot, 4096>> cache_;
};

uint8_t NearestEntry(const RGBQUAD* colors, int count, COLORREF color);

// Turns pixels of one surface into pixels of another, decided once per blit:
// the same format copies, an indexed source translates through a table, and
// anything else goes through colours.
class PixelConverter {
public:
    PixelConverter(const Surface& from, const Surface& to);
    bool Identity() const { return identity_; }
    uint32_t operator()(uint32_t raw);

private:
    const Surface& from_;
    const Surface& to_;
    bool identity_ = false;
    bool viaTable_ = false;
    std::array<uint32_t, 256> table_{};
    std::unique_ptr<NearestIndex> nearest_;
};

}  // namespace vyx::gdi32
