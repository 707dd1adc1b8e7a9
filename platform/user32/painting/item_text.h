// Items of lists and trees (list box, combo box, list view, tree view): a
// line of text on the control's ground, or on the highlight colour when the
// item is selected, with the dotted focus rectangle around the item that has
// the focus.
#pragma once

#include <string>

#include "label_text.h"
#include "win32.h"

namespace vyx::user32 {

enum class ItemMark {
    Plain,            // the ground as it is, the control's text colour
    Selected,         // highlight colours
    SelectedInactive  // a selection kept while the control has no focus: 3-D face
};

struct ItemText {
    std::string text;
    int margin = 2;  // pixels between the cell's sides and the text
    LabelAlign align = LabelAlign::Left;
    ItemMark mark = ItemMark::Plain;
    COLORREF plainColor = 0;  // text colour of a plain item
};

// Fills `cell` for a selected item and draws the text in it, vertically
// centred and clipped to the cell.
void DrawItemText(HDC dc, const ItemText& item, const RECT& cell);
// The width a cell needs to show the whole text with its margins.
int ItemTextWidth(HDC dc, const ItemText& item);
// How a selected item shows: highlighted while the control has the focus,
// else in 3-D face when the control keeps showing its selection, else plain.
ItemMark SelectionMark(HWND control, bool selected, bool showAlways);

}  // namespace vyx::user32
