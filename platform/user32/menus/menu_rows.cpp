/*
 * Turns a menu into rows that a menu window can lay out and paint. MenuRowsOf copies each item's
 * text, id, state and sub-menu through the public menu calls. LayOutMenuRows must then fill each
 * row's place before PaintMenuRow draws it. Rows stack in one column, 17 pixels high or 9 for a
 * separator, and all are as wide as the widest.
 */
#include "menu_rows.h"

#include <algorithm>

namespace vyx::user32 {
namespace {

constexpr int kRowHeight = 17, kSeparatorHeight = 9, kPad = 18;
constexpr int kArrow = 4;  // half the height of a sub-menu's arrow

// The small black triangle at the right of a row that opens a sub-menu.
void PaintArrow(HDC dc, const RECT& row, HBRUSH brush) {
    int x = row.right - 10, mid = (row.top + row.bottom) / 2;
    for (int i = 0; i < kArrow; ++i) {
        // Column i spans mid-3+i to mid+4-i and is one pixel wide. With mid 8, column 0 covers 5
        // to 12 and column 3 covers only 8, which makes a triangle pointing right.
        RECT column{x + i, mid - kArrow + i + 1, x + i + 1, mid + kArrow - i};
        FillRect(dc, &column, brush);
    }
}

}  // namespace

std::vector<MenuRow> MenuRowsOf(HMENU menu) {
    std::vector<MenuRow> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MenuRow r;
        char text[256] = "";
        // Text past 255 characters is cut off.
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        r.text = text;
        r.id = GetMenuItemID(menu, i);
        r.sub = GetSubMenu(menu, i);
        r.separator = state & MF_SEPARATOR;
        r.grayed = state & (MF_GRAYED | MF_DISABLED);
        r.checked = state & MF_CHECKED;
        rows.push_back(r);
    }
    return rows;
}

SIZE LayOutMenuRows(std::vector<MenuRow>& rows) {
    // A memory DC is used only to measure text, in the same DEFAULT_GUI_FONT that PopupProc paints
    // with.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int width = 0, y = 0;
    for (MenuRow& r : rows) {
        RECT size{0, 0, 0, 0};
        std::string shown = r.text;
        // Tabs become spaces so the measured width covers the label and the shortcut on one line.
        // Example: text 60 pixels wide gives a width of 60 + 36 + 12 = 108.
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        DrawTextA(dc, shown.c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT);
        width = std::max<int>(width, size.right + 2 * kPad + 12);
        int height = r.separator ? kSeparatorHeight : kRowHeight;
        r.place = RECT{0, y, 0, y + height};
        y += height;
    }
    // Widths are known only after every row is measured, so the right edges are set in a second
    // pass.
    for (MenuRow& r : rows) r.place.right = width;
    SelectObject(dc, font);
    DeleteDC(dc);
    return SIZE{width, y};
}

void PaintMenuRow(HDC dc, const MenuRow& r, bool lit) {
    if (r.separator) {
        // A 2-pixel etched line, 3 pixels below the separator's top.
        RECT line{r.place.left + 1, r.place.top + kSeparatorHeight / 2 - 1, r.place.right - 1, 0};
        line.bottom = line.top + 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    FillRect(dc, &r.place, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Greyed text stays grey even when the row is lit.
    SetTextColor(dc, GetSysColor(r.grayed ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    size_t tab = r.text.find('\t');
    RECT text{r.place.left + kPad, r.place.top, r.place.right - kPad, r.place.bottom};
    // Without a tab, substr(0, npos) is the whole text. Prefix handling stays on for the label but
    // is turned off for the right-hand shortcut.
    DrawTextA(dc, r.text.substr(0, tab).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::string::npos)
        DrawTextA(dc, r.text.substr(tab + 1).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    HBRUSH ink = GetSysColorBrush(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (r.checked) {
        RECT mark{r.place.left + 6, r.place.top + 6, r.place.left + 11, r.place.top + 11};
        FillRect(dc, &mark, ink);
    }
    if (r.sub) PaintArrow(dc, r.place, ink);
}

}  // namespace vyx::user32
