// How drop-down list combo boxes look, as on Windows 9x: a sunken field at
// the top with the selected item (highlighted while the box has the focus
// and its list is closed) and the drop button at its right; the open list
// hangs below the field in a black frame (the window grows to hold it).
#include <algorithm>

#include "controls.h"
#include "item_list.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/item_text.h"
#include "user32/painting/label_text.h"
#include "user32/painting/paint_tools.h"

namespace vyx::user32::controls {
namespace {

constexpr int kButtonWidth = 16;

void PaintField(HWND combo, HDC dc, const ItemList& list, RECT field) {
    DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &field, ControlColors(combo, dc, WM_CTLCOLOREDIT));
    RECT button = field;
    button.left = std::max(field.left, field.right - kButtonWidth);
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (list.dropped ? DFCS_PUSHED : 0));
    if (!list.Valid(list.current)) return;
    RECT cell{field.left + 1, field.top + 1, button.left - 1, field.bottom - 1};
    bool marked = GetFocus() == combo && !list.dropped;
    DrawItemText(dc,
                 ItemText{list.items[list.current].text, 2, LabelAlign::Left,
                          marked ? ItemMark::Selected : ItemMark::Plain, GetTextColor(dc)},
                 cell);
    if (marked) DrawFocusRect(dc, &cell);
}

void PaintDroppedList(HWND combo, HDC dc, const ItemList& list, const RECT& client) {
    RECT frame{0, kComboFieldHeight, client.right, client.bottom};
    FillSolid(dc, frame, COLOR_WINDOWFRAME);
    InflateRect(&frame, -1, -1);
    FillRect(dc, &frame, ControlColors(combo, dc, WM_CTLCOLORLISTBOX));
    PaintItems(dc, list, 0, frame, false);
}

}  // namespace

// Called from the window procedure: nothing may escape it.
void PaintComboBox(HWND combo, const ItemList& list) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(combo, &ps);
    if (!dc) return;
    UseFontOf(combo, dc);
    RECT client{};
    GetClientRect(combo, &client);
    PaintField(combo, dc, list,
               RECT{0, 0, client.right, std::min<LONG>(client.bottom, kComboFieldHeight)});
    if (list.dropped && client.bottom > kComboFieldHeight)
        PaintDroppedList(combo, dc, list, client);
    EndPaint(combo, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
