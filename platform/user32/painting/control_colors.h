// The colours controls paint with: the parent answers WM_CTLCOLOR* with a
// brush (and sets the context's text and background colours); without an
// answer, the system's: window colours for edits, button face for the rest.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// DefWindowProcA's answer to WM_CTLCOLOR*.
HBRUSH DefaultControlColors(HDC dc, UINT message);
// Asks the control's parent; the brush to fill the control's ground with.
HBRUSH ControlColors(HWND control, HDC dc, UINT message);

}  // namespace vyx::user32
