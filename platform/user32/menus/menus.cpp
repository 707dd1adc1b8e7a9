// Making, changing and reading menus, and a window's menu bar.
#include <cstring>

#include "kernel32/entry_guard.h"
#include "menu_table.h"
#include "user32/windows/desktop_metrics.h"
#include "user32/windows/local_windows.h"
#include "user32/windows/window_frame.h"
#include "win32.h"

namespace user32 = vyx::user32;

namespace {

// Returned by the state and ID queries below when the item is not found. Used as a position by
// AppendMenuA, it is past the end of any menu, so Insert appends.
constexpr UINT kNoItem = 0xFFFFFFFF;

// Runs `f` on the item under the table's lock; false when there is none.
template <typename F>
bool WithItem(HMENU menu, UINT item, UINT flags, F&& f) {
    // WithMenu is false for an unknown handle, and FindItem leaves place.menu null when nothing
    // matches. `f` runs inside the WithMenu callback, so it works under the table's lock. Success
    // needs both a known menu and a found item.
    bool found = false;
    bool known = user32::WithMenu(menu, [&](user32::Menu&) {
        user32::ItemPlace place = user32::FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
        if (!place.menu) return;
        found = true;
        f(*place.menu, place.index);
    });
    return known && found;
}

// The flags form of an item's state and type (GetMenuState).
UINT StateFlags(const user32::MenuItem& item) {
    // Only the grayed, checked and default bits of the stored state carry over. The separator type
    // and an attached pop-up add their own flag bits.
    UINT flags = item.state & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT);
    if (item.type == MFT_SEPARATOR) flags |= MF_SEPARATOR;
    if (item.popup) flags |= MF_POPUP;
    return flags;
}

// Inserts before an item named by position (past the end: at the end) or by
// command (into the pop-up menu that holds it).
bool Insert(HMENU menu, UINT before, bool byPosition, user32::MenuItem item) {
    // A pop-up handle must name a live menu. The empty callback only tests that the handle exists,
    // and this happens before the target menu is locked.
    if (item.popup && !user32::WithMenu(item.popup, [](user32::Menu&) {})) return false;
    bool placed = false;
    bool known = user32::WithMenu(menu, [&](user32::Menu& m) {
        // The default place is the end of this menu. It is kept only for a position at or past the
        // end. For example, with 3 items and `before` 7 by position, the item goes in at index 3.
        // A command always goes through FindItem, and a miss leaves place.menu null, so nothing is
        // placed.
        user32::ItemPlace place{&m, m.items.size()};
        if (!byPosition || before < m.items.size()) place = user32::FindItem(menu, before, byPosition);
        if (!place.menu) return;
        auto at = place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index);
        place.menu->items.insert(at, std::move(item));
        placed = true;
    });
    // ERROR_INVALID_PARAMETER is set only when the menu exists but the item named by `before` was
    // not found.
    if (known && !placed) SetLastError(ERROR_INVALID_PARAMETER);
    return known && placed;
}

}  // namespace

HMENU WINAPI CreateMenu(void) try {
    // The flag passed to AddMenu is false here and true in CreatePopupMenu. An exception takes the
    // Failed path with a null handle.
    return user32::AddMenu(false);
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}

HMENU WINAPI CreatePopupMenu(void) try {
    return user32::AddMenu(true);
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}

