// A person's mouse and keys. A press on a row makes it the one selected and
// focused row (the others give their selection up first); a press on empty
// space clears the selection and keeps the focus; the release tells the
// parent NM_CLICK. Keys are told as LVN_KEYDOWN before they move the focus.
#include <algorithm>

#include "comctl32/listview/state.h"
#include "win32.h"

namespace vyx::comctl32::listview {
namespace {

POINT PointOf(LPARAM at) { return POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}; }

void SelectOnly(HWND list, int row) {
    if (row < 0) {
        ChangeState(list, -1, 0, LVIS_SELECTED);
        return;
    }
    ListState* s = StateOf(list);
    for (int i = 0; s && i < Count(*s); s = StateOf(list), ++i)
        if (i != row && (s->rows[i].state & LVIS_SELECTED)) ChangeState(list, i, 0, LVIS_SELECTED);
    ChangeState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if ((s = StateOf(list))) EnsureVisible(list, *s, row);
}

void Press(HWND list, LPARAM lParam) {
    POINT at = PointOf(lParam);
    if (GetFocus() != list) SetFocus(list);
    ListState* now = StateOf(list);
    if (!now) return;
    if (at.y < HeaderHeight(list)) {
        int column = ColumnAt(*now, at.x);
        if (column >= 0 && !(GetWindowLongA(list, GWL_STYLE) & LVS_NOSORTHEADER))
            NotifyRow(list, LVN_COLUMNCLICK, -1, column, 0, 0, 0, 0);
        now->pressed = -2;
        return;
    }
    int row = RowAt(list, *now, at);
    now->pressed = row;
    SelectOnly(list, row);
}

void Release(HWND list, LPARAM lParam) {
    ListState* s = StateOf(list);
    if (!s || s->pressed == -2) return;
    int row = s->pressed;
    s->pressed = -2;
    NotifyActivate(list, NM_CLICK, row, PointOf(lParam));
}

void DoubleClick(HWND list, LPARAM lParam) {
    ListState* s = StateOf(list);
    if (!s) return;
    POINT at = PointOf(lParam);
    int row = RowAt(list, *s, at);
    if (row >= 0) SelectOnly(list, row);
    NotifyActivate(list, NM_DBLCLK, row, at);
}

// The row a movement key leads to from the focused row, or -1.
int Target(HWND list, const ListState& s, WORD key) {
    int last = Count(s) - 1;
    if (last < 0) return -1;
    int focus = static_cast<int>(NextRow(s, -1, LVNI_FOCUSED));
    int page = RowsPerPage(list);
    switch (key) {
        case VK_UP: return focus < 0 ? 0 : std::max(0, focus - 1);
        case VK_DOWN: return focus < 0 ? 0 : std::min(last, focus + 1);
        case VK_HOME: return 0;
        case VK_END: return last;
        case VK_PRIOR: return std::max(0, focus - page);
        case VK_NEXT: return std::min(last, std::max(focus, 0) + page);
        case VK_SPACE: return focus;
        default: return -1;
    }
}

void Key(HWND list, WORD key) {
    NotifyKey(list, key);
    ListState* s = StateOf(list);
    if (!s) return;
    if (key == VK_RETURN) {
        NotifyCode(list, NM_RETURN);
        return;
    }
    int row = Target(list, *s, key);
    if (row >= 0) SelectOnly(list, row);
}

}  // namespace

LRESULT HandleInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                    bool& handled) {
    handled = true;
    switch (message) {
        case WM_LBUTTONDOWN:
            Press(list, lParam);
            return 0;
        case WM_LBUTTONUP:
            Release(list, lParam);
            return 0;
        case WM_LBUTTONDBLCLK:
            DoubleClick(list, lParam);
            return 0;
        case WM_KEYDOWN:
            Key(list, static_cast<WORD>(wParam));
            return 0;
        case WM_SETFOCUS:
            NotifyCode(list, NM_SETFOCUS);
            return 0;
        case WM_GETDLGCODE:  // the arrows move among the rows, not the dialog's controls
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KILLFOCUS:
            NotifyCode(list, NM_KILLFOCUS);
            return 0;
        default:
            handled = false;
            return 0;
    }
}

}  // namespace vyx::comctl32::listview
