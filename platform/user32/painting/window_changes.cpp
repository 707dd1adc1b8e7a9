// Repainting around changes of windows: what a window uncovers becomes
// invalid in the windows now seen there (or shows the desktop colour), and
// a window that shows is invalid all over, frame and children included.
#include "update_region.h"
#include "user32/windows/window_internal.h"

namespace vyx::user32 {

std::vector<RECT> ShownPart(HWND window) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    return r ? VisibleArea(s, *r, false) : RectList{};
}

void RepaintAfterChange(HWND window, const std::vector<RECT>& shownBefore) {
    RectList shownAfter;
    {
        PaintWakes wakes;  // told once the lock below is let go
        StoreLock s;
        WindowRecord* r = s.Find(window);
        if (r && ShownOnScreen(s, *r)) {
            shownAfter = VisibleArea(s, *r, false);
            Invalidate(s, *r, gdi32::FromRect(ClientArea(*r)), kEraseDue | kFrameDue,
                       ChildRule::All, wakes);
        }
    }
    RepaintScreen(gdi32::Subtract(shownBefore, shownAfter));
}

}  // namespace vyx::user32
