// The desktop: what no window covers shows the desktop colour.
#pragma once

#include "gdi32/regions/rect_list.h"

namespace vyx::user32 {

// Paints `area` (screen coordinates) in the desktop colour.
void PaintDesktop(const gdi32::RectList& area);

}  // namespace vyx::user32
