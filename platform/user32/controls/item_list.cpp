/*
 * Keeps the strings of a list box or a combo box's list in a vector, with the selected index and
 * the first shown row moved as items are inserted and removed so they keep naming the same item.
 * Searches ignore case and wrap past the end. The state is allocated at WM_NCCREATE and kept in
 * window slot 0, so ItemListOf yields null before creation and after WM_NCDESTROY frees it.
 */
#include "item_list.h"

#include <cstring>

namespace vyx::user32::controls {

int ItemList::Insert(const std::string& text, int index, bool sorted) {
    if (sorted) {
        index = Count();
        for (int i = 0; i < Count(); ++i) {
            // The text goes before the first item that compares greater, so equal texts keep their
            // insertion order: adding "b" to a, b, c lands at index 2.
            if (lstrcmpiA(text.c_str(), items[i].text.c_str()) < 0) {
                index = i;
                break;
            }
        }
    } else if (index < 0 || index > Count()) {
        // An index past the end fails, while any negative index appends.
        if (index >= 0) return -1;
        index = Count();
    }
    items.insert(items.begin() + index, ListEntry{text, 0});
    if (current >= index) ++current;
    return index;
}

bool ItemList::Remove(int index) {
    if (!Valid(index)) return false;
    items.erase(items.begin() + index);
    if (current == index) current = -1;
    else if (current > index) --current;
    if (top >= Count()) top = Count() > 0 ? Count() - 1 : 0;
    return true;
}

int ItemList::Find(int start, LPCSTR text, bool exact) const {
    if (!text) return -1;
    size_t length = std::strlen(text);
    int first = Valid(start) ? start + 1 : 0;
    for (int k = 0; k < Count(); ++k) {
        int i = (first + k) % Count();
        std::string candidate = items[i].text;
        if (!exact) candidate = candidate.substr(0, length);
        if (lstrcmpiA(candidate.c_str(), text) == 0) return i;
    }
    return -1;
}

ItemList* ItemListOf(HWND control) { return reinterpret_cast<ItemList*>(GetWindowLongA(control, 0)); }

void KeepItemList(HWND control, UINT message) {
    if (message == WM_NCCREATE) {
        SetWindowLongA(control, 0, reinterpret_cast<LONG_PTR>(new ItemList));
    } else if (message == WM_NCDESTROY) {
        delete ItemListOf(control);
        SetWindowLongA(control, 0, 0);
    }
}

LRESULT CopyItemText(const ItemList& list, int index, LPARAM buffer, LRESULT error) {
    if (!list.Valid(index)) return error;
    const std::string& text = list.items[index].text;
    if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

}  // namespace vyx::user32::controls
