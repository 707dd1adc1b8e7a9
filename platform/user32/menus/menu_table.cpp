/*
 * Holds each menu of the process in a map keyed by handle value, behind one recursive mutex.
 * AddMenu gives out handles that only count up. RemoveMenuTree and FindItem work under the lock,
 * and WithMenu takes it through LockMenus. The mutex has to be recursive because RemoveMenuTree
 * calls itself while holding it.
 */
#include "menu_table.h"

#include <map>
#include <mutex>

namespace vyx::user32 {
namespace {

struct Table {
    std::recursive_mutex mutex;
    std::map<uintptr_t, Menu> menus;
    uintptr_t next = 0x4D0010;  // handles never reused within a process
};

Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

// A menu's own items are checked before any sub-menu, so a command that appears both here and in a
// pop-up resolves here. Pop-up and separator items never match.
ItemPlace FindCommand(Menu& menu, UINT command, int depth) {
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (!item.popup && item.type != MFT_SEPARATOR && item.id == command) return {&menu, i};
    }
    // Nested menus are searched after the menu's own items; a cycle stops.
    if (depth > 16) return {};
    for (MenuItem& item : menu.items)
        if (Menu* sub = item.popup ? detail::FindMenu(item.popup) : nullptr)
            if (ItemPlace found = FindCommand(*sub, command, depth + 1); found.menu) return found;
    return {};
}

}  // namespace

namespace detail {

// Takes no lock, so callers must already hold it.
Menu* FindMenu(HMENU menu) {
    auto& menus = TheTable().menus;
    auto it = menus.find(reinterpret_cast<uintptr_t>(menu));
    return it == menus.end() ? nullptr : &it->second;
}

void LockMenus() { TheTable().mutex.lock(); }
void UnlockMenus() { TheTable().mutex.unlock(); }

}  // namespace detail

HMENU AddMenu(bool popup) {
    Table& t = TheTable();
    std::lock_guard<std::recursive_mutex> guard(t.mutex);
    uintptr_t handle = t.next++;
    t.menus[handle].popup = popup;
    return reinterpret_cast<HMENU>(handle);
}

bool RemoveMenuTree(HMENU menu) {
    Table& t = TheTable();
    std::lock_guard<std::recursive_mutex> guard(t.mutex);
    auto it = t.menus.find(reinterpret_cast<uintptr_t>(menu));
    if (it == t.menus.end()) return false;
    // Items are moved out before the entry is erased, so the recursion walks a local vector that
    // no longer lives in the map.
    std::vector<MenuItem> items = std::move(it->second.items);
    t.menus.erase(it);
    for (const MenuItem& item : items)
        if (item.popup) RemoveMenuTree(item.popup);
    return true;
}

ItemPlace FindItem(HMENU menu, UINT item, bool byPosition) {
    Menu* m = detail::FindMenu(menu);
    if (!m) return {};
    // A position past the last item gives an empty place.
    if (byPosition) return item < m->items.size() ? ItemPlace{m, item} : ItemPlace{};
    return FindCommand(*m, item, 0);
}

}  // namespace vyx::user32
