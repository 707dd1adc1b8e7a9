// Icons loaded from resources. Their handles stay valid until destroyed.
// (Bitmaps are GDI bitmaps: LoadBitmapA goes through LoadImageA, and so
// does LoadIconA.)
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

// An icon handle for an icon image as stored, shown at width x height.
HICON KeepIcon(const BYTE* image, size_t size, LONG width, LONG height);

// The icon image of an ICO file (LR_LOADFROMFILE) or of an icon group of a
// module that fits `width` (0: the default 32): the exact size, else the
// nearest, the deepest first. It shows at the size asked for, or at the
// default size with LR_DEFAULTSIZE, else at its own size. Null with the
// last error when missing or damaged.
HICON LoadIconImage(HINSTANCE instance, LPCSTR name, int width, int height, UINT flags);

// The picture a handle from LoadIconA stands for, or null.
const ResourcePicture* ResourcePictureOf(HANDLE handle);
// Forgets a picture; false when it is none.
bool ReleaseResourcePicture(HANDLE handle);

}  // namespace vyx::user32
