// Device contexts on the screen for the painting of windows.
#pragma once

#include "gdi32/regions/rect_list.h"
#include "win32.h"

namespace vyx::user32 {

// A context of the window's client area (or whole window) limited to what of
// it shows and, when given, to `within` (screen coordinates); null when the
// window is gone.
HDC WindowContext(HWND window, bool clientOnly, const gdi32::RectList* within = nullptr);
// A context of the screen limited to `area` (screen coordinates).
HDC ScreenContext(const gdi32::RectList& area);

}  // namespace vyx::user32