BOOL WINAPI DestroyMenu(HMENU menu) try {
    // A handle that RemoveMenuTree does not accept is reported as an invalid menu handle.
    if (user32::RemoveMenuTree(menu)) return TRUE;
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI IsMenu(HMENU menu) try {
    // The empty callback makes this a pure existence test on the menu table.
    return user32::WithMenu(menu, [](user32::Menu&) {});
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI SetMenu(HWND window, HMENU menu) try {
    // A null menu is allowed and takes the bar away. A non-null handle must already be a menu.
    if (menu && !IsMenu(menu)) return FALSE;
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // WithLocalWindow fails for windows it does not hold, and those are reported as invalid window
    // handles.
    if (user32::WithLocalWindow(window, [&](user32::LocalWindow& w) { w.menu = menu; })) {
        // The client area gives way to the bar (or takes its room back).
        user32::SetMenuBarHeight(window, menu ? user32::MenuBarHeight() : 0);
        // The new height only takes effect on screen once the frame is repainted.
        return DrawMenuBar(window);
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

HMENU WINAPI GetMenu(HWND window) try {
    // The result stays null for a window WithLocalWindow does not hold, as well as for one without
    // a bar.
    HMENU menu = nullptr;
    user32::WithLocalWindow(window, [&](user32::LocalWindow& w) { menu = w.menu; });
    return menu;
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}

BOOL WINAPI DrawMenuBar(HWND window) try {
    if (!IsWindow(window)) return FALSE;
    RECT none{};  // the bar is in the frame alone
    return RedrawWindow(window, &none, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text) try {
    user32::MenuItem item;
    // Only these state bits are kept. The type stays at its default unless the item is a
    // separator, and a separator ignores both the text and `newItem`.
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    if (flags & MF_SEPARATOR) {
        item.type = MFT_SEPARATOR;
    } else {
        item.text = text ? text : "";
        // With MF_POPUP, `newItem` carries the sub-menu's handle. Otherwise it is the command ID,
        // narrowed to UINT.
        if (flags & MF_POPUP)
            item.popup = reinterpret_cast<HMENU>(newItem);
        else
            item.id = static_cast<UINT>(newItem);
    }
    return Insert(menu, kNoItem, true, std::move(item));
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI InsertMenuItemA(HMENU menu, UINT before, BOOL byPosition, LPCMENUITEMINFOA info) try {
    // Structures smaller than MENUITEMINFOA are refused before any field is read.
    if (!info || info->cbSize < sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    user32::MenuItem item;
    // Of the type bits, only MFT_SEPARATOR is kept.
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) item.type = info->fType & MFT_SEPARATOR;
    if (info->fMask & MIIM_STATE) item.state = info->fState;
    if (info->fMask & MIIM_ID) item.id = info->wID;
    if (info->fMask & MIIM_SUBMENU) item.popup = info->hSubMenu;
    if (info->fMask & MIIM_DATA) item.data = info->dwItemData;
    // Text is taken with MIIM_STRING, or with the older MIIM_TYPE unless the item is a separator.
    // A null dwTypeData leaves the text empty.
    bool hasText = (info->fMask & MIIM_STRING) ||
                   ((info->fMask & MIIM_TYPE) && item.type != MFT_SEPARATOR);
    if (hasText && info->dwTypeData) item.text = info->dwTypeData;
    return Insert(menu, before, byPosition, std::move(item));
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) try {
    if (!info || info->cbSize < sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    UINT flags = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    bool found = WithItem(menu, item, flags, [&](user32::Menu& m, size_t i) {
        const user32::MenuItem& it = m.items[i];
        if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = it.type;
        if (info->fMask & MIIM_STATE) info->fState = it.state;
        if (info->fMask & MIIM_ID) info->wID = it.id;
        if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.popup;
        if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
        if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
            // At most cch-1 bytes are copied and then terminated, while cch is set to the full
            // text length. For example, "Open" with cch 3 copies "Op" and sets cch to 4. A null
            // buffer or a cch of 0 reports the length alone.
            if (info->dwTypeData && info->cch > 0) {
                size_t n = std::min<size_t>(it.text.size(), info->cch - 1);
                std::memcpy(info->dwTypeData, it.text.data(), n);
                info->dwTypeData[n] = '\0';
            }
            info->cch = static_cast<UINT>(it.text.size());
        }
    });
    // An unknown menu and a missing item give the same error.
    if (!found) SetLastError(ERROR_INVALID_PARAMETER);
    return found;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT item, UINT flags) try {
    // Only the item leaves the menu; a pop-up it pointed to is left in the table. A miss returns
    // FALSE without setting an error.
    return WithItem(menu, item, flags, [](user32::Menu& m, size_t i) {
        m.items.erase(m.items.begin() + static_cast<std::ptrdiff_t>(i));
    });
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT item, UINT flags) try {
    HMENU popup = nullptr;
    // The pop-up handle is captured while the item is erased. The pop-up's own tree is removed
    // only after WithItem has released the table's lock.
    if (!WithItem(menu, item, flags, [&](user32::Menu& m, size_t i) {
            popup = m.items[i].popup;
            m.items.erase(m.items.begin() + static_cast<std::ptrdiff_t>(i));
        }))
        return FALSE;
    if (popup) user32::RemoveMenuTree(popup);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags) try {
    // If the item is missing, the kNoItem start value comes back as BOOL -1. Otherwise the old
    // grayed and disabled bits are returned and replaced by those in `flags`. For example, a state
    // of MF_GRAYED|MF_CHECKED with MF_ENABLED (0) becomes MF_CHECKED, and MF_GRAYED is returned.
    UINT previous = kNoItem;
    WithItem(menu, item, flags, [&](user32::Menu& m, size_t i) {
        constexpr UINT kOff = MF_GRAYED | MF_DISABLED;
        previous = m.items[i].state & kOff;
        m.items[i].state = (m.items[i].state & ~kOff) | (flags & kOff);
    });
    return static_cast<BOOL>(previous);
} catch (...) {
    return vyx::kernel32::Failed(BOOL(-1));
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags) try {
    // The same pattern as EnableMenuItem, limited to the checked bit: the old bit is returned, or
    // 0xFFFFFFFF when the item is missing.
    DWORD previous = kNoItem;
    WithItem(menu, item, flags, [&](user32::Menu& m, size_t i) {
        previous = m.items[i].state & MF_CHECKED;
        m.items[i].state = (m.items[i].state & ~MF_CHECKED) | (flags & MF_CHECKED);
    });
    return previous;
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0xFFFFFFFF));
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) try {
    // This stays at 0xFFFFFFFF when the menu or the item is not found.
    UINT state = kNoItem;
    WithItem(menu, item, flags,
             [&](user32::Menu& m, size_t i) { state = StateFlags(m.items[i]); });
    return state;
} catch (...) {
    return vyx::kernel32::Failed(0xFFFFFFFFu);
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) try {
    HMENU popup = nullptr;
    // Negative positions skip the lookup. Both they and items without a pop-up give null.
    if (position >= 0)
        WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION,
                 [&](user32::Menu& m, size_t i) { popup = m.items[i].popup; });
    return popup;
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}

int WINAPI GetMenuItemCount(HMENU menu) try {
    int count = -1;
    // The count stays -1 when the menu handle is unknown.
    user32::WithMenu(menu, [&](user32::Menu& m) { count = static_cast<int>(m.items.size()); });
    return count;
} catch (...) {
    return vyx::kernel32::Failed(-1);
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) try {
    UINT id = kNoItem;
    if (position >= 0)
        WithItem(menu, static_cast<UINT>(position), MF_BYPOSITION, [&](user32::Menu& m, size_t i) {
            // An item that opens a pop-up reports kNoItem, just like a missing one.
            if (!m.items[i].popup) id = m.items[i].id;
        });
    return id;
} catch (...) {
    return vyx::kernel32::Failed(0xFFFFFFFFu);
}

int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags) try {
    std::string text;
    // 0 here, for a missing item, cannot be told apart from an empty text.
    if (!WithItem(menu, item, flags, [&](user32::Menu& m, size_t i) { text = m.items[i].text; }))
        return 0;
    // Without a usable buffer, only the text's length is returned.
    if (!buffer || bufferMax <= 0) return static_cast<int>(text.size());
    // The text is cut to bufferMax-1 bytes, and the count copied is returned. For example, "Save
    // As" with bufferMax 5 gives "Save" and returns 4.
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
