// The strings of a list box or of a combo box's list, with what both do to
// them: sorted insertion and searches that ignore case. The state lives
// behind the control's first extra slot.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32::controls {

constexpr int kListItemHeight = 13;  // the dialog font's line
constexpr int kListFontSlot = 8;     // the window slot with WM_SETFONT's font
// A combo box's window is its field; open, it grows by its list.
constexpr int kComboFieldHeight = kListItemHeight + 8;

struct ListEntry {
    std::string text;
    LPARAM data = 0;
};

struct ItemList {
    std::vector<ListEntry> items;
    int current = -1;  // the selected item, -1 for none
    int top = 0;       // the first item shown
    bool dropped = false;  // a combo box's list is open

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    // Where `text` goes: at `index` (-1: the end), or its sorted place.
    int Insert(const std::string& text, int index, bool sorted);
    // Removes one item; the selection follows it or is cleared with it.
    bool Remove(int index);
    // The first item after `start` (-1: from the top) whose text begins with
    // (or, exact, equals) `text`, wrapping around; -1 when none does.
    int Find(int start, LPCSTR text, bool exact) const;
};

ItemList* ItemListOf(HWND control);
// Makes the state at WM_NCCREATE and frees it at WM_NCDESTROY.
void KeepItemList(HWND control, UINT message);
// Copies an item's text into a caller's buffer (which the platform assumes
// large enough); the length, or `error` for a bad index.
LRESULT CopyItemText(const ItemList& list, int index, LPARAM buffer, LRESULT error);

// Painting (listbox_paint.cpp, combobox_paint.cpp). PaintItems draws the
// items from `first` down into `area` (the ground already filled), the
// current one highlighted, with the focus rectangle on it when `focused`.
void PaintItems(HDC dc, const ItemList& list, int first, const RECT& area, bool focused);
void PaintListBox(HWND box, const ItemList& list);
void PaintComboBox(HWND combo, const ItemList& list);

}  // namespace vyx::user32::controls
