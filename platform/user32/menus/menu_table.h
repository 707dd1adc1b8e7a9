// The process's menus: every HMENU names one Menu in a process-wide table.
// Items are found by command (searching pop-up menus too) or by position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_STRING or MFT_SEPARATOR
    UINT state = 0;          // MFS_GRAYED, MFS_CHECKED, MFS_DEFAULT
    UINT id = 0;
    HMENU popup = nullptr;
    ULONG_PTR data = 0;
    std::string text;
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

// Runs `f` on the menu under the table's lock; false (ERROR_INVALID_MENU_HANDLE)
// when there is no such menu. `f` must not call out.
template <typename F>
bool WithMenu(HMENU menu, F&& f);

HMENU AddMenu(bool popup);
// Removes the menu and, recursively, the pop-up menus its items hold.
bool RemoveMenuTree(HMENU menu);

struct ItemPlace {
    Menu* menu = nullptr;  // the menu that holds the item (a pop-up for a command)
    size_t index = 0;
};
// The item named by command (MF_BYCOMMAND, searching pop-up menus) or by
// position; under the lock only. A command found nowhere yields no menu.
ItemPlace FindItem(HMENU menu, UINT item, bool byPosition);

namespace detail {
Menu* FindMenu(HMENU menu);
void LockMenus();
void UnlockMenus();
}  // namespace detail

template <typename F>
bool WithMenu(HMENU menu, F&& f) {
    detail::LockMenus();
    Menu* m = detail::FindMenu(menu);
    if (m) f(*m);
    detail::UnlockMenus();
    if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return m != nullptr;
}

}  // namespace vyx::user32
