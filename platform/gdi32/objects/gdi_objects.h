// The GDI objects of this process: bitmaps, brushes, pens, palettes and
// fonts, behind handles that stay unique for the life of the process. Stock
// objects (and the system colour brushes) live as long as the process and
// cannot be deleted.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "gdi32/regions/rect_list.h"
#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

struct BitmapData {
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::Index1;
    int32_t stride = 0;            // bytes per stored row (DWORD-aligned)
    bool dibSection = false;
    bool bottomUp = true;          // how the rows lie in `pixels`
    bool systemPalette = false;    // an 8-bit bitmap of the palettized screen
    std::vector<uint8_t> pixels;   // never resized once made: DIB bits stay put
    std::vector<RGBQUAD> colors;   // 1 << bits entries for indexed formats

    // The bitmap as a surface; its colours are the screen's system palette
    // for a bitmap compatible with a palettized screen.
    Surface View();
};

// Makes a bitmap with zeroed pixels and (for indexed formats) a colour table
// of black and white or the given colours; false when it would be too large.
bool MakeBitmap(int width, int height, PixelFormat format, BitmapData& out);

struct BrushData {
    bool hollow = false;
    COLORREF color = 0;
};

struct PenData {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct PaletteData {
    std::vector<PALETTEENTRY> entries;
};

struct FontData {
    LOGFONTA logfont{};  // what the font was made from
};

// An area in device coordinates.
struct RegionData {
    RectList rects;
};

using ObjectData = std::variant<BitmapData, BrushData, PenData, PaletteData, FontData, RegionData>;

struct GdiObject {
    explicit GdiObject(ObjectData d) : data(std::move(d)) {}
    ObjectData data;
    bool stock = false;
    int selections = 0;  // device contexts it is selected into
};

HGDIOBJ AddObject(ObjectData data);
std::shared_ptr<GdiObject> FindObject(const void* handle);
template <typename T>
T* As(const std::shared_ptr<GdiObject>& object) {
    return object ? std::get_if<T>(&object->data) : nullptr;
}
// False for stock objects, objects selected into a device context and
// unknown handles.
bool RemoveObject(const void* handle);
// Counts a selection of the object into a device context (+1 or -1).
void CountSelection(const void* handle, int delta);

HGDIOBJ StockObject(int index);  // null for an unknown index
HBRUSH SystemColorBrush(int index);
HBITMAP DefaultBitmap();         // the 1x1 monochrome bitmap of a new memory DC
HFONT DefaultFont();

}  // namespace vyx::gdi32
