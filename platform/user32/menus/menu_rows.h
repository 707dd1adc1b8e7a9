// The rows of a pop-up menu window: what each item shows, where it lies in
// the window's client area and how it is painted, as Windows 9x draws menus.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

struct MenuRow {
    std::string text;  // "Open...\tCtrl+O": the part after the tab shows at the right
    UINT id = 0;
    HMENU sub = nullptr;  // the pop-up menu this row opens
    bool separator = false, grayed = false, checked = false;
    RECT place{};  // client coordinates
};

std::vector<MenuRow> MenuRowsOf(HMENU menu);
// Lays the rows out; the menu's client size.
SIZE LayOutMenuRows(std::vector<MenuRow>& rows);
void PaintMenuRow(HDC dc, const MenuRow& row, bool lit);
// A row a click or Enter chooses: no separator, not greyed, no sub-menu.
inline bool ChoosableRow(const MenuRow& r) { return !r.separator && !r.grayed && !r.sub; }

}  // namespace vyx::user32
