/*
 * Builds a new bitmap object from a surface, and looks up the pixels behind a bitmap handle.
 * BitmapFrom sizes a BitmapData through MakeBitmap, copies or stretches the source into it, then
 * hands it to the object table.
 */
#include "gdi32/images/bitmap_from.h"

#include <climits>

#include "gdi32/objects/gdi_objects.h"
#include "gdi32/screen/screen.h"
#include "gdi32/surface/blit.h"

namespace vyx::gdi32 {

HBITMAP BitmapFrom(const Surface& source, int width, int height, bool dibSection) {
    BitmapData data;
    ScreenView screen = TheScreen();
    // A DIB section keeps the source's format. Otherwise the screen's format is used, falling back
    // to the source's when there is no screen.
    PixelFormat format = dibSection || !screen ? source.format : screen.surface.format;
    if (!MakeBitmap(width, height, format, data)) return nullptr;
    data.dibSection = dibSection;
    data.bottomUp = dibSection;
    if (dibSection && source.colors)
        data.colors.assign(source.colors, source.colors + data.colors.size());
    data.systemPalette = !dibSection && screen.palette;
    Surface to = data.View();
    RECT all{0, 0, INT_MAX, INT_MAX};
    // Equal sizes take a plain copy. Any other size is stretched over the whole target.
    if (width == source.width && height == source.height)
        CopyArea(to, all, {0, 0, width, height}, source, 0, 0, SRCCOPY, {});
    else
        StretchArea(to, all, {0, 0, width, height}, source, {0, 0, source.width, source.height},
                    COLORONCOLOR, SRCCOPY, {});
    return reinterpret_cast<HBITMAP>(AddObject(std::move(data)));
}

bool BitmapSurface(HGDIOBJ bitmap, Surface& out) {
    auto* data = As<BitmapData>(FindObject(bitmap));
    if (!data) return false;
    out = data->View();
    return true;
}

}  // namespace vyx::gdi32
