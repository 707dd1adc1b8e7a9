// The device contexts of this process. A handle stays unique for the life of
// the process, so a stale handle never reaches another context.
#pragma once

#include <memory>

#include "gdi32/regions/rect_list.h"
#include "win32.h"

namespace vyx::gdi32 {

struct DeviceContext {
    enum class Kind { Display, Memory };
    int adapter = 0;  // the "[adapter N]" whose display the context draws on
    Kind kind = Kind::Display;
    // What is selected; a memory context always holds a bitmap.
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    bool paletteBackground = false;  // as SelectPalette was told
    COLORREF textColor = 0;
    COLORREF backColor = RGB(255, 255, 255);
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    // Where logical (0, 0) lies on the surface, and what may be drawn there
    // (in surface coordinates); a display context covers the whole screen.
    POINT origin{};
    RECT clip{0, 0, 0x7FFFFFFF, 0x7FFFFFFF};
    // What of the surface a window's context may reach (surface coordinates):
    // the window's part that no other window covers; null: no such limit.
    std::shared_ptr<const RectList> visible;
    // SelectClipRgn's area, in device coordinates (from the origin); null: none.
    std::shared_ptr<const RectList> clipRegion;
    // A window's context follows its window: the window (null: none), whether
    // the context is of its client area, the part it is limited to (relative
    // to the origin; null: all of it), and the count of window changes that
    // `origin` and `visible` were worked out at (see window_area.h).
    HWND window = nullptr;
    bool clientOnly = true;
    std::shared_ptr<const RectList> within;
    uint64_t windowChanges = 0;
};

HDC NewDeviceContext(const DeviceContext& dc);
bool FindDeviceContext(HDC handle, DeviceContext& out);
bool UpdateDeviceContext(HDC handle, const DeviceContext& dc);
// Stores a window context's fresh origin and visible area, and nothing else.
bool UpdateWindowArea(HDC handle, const DeviceContext& dc);
bool FreeDeviceContext(HDC handle);

}  // namespace vyx::gdi32
