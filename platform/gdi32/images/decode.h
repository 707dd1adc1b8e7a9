// Decoding of BMP files, packed DIBs (bitmap resources) and icon images into
// uncompressed rows. Pure functions over bytes, so the fuzz target reaches
// them without a machine: damaged input is refused, never overread.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi32/objects/dib_info.h"

namespace vyx::gdi32 {

struct DecodedImage {
    DibLayout layout;  // compression BI_RGB after decoding; rows as layout says
    std::vector<uint8_t> rows;
    Surface View() { return SurfaceOver(layout, rows.data()); }
};

// A BMP file: file header, then a packed DIB at bfOffBits.
bool DecodeBmpFile(const uint8_t* data, size_t size, DecodedImage& out);
// A packed DIB: header, colour table, bits (a bitmap resource).
bool DecodePackedDib(const uint8_t* data, size_t size, DecodedImage& out);

// An icon image: a packed DIB of twice the icon's height holding the colour
// rows, then the 1-bit mask (set: the screen shows through).
struct DecodedIcon {
    DecodedImage color;
    std::vector<uint8_t> mask;  // one byte per pixel, top row first: 1 = transparent
};
bool DecodeIconImage(const uint8_t* data, size_t size, DecodedIcon& out);

// The entry of an icon directory (ICO file or icon group) to use for a
// `wanted` size: the exact size when present, else the nearest, deepest
// first. -1 for a damaged directory. `entryBytes` is 16 in files, 14 in groups.
int ChooseIconEntry(const uint8_t* directory, size_t size, size_t entryBytes, int wanted);
// An ICO file: where the chosen image lies in it (not yet decoded).
bool FindIcoImage(const uint8_t* data, size_t size, int wanted, const uint8_t*& image,
                  size_t& bytes);
// An ICO file: the chosen image.
bool DecodeIcoFile(const uint8_t* data, size_t size, int wanted, DecodedIcon& out);

}  // namespace vyx::gdi32
