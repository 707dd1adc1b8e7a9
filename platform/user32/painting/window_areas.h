// Where windows lie on the screen and what of them shows, from the
// machine-wide window table: the caller holds its lock. A window is clipped
// to its ancestors' client areas and by the top-level windows above its
// top-level ancestor; a child is clipped by its siblings above only with
// WS_CLIPSIBLINGS, and a parent's client area leaves its children out only
// with WS_CLIPCHILDREN.
#pragma once

#include "gdi32/regions/rect_list.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {

using gdi32::RectList;

struct ScreenRects {
    RECT window;  // screen coordinates
    RECT client;
};

ScreenRects ScreenRectsOf(StoreLock& s, const WindowRecord& r);
// The client area in client coordinates: {0, 0, width, height}.
RECT ClientArea(const WindowRecord& r);
// It and every ancestor have WS_VISIBLE.
bool ShownOnScreen(StoreLock& s, const WindowRecord& r);
// The part of the window (or of its client area) that shows, in screen coordinates.
RectList VisibleArea(StoreLock& s, WindowRecord& r, bool clientOnly);

}  // namespace vyx::user32
