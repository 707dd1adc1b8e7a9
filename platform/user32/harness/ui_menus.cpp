/*
 * Chooses a command from a window's menu bar the way opening the menus would. It finds the pop-up
 * that holds the item, sends WM_INITMENU and then WM_INITMENUPOPUP so the owner can update item
 * states, and checks that the item is usable. Only then does it record the choice and send
 * WM_COMMAND. The record is one "menu" line with the item's text, written through Record.
 */
#include "ui_menus.h"

#include "ui_record.h"

namespace vyx::user32::ui {
namespace {

// The pop-up menu of `menu` (or `menu` itself) that holds the command, and
// its position in its parent (0 for `menu` itself).
HMENU HolderOf(HMENU menu, UINT command, UINT& position, int depth = 0) {
    // This menu's own items are checked before any submenu is searched, so a shallower match wins.
    // No submenus are searched below depth 16.
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (!GetSubMenu(menu, i) && GetMenuItemID(menu, i) == command) return menu;
    if (depth > 16) return nullptr;
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        UINT inner = 0;
        if (HMENU holder = sub ? HolderOf(sub, command, inner, depth + 1) : nullptr) {
            // A direct hit in `sub` reports sub's index i in this menu. A deeper hit passes the
            // position found further down unchanged. For example, bar → File → Recent (index 3 in
            // File) → item gives holder Recent and position 3.
            position = holder == sub ? static_cast<UINT>(i) : inner;
            return holder;
        }
    }
    return nullptr;
}

bool Usable(HMENU menu, UINT command) {
    UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    // GetMenuState returns 0xFFFFFFFF when there is no such item. Pop-ups and separators also
    // count as unusable.
    return state != 0xFFFFFFFF && !(state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR));
}

}  // namespace

bool ChooseFromMenuBar(HWND window, UINT command, const std::string& by, std::string& why) {
    HMENU bar = GetMenu(window);
    UINT position = 0;
    HMENU holder = bar ? HolderOf(bar, command, position) : nullptr;
    if (!holder) {
        why = "no menu item " + std::to_string(command) + " here";
        return false;
    }
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    if (holder != bar)
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(holder),
                     MAKELPARAM(position, FALSE));
    if (!Usable(holder, command)) {
        why = "menu item " + std::to_string(command) + " cannot be used now";
        return false;
    }
    // Recorded first: the command may end the window or the program.
    RecordMenuChoice(window, holder, command, by);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return true;
}

bool UsablePopupItem(HMENU menu, UINT command) { return Usable(menu, command); }

void RecordMenuChoice(HWND owner, HMENU menu, UINT command, const std::string& by) {
    Shown shown;
    shown.kind = "menu";
    shown.pid = GetCurrentProcessId();
    char text[256] = "";
    GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
    shown.caption = text;
    // The handle's value is cut to the 32-bit DWORD of the record's owner field.
    shown.owner = static_cast<DWORD>(reinterpret_cast<uintptr_t>(owner));
    shown.result = static_cast<int>(command);
    shown.by = by;
    Record(shown);
}

}  // namespace vyx::user32::ui
