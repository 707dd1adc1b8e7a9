// libFuzzer target for the image decoders: BMP files, packed DIBs, ICO files
// and icon images. The first byte picks the decoder; every decoded pixel is
// read back so that a row shorter than its layout shows up under ASan.
#include <cstddef>
#include <cstdint>

#include "gdi32/images/decode.h"

namespace {

void ReadEveryPixel(vyx::gdi32::DecodedImage& image) {
    vyx::gdi32::Surface s = image.View();
    volatile uint32_t sink = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) sink = sink + s.Raw(x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    uint8_t pick = data[0];
    ++data;
    --size;
    vyx::gdi32::DecodedImage image;
    vyx::gdi32::DecodedIcon icon;
    switch (pick % 4) {
    case 0:
        if (vyx::gdi32::DecodeBmpFile(data, size, image)) ReadEveryPixel(image);
        break;
    case 1:
        if (vyx::gdi32::DecodePackedDib(data, size, image)) ReadEveryPixel(image);
        break;
    case 2:
        if (vyx::gdi32::DecodeIcoFile(data, size, pick & 0x80 ? 16 : 32, icon))
            ReadEveryPixel(icon.color);
        break;
    default:
        if (vyx::gdi32::DecodeIconImage(data, size, icon)) ReadEveryPixel(icon.color);
        break;
    }
    return 0;
}
