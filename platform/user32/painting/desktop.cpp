/*
 * Fills the bounding box of the given screen rectangles with the desktop colour.
 */
#include "desktop.h"

#include "window_dc.h"

namespace vyx::user32 {

void PaintDesktop(const gdi32::RectList& area) {
    if (area.empty()) return;
    HDC dc = ScreenContext(area);
    RECT all = gdi32::Bounds(area);
    FillRect(dc, &all, GetSysColorBrush(COLOR_BACKGROUND));
    DeleteDC(dc);
}

}  // namespace vyx::user32
