// How the list view looks in report mode, as on Windows 9x: the header's
// column captions on raised buttons (an empty one fills the rest of the
// row), then the rows from the first one shown, each with its small image,
// its text in the first column and its sub-item texts in the others. The
// selection is highlighted (the label, or the whole row with
// LVS_EX_FULLROWSELECT), and the focused row gets the dotted rectangle while
// the list has the focus.
#include <algorithm>

#include "comctl32/listview/state.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/item_text.h"
#include "user32/painting/paint_tools.h"
#include "win32.h"

namespace vyx::comctl32::listview {
namespace {

using user32::ItemMark;
using user32::ItemText;
using user32::LabelAlign;

constexpr int kLabelMargin = 2, kSubItemMargin = 6;

LabelAlign AlignOf(int format) {
    switch (format & (LVCFMT_RIGHT | LVCFMT_CENTER)) {
        case LVCFMT_RIGHT:
            return LabelAlign::Right;
        case LVCFMT_CENTER:
            return LabelAlign::Center;
        default:
            return LabelAlign::Left;
    }
}

void PaintHeader(HWND list, HDC dc, const ListState& s, int right) {
    int height = HeaderHeight(list);
    if (height == 0) return;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    for (const Column& c : s.columns) {
        RECT button{x, 0, x + c.width, height};
        DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
        RECT text{button.left + kSubItemMargin, 0, button.right - kSubItemMargin, height};
        user32::DrawLabel(dc, c.text, text, user32::LabelStyle{AlignOf(c.format)});
        x += c.width;
    }
    if (x >= right) return;
    RECT rest{x, 0, right, height};
    DrawFrameControl(dc, &rest, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void PaintRow(HWND list, HDC dc, const ListState& s, int index) {
    const Row& row = s.rows[index];
    bool showAlways = GetWindowLongA(list, GWL_STYLE) & LVS_SHOWSELALWAYS;
    ItemMark mark = user32::SelectionMark(list, row.state & LVIS_SELECTED, showAlways);
    bool fullRow = s.extendedStyle & LVS_EX_FULLROWSELECT;
    RECT icon = RowRect(list, s, index, LVIR_ICON);
    if (HIMAGELIST small = s.images[LVSIL_SMALL])
        ImageList_Draw(small, row.image, dc, icon.left, icon.top,
                       mark == ItemMark::Selected ? ILD_SELECTED : ILD_NORMAL);
    RECT label = RowRect(list, s, index, LVIR_LABEL);
    ItemText first{TextOf(row, 0), kLabelMargin, LabelAlign::Left, mark, s.textColor};
    RECT marked = label;  // what the highlight and the focus rectangle cover
    if (fullRow)
        marked.right = RowRect(list, s, index, LVIR_BOUNDS).right;
    else
        marked.right = std::min(label.right, label.left + user32::ItemTextWidth(dc, first));
    user32::DrawItemText(dc, first, fullRow ? label : marked);
    int x = label.right;
    for (size_t i = 1; i < s.columns.size(); x += s.columns[i++].width) {
        const Column& c = s.columns[i];
        ItemText text{TextOf(row, c.subItem), kSubItemMargin, AlignOf(c.format),
                      fullRow ? mark : ItemMark::Plain, s.textColor};
        user32::DrawItemText(dc, text, RECT{x, label.top, x + c.width, label.bottom});
    }
    if ((row.state & LVIS_FOCUSED) && GetFocus() == list) DrawFocusRect(dc, &marked);
}

}  // namespace

// Called from the window procedure: nothing may escape it.
void PaintList(HWND list, const ListState& s) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    if (!dc) return;
    user32::UseFontOf(list, dc);
    RECT client{};
    GetClientRect(list, &client);
    if (s.background != CLR_NONE) {
        HBRUSH ground = CreateSolidBrush(s.background);
        FillRect(dc, &client, ground);
        DeleteObject(ground);
    }
    for (int i = std::max(0, s.top); i < Count(s); ++i) {
        if (RowRect(list, s, i, LVIR_BOUNDS).top >= client.bottom) break;
        PaintRow(list, dc, s, i);
    }
    PaintHeader(list, dc, s, client.right);
    EndPaint(list, &ps);
} catch (...) {
    kernel32::Failed();
}

bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {LVM_SETBKCOLOR,
                                         LVM_SETIMAGELIST,
                                         LVM_SETITEMA,
                                         LVM_INSERTITEMA,
                                         LVM_DELETEITEM,
                                         LVM_DELETEALLITEMS,
                                         LVM_ENSUREVISIBLE,
                                         LVM_SETCOLUMNA,
                                         LVM_INSERTCOLUMNA,
                                         LVM_DELETECOLUMN,
                                         LVM_SETCOLUMNWIDTH,
                                         LVM_SETTEXTCOLOR,
                                         LVM_SETTEXTBKCOLOR,
                                         LVM_SETITEMSTATE,
                                         LVM_SETITEMTEXTA,
                                         LVM_SORTITEMS,
                                         LVM_SETEXTENDEDLISTVIEWSTYLE,
                                         WM_SETFONT,
                                         WM_SETFOCUS,
                                         WM_KILLFOCUS,
                                         WM_SIZE,
                                         WM_LBUTTONDOWN,
                                         WM_LBUTTONDBLCLK,
                                         WM_KEYDOWN};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace vyx::comctl32::listview
