// GetIconInfo: an icon's colour and mask as bitmaps the caller owns.
#include <vector>

#include "gdi32/images/bitmap_from.h"
#include "gdi32/images/decode.h"
#include "kernel32/entry_guard.h"
#include "pictures.h"

namespace {

// A monochrome bitmap of the mask (set: the screen shows through), in the
// word-aligned rows CreateBitmap takes.
HBITMAP MaskBitmap(const std::vector<uint8_t>& mask, int width, int height) {
    // Rows are padded to a multiple of 16 bits: a width of 20 takes (20 + 15) / 16 * 2 = 4 bytes a
    // row, and so does a width of 32.
    size_t stride = static_cast<size_t>((width + 15) / 16) * 2;
    std::vector<BYTE> bits(stride * height, 0);
    // The first pixel of a row sits in the high bit of the row's first byte: x = 10 sets 0x20 in
    // the row's second byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask[static_cast<size_t>(y) * width + x]) bits[y * stride + x / 8] |= BYTE(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}

}  // namespace

BOOL WINAPI GetIconInfo(HICON icon, ICONINFO* info) try {
    const vyx::user32::ResourcePicture* picture = vyx::user32::ResourcePictureOf(icon);
    vyx::gdi32::DecodedIcon decoded;
    if (!picture || picture->kind != vyx::user32::ResourcePicture::Icon || !info) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The stored bytes are decoded again on each call, and the picture's shown width and height
    // play no part here.
    if (!vyx::gdi32::DecodeIconImage(picture->data.data(), picture->data.size(), decoded)) {
        SetLastError(ERROR_BAD_FORMAT);
        return FALSE;
    }
    // The hotspot set below is the middle of this decoded image: 32 by 32 gives 16, 16.
    vyx::gdi32::Surface color = decoded.color.View();
    HBITMAP colorBitmap = vyx::gdi32::BitmapFrom(color, color.width, color.height, true);
    HBITMAP maskBitmap = MaskBitmap(decoded.mask, color.width, color.height);
    // When only one bitmap could be made, it is deleted, so a caller that gets FALSE owns no
    // bitmap.
    if (!colorBitmap || !maskBitmap) {
        if (colorBitmap) DeleteObject(colorBitmap);
        if (maskBitmap) DeleteObject(maskBitmap);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    *info = ICONINFO{TRUE, static_cast<DWORD>(color.width / 2), static_cast<DWORD>(color.height / 2),
                     maskBitmap, colorBitmap};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
