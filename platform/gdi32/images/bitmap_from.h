// Making a bitmap object from pixels, for the image functions of user32
// (LoadImageA, CopyImage, LoadBitmapA).
#pragma once

#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

// A new bitmap of `width` x `height` holding `source`, stretched to fit
// (COLORONCOLOR): a DIB section of the source's format and colours, or a
// bitmap of the screen's format. Null when the size is refused.
HBITMAP BitmapFrom(const Surface& source, int width, int height, bool dibSection);

// The pixels of a bitmap handle as a surface; false when it is no bitmap.
// The surface stays valid until the bitmap is deleted.
bool BitmapSurface(HGDIOBJ bitmap, Surface& out);

}  // namespace vyx::gdi32
