// Run-length encoded DIB bits (BI_RLE8, BI_RLE4) into bottom-up rows.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi32/objects/dib_info.h"

namespace vyx::gdi32 {

// `rows` is sized for the layout; pixels the runs never reach stay 0. False
// when the runs leave the bitmap or the data ends before end-of-bitmap.
bool DecodeRle(const DibLayout& layout, const uint8_t* data, size_t size,
               std::vector<uint8_t>& rows);

}  // namespace vyx::gdi32
