// DefWindowProcA's handling of the painting messages (defined here, called
// from windows/defwindowproc.cpp): WM_PAINT validates, WM_ERASEBKGND fills
// with the class brush, WM_NCPAINT and WM_NCACTIVATE draw the frame,
// WM_NCHITTEST and WM_NCCALCSIZE answer from the style, WM_CTLCOLOR* gives
// the system colours.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// False when the message is none of these.
bool DefaultPainting(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vyx::user32
