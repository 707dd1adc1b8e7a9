// Icons loaded from resources. Their handles stay valid until destroyed.
// (Bitmaps are GDI bitmaps: LoadBitmapA goes through LoadImageA.)
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::user32 {

struct ResourcePicture {
    enum Kind { Bitmap, Icon } kind = Bitmap;
    LONG width = 0;
    LONG height = 0;
    // A bitmap: its info header, colour table and bits as stored in the
    // resource. An icon: the chosen image as stored (a DIB of twice the
    // height holding colour and mask, or PNG data).
    std::vector<BYTE> data;
};

// The picture a handle from LoadIconA stands for, or null.
const ResourcePicture* ResourcePictureOf(HANDLE handle);
// Forgets a picture; false when it is none.
bool ReleaseResourcePicture(HANDLE handle);

}  // namespace vyx::user32
