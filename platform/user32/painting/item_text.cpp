/*
 * Draws and measures list and tree item text through the label helpers, and picks how a selection
 * shows from where the focus is.
 */
#include "item_text.h"

#include "paint_tools.h"

namespace vyx::user32 {

void DrawItemText(HDC dc, const ItemText& item, const RECT& cell) {
    COLORREF color = item.plainColor;
    // A selected item's cell is filled and its text colour switched; a plain item keeps the ground
    // and uses plainColor.
    if (item.mark == ItemMark::Selected) {
        FillSolid(dc, cell, COLOR_HIGHLIGHT);
        color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (item.mark == ItemMark::SelectedInactive) {
        FillSolid(dc, cell, COLOR_3DFACE);
        color = GetSysColor(COLOR_WINDOWTEXT);
    }
    COLORREF old = SetTextColor(dc, color);
    RECT text{cell.left + item.margin, cell.top, cell.right - item.margin, cell.bottom};
    // Single line, not bold, not disabled, with no prefix underlining.
    DrawLabel(dc, item.text, text, LabelStyle{item.align, true, false, false});
    SetTextColor(dc, old);
}

int ItemTextWidth(HDC dc, const ItemText& item) {
    // Measured as one line, plus the margin on both sides.
    return LabelExtent(dc, item.text, LabelStyle{}).cx + 2 * item.margin;
}

ItemMark SelectionMark(HWND control, bool selected, bool showAlways) {
    if (!selected) return ItemMark::Plain;
    if (GetFocus() == control) return ItemMark::Selected;
    return showAlways ? ItemMark::SelectedInactive : ItemMark::Plain;
}

}  // namespace vyx::user32
