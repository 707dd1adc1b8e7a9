// The non-client area as Windows 9x draws it, and where a point falls in it.
#pragma once

#include "user32/windows/window_internal.h"
#include "win32.h"

namespace vyx::user32 {

// Draws the frame, caption and client edge of the window (WM_NCPAINT).
void DrawNonClient(HWND window);
// WM_NCHITTEST: what lies at a screen point.
LRESULT HitTest(HWND window, POINT screen);
// WM_NCCALCSIZE: the client rectangle within the window rectangle.
void CalcClientRect(HWND window, RECT& rect);
// Where the menu bar lies, in window coordinates (empty: none).
RECT MenuBarRect(const WindowInfo& info);
// Where the caption's close box lies, in window coordinates (empty: none).
RECT CloseBoxRect(DWORD style, DWORD exStyle, int width);

}  // namespace vyx::user32
