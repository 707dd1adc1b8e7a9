// The machine's input queue inside user32: where an event goes, and how it
// reaches the thread that turns it into a message.
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::user32 {

// The deepest visible window at a screen point whose parents all contain the
// point in their client area; disabled children are passed over, and so are
// the windows in `transparent` (they answered WM_NCHITTEST with
// HTTRANSPARENT). Null over the bare desktop. This is the one hit test of the
// window table; WM_NCHITTEST then tells which part of the window was hit.
HWND WindowAtPoint(POINT at, const std::vector<HWND>& transparent = {});

// Hands a routed event (hwnd: its window) to the thread of that window, in
// this process or another; false when the window is gone.
bool DeliverInput(const MSG& event);

}  // namespace vyx::user32
