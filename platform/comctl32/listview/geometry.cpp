// Report-mode layout in client pixels: the header row (unless
// LVS_NOCOLUMNHEADER), then one row per item from the first row shown, each
// as high as a small image; the row's icon at the left of the first column.
#include <algorithm>

#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

constexpr int kHeaderHeight = 20, kRowHeight = 16, kIconWidth = 16;

int FirstColumnWidth(const ListState& s) { return s.columns.empty() ? 0 : s.columns[0].width; }

int AllColumnsWidth(const ListState& s) {
    int width = 0;
    for (const Column& c : s.columns) width += c.width;
    return width;
}

int IconWidth(const ListState& s) { return s.images[LVSIL_SMALL] ? kIconWidth : 0; }

}  // namespace

int HeaderHeight(HWND list) {
    return (GetWindowLongA(list, GWL_STYLE) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight;
}

int RowHeight() { return kRowHeight; }

RECT RowRect(HWND list, const ListState& s, int row, int code) {
    int top = HeaderHeight(list) + (row - s.top) * kRowHeight;
    RECT r{0, top, AllColumnsWidth(s), top + kRowHeight};
    int labelRight = std::max(IconWidth(s), FirstColumnWidth(s));
    switch (code) {
        case LVIR_ICON:
            r.right = IconWidth(s);
            break;
        case LVIR_LABEL:
            r.left = IconWidth(s);
            r.right = labelRight;
            break;
        case LVIR_SELECTBOUNDS:
            if (!(s.extendedStyle & LVS_EX_FULLROWSELECT)) r.right = labelRight;
            break;
        default:
            break;
    }
    return r;
}

// The row a person points at: its first column, or any column with full row
// select; -1 for the header and empty space.
int RowAt(HWND list, const ListState& s, POINT at) {
    int header = HeaderHeight(list);
    if (at.y < header || at.x < 0) return -1;
    int row = s.top + (at.y - header) / kRowHeight;
    if (!Valid(s, row)) return -1;
    RECT r = RowRect(list, s, row, LVIR_SELECTBOUNDS);
    return at.x < r.right ? row : -1;
}

int ColumnAt(const ListState& s, int x) {
    for (int i = 0, left = 0; i < static_cast<int>(s.columns.size()); left += s.columns[i++].width)
        if (x >= left && x < left + s.columns[i].width) return i;
    return -1;
}

int RowsPerPage(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return std::max(1, static_cast<int>(client.bottom - HeaderHeight(list)) / kRowHeight);
}

bool EnsureVisible(HWND list, ListState& s, int row) {
    if (!Valid(s, row)) return false;
    int page = RowsPerPage(list);
    if (row < s.top) s.top = row;
    else if (row >= s.top + page) s.top = row - page + 1;
    return true;
}

}  // namespace vyx::comctl32::listview
