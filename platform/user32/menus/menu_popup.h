// A person's use of menus on the screen. A pop-up menu shows in a window of
// its own (class #32768) and is worked until something is chosen or it is
// dismissed: the mouse lights the row under it and a release on a row
// chooses it; Up and Down light rows, Enter or a row's letter chooses; a row
// that holds a pop-up menu opens it beside itself on hover, Right, Enter or
// its letter, and Left or Escape closes it again; Escape on the first menu,
// Alt or a press outside every menu dismisses all. Greyed rows light but
// cannot be chosen.
//
// A menu bar item opens its pop-up menu below itself (a press on the item or
// Alt with its letter); Left and Right on the first menu go to the
// neighbouring bar item, a press on another bar item opens that one.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// How one tracking of a pop-up menu goes.
struct MenuTracking {
    HWND owner = nullptr;      // hears WM_INITMENUPOPUP before a pop-up menu inside opens
    bool notify = true;        // false: the owner hears nothing (TPM_NONOTIFY)
    bool rightButton = false;  // a release of the right button chooses too (TPM_RIGHTBUTTON)
    HWND bar = nullptr;        // the window whose menu bar item opened the menu
    int barItem = -1;          // that item
};

struct MenuOutcome {
    UINT command = 0;  // the chosen item's command; 0: dismissed
    int moveTo = -1;   // a bar item to open instead (menu bar only)
};

// Shows `menu` with its top-left corner at `at` and tracks it until it
// closes. Where it would leave the screen it ends at `flipped` instead (its
// right side at flipped.x, its bottom at flipped.y). The owner has already
// been told of the menu itself. Nothing happens while this thread tracks
// another menu.
MenuOutcome TrackMenu(HMENU menu, POINT at, POINT flipped, const MenuTracking& how);

// Runs the menu of `window`'s bar item `item` (by position) until it closes;
// a chosen command goes to the window as WM_COMMAND.
void TrackMenuBar(HWND window, int item);
// The bar item of `window` whose text underlines `letter`, or -1.
int MenuBarItemOf(HWND window, unsigned char letter);
// The bar item of `window` at a screen point, or -1.
int MenuBarItemAt(HWND window, POINT screen);

}  // namespace vyx::user32
