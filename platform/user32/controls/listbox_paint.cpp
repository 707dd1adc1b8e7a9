// How list boxes look, as on Windows 9x: the items on the ground the parent
// chooses with WM_CTLCOLORLISTBOX, the selected one highlighted whether or
// not the box has the focus, the dotted focus rectangle on it when it has.
#include <algorithm>

#include "controls.h"
#include "item_list.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/item_text.h"
#include "user32/painting/label_text.h"

namespace vyx::user32::controls {

void PaintItems(HDC dc, const ItemList& list, int first, const RECT& area, bool focused) {
    COLORREF text = GetTextColor(dc);
    for (int i = std::max(0, first), top = area.top; i < list.Count() && top < area.bottom; ++i) {
        RECT cell{area.left, top, area.right, std::min<LONG>(area.bottom, top + kListItemHeight)};
        bool current = i == list.current;
        DrawItemText(dc,
                     ItemText{list.items[i].text, 2, LabelAlign::Left,
                              current ? ItemMark::Selected : ItemMark::Plain, text},
                     cell);
        if (current && focused) DrawFocusRect(dc, &cell);
        top += kListItemHeight;
    }
}

// Called from the window procedure: nothing may escape it.
void PaintListBox(HWND box, const ItemList& list) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    if (!dc) return;
    UseFontOf(box, dc);
    RECT client{};
    GetClientRect(box, &client);
    FillRect(dc, &client, ControlColors(box, dc, WM_CTLCOLORLISTBOX));
    PaintItems(dc, list, list.top, client, GetFocus() == box);
    EndPaint(box, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
