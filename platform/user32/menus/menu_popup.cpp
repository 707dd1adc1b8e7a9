/*
 * Works a window's menu bar: finding the bar item at a screen point or for a letter, and running
 * the bar's pop-up menus through TrackMenu. TrackMenuBar sends WM_INITMENU once and
 * WM_INITMENUPOPUP before each pop-up. It follows each outcome's moveTo from item to item, and
 * sends WM_COMMAND only after the last menu has closed.
 */
#include "menu_popup.h"

#include <cctype>
#include <string>

#include "user32/windows/mnemonic.h"
#include "win32.h"

namespace vyx::user32 {

int MenuBarItemAt(HWND window, POINT screen) {
    HMENU bar = GetMenu(window);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        RECT r{};
        if (GetMenuItemRect(window, bar, static_cast<UINT>(i), &r) && PtInRect(&r, screen)) return i;
    }
    return -1;
}

int MenuBarItemOf(HWND window, unsigned char letter) {
    HMENU bar = GetMenu(window);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        char text[256] = "";
        GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        // The letter is lower-cased first. The first bar item in order whose mnemonic matches
        // wins.
        if (MnemonicOf(text) == std::tolower(letter)) return i;
    }
    return -1;
}

void TrackMenuBar(HWND window, int item) {
    HMENU bar = GetMenu(window);
    if (!bar) return;
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    UINT command = 0;
    while (item >= 0 && !command) {
        HMENU menu = GetSubMenu(bar, item);
        if (!menu) {  // a command on the bar itself
            // A greyed command on the bar itself is not chosen. Either way there is no menu to
            // track.
            if (!(GetMenuState(bar, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                command = GetMenuItemID(bar, item);
            break;
        }
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(item, FALSE));
        RECT under{};
        GetMenuItemRect(window, bar, static_cast<UINT>(item), &under);
        MenuTracking how;
        how.owner = window;
        how.bar = window;
        how.barItem = item;
        MenuOutcome outcome =
            TrackMenu(menu, POINT{under.left, under.bottom}, POINT{under.right, under.top}, how);
        command = outcome.command;
        // Example: Right in the first menu of the last item on a four-item bar gives moveTo 0, and
        // the loop opens the first item. A dismissal gives -1 and ends the loop.
        item = outcome.moveTo;
    }
    if (command) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace vyx::user32
