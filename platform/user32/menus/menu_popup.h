// A person's use of a window's menu bar: a press on a bar item, or Alt with
// its letter, opens the item's pop-up menu in a window of its own below it.
// The mouse or the arrow keys light an item, a click, Enter or the item's
// letter chooses it (WM_COMMAND to the window once the menu has closed),
// Left and Right go to the neighbouring bar item, Escape or a press elsewhere
// closes the menu. A pop-up menu inside a pop-up menu is not opened.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// Runs the menu of `window`'s bar item `item` (by position) until it closes.
void TrackMenuBar(HWND window, int item);
// The bar item of `window` whose text underlines `letter`, or -1.
int MenuBarItemOf(HWND window, unsigned char letter);
// The bar item of `window` at a screen point, or -1.
int MenuBarItemAt(HWND window, POINT screen);

}  // namespace vyx::user32
