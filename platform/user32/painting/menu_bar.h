// The menu bar in a top-level window's non-client area: the items of the
// window's menu left to right on one line, in the 8-point GUI face, as
// Windows 9x lays them out. Items that do not fit are cut at the frame.
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::user32 {

// Each item's rectangle, left to right, for a bar at `bar`.
std::vector<RECT> MenuBarItems(HDC dc, HMENU menu, const RECT& bar);
// Draws the bar of the window's menu at `bar` (window coordinates).
void PaintMenuBar(HWND window, HDC dc, const RECT& bar);

}  // namespace vyx::user32
