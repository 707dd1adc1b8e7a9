// List boxes: strings (sorted with LBS_SORT), one selected item, the first
// item shown. A person's click or key that changes the selection tells the
// parent LBN_SELCHANGE, a double click LBN_DBLCLK, both only with LBS_NOTIFY.
#include <algorithm>

#include "controls.h"
#include "item_list.h"

namespace vyx::user32::controls {
namespace {

bool Notifies(HWND box) { return GetWindowLongA(box, GWL_STYLE) & LBS_NOTIFY; }

int VisibleRows(HWND box) {
    RECT r{};
    GetClientRect(box, &r);
    // Only whole rows count, and at least one: a client area 100 pixels tall shows 100 / 13 = 7
    // rows.
    return std::max(1, static_cast<int>(r.bottom) / kListItemHeight);
}

// Moves the first shown row by the least amount that brings `index` into view: with 7 rows, top 0
// and index 10, top becomes 10 - 7 + 1 = 4.
void ScrollTo(HWND box, ItemList& l, int index) {
    if (index < l.top) l.top = index;
    else if (index >= l.top + VisibleRows(box)) l.top = index - VisibleRows(box) + 1;
}

// A person's choice of `index`.
void Choose(HWND box, int index) {
    ItemList* l = ItemListOf(box);
    if (!l || !l->Valid(index)) return;
    ScrollTo(box, *l, index);
    // Scrolling happens even when the item is already chosen; only the notification is skipped.
    if (l->current == index) return;
    l->current = index;
    if (Notifies(box)) Notify(box, LBN_SELCHANGE);
}

int RowAt(const ItemList& l, LPARAM at) {
    // The y coordinate is read as signed, so a point above the box gives -1 rather than a huge
    // row; with top 3, y 30 is row 3 + 30 / 13 = 5. Rows past the last item also give -1.
    int y = static_cast<short>(HIWORD(at));
    int row = y < 0 ? -1 : l.top + y / kListItemHeight;
    return l.Valid(row) ? row : -1;
}

void Key(HWND box, ItemList& l, WPARAM key) {
    // With no selection `at` starts at -1, so Up and Down both pick item 0 and Page Down counts
    // from 0; on an empty list `last` is -1 and Choose ignores whatever index results.
    int last = l.Count() - 1, page = VisibleRows(box);
    int at = l.current;
    switch (key) {
        case VK_UP: at = std::max(0, at - 1); break;
        case VK_DOWN: at = std::min(last, at + 1); break;
        case VK_PRIOR: at = std::max(0, at - page); break;
        case VK_NEXT: at = std::min(last, std::max(at, 0) + page); break;
        case VK_HOME: at = 0; break;
        case VK_END: at = last; break;
        default: return;
    }
    Choose(box, at);
}

// Sets the selection without scrolling or notifying; an out-of-range index, -1 included, clears it
// and reports LB_ERR.
LRESULT SetCurrent(ItemList& l, WPARAM wParam) {
    int index = static_cast<int>(wParam);
    l.current = l.Valid(index) ? index : -1;
    return l.current < 0 ? LB_ERR : index;
}

LRESULT Handle(HWND box, ItemList& l, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(wParam);
    // A null string pointer is taken as an empty text.
    auto text = [&] { return std::string(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""); };
    switch (message) {
        case LB_ADDSTRING: return l.Insert(text(), -1, GetWindowLongA(box, GWL_STYLE) & LBS_SORT);
        case LB_INSERTSTRING: return l.Insert(text(), index, false);
        // Returns the remaining count on success.
        case LB_DELETESTRING: return l.Remove(index) ? l.Count() : LB_ERR;
        // Replaces the whole state, so the selection returns to -1 and the first shown row to 0.
        case LB_RESETCONTENT: l = ItemList{}; return 0;
        case LB_GETCOUNT: return l.Count();
        case LB_SETCURSEL: return SetCurrent(l, wParam);
        case LB_GETCURSEL: return l.current;
        case LB_GETTEXT: return CopyItemText(l, index, lParam, LB_ERR);
        case LB_GETTEXTLEN: return CopyItemText(l, index, 0, LB_ERR);
        case LB_FINDSTRING: return l.Find(index, reinterpret_cast<LPCSTR>(lParam), false);
        case LB_FINDSTRINGEXACT: return l.Find(index, reinterpret_cast<LPCSTR>(lParam), true);
        case LB_SELECTSTRING: {
            int found = l.Find(index, reinterpret_cast<LPCSTR>(lParam), false);
            // Unlike a click, this neither scrolls nor notifies the parent.
            if (found >= 0) l.current = found;
            return found;
        }
        case LB_GETITEMDATA: return l.Valid(index) ? l.items[index].data : LB_ERR;
        case LB_SETITEMDATA: return l.Valid(index) ? (l.items[index].data = lParam, TRUE) : LB_ERR;
        case LB_GETTOPINDEX: return l.top;
        case LB_SETTOPINDEX: return l.Valid(index) ? (l.top = index, 0) : LB_ERR;
        case LB_GETITEMHEIGHT: return kListItemHeight;
        case LB_GETITEMRECT: {
            if (!l.Valid(index) || !lParam) return LB_ERR;
            RECT client{};
            GetClientRect(box, &client);
            // The top is measured from the first shown row, so an item above it gets a negative
            // top.
            int top = (index - l.top) * kListItemHeight;
            *reinterpret_cast<RECT*>(lParam) = RECT{0, top, client.right, top + kListItemHeight};
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (GetFocus() != box) SetFocus(box);
            Choose(box, RowAt(l, lParam));
            return 0;
        case WM_LBUTTONDBLCLK: {
            int row = RowAt(l, lParam);
            Choose(box, row);
            // Only a double click on an item notifies; Choose has already sent LBN_SELCHANGE if
            // the selection moved.
            if (row >= 0 && Notifies(box)) Notify(box, LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN: Key(box, l, wParam); return 0;
        case WM_SETFONT:
        case WM_GETFONT: return FontMessage(box, message, wParam, kListFontSlot);
        case WM_PAINT: PaintListBox(box, l); return 0;
        default: return DefWindowProcA(box, message, wParam, lParam);
    }
}

// The messages after which the box is repainted through Changed; WM_PAINT itself is not among
// them.
bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {
        LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
        LB_SELECTSTRING, LB_SETTOPINDEX, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_SETFONT,
        WM_SETFOCUS, WM_KILLFOCUS};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // This runs before the lookup so the state exists when WM_NCCREATE is handled and is freed at
    // WM_NCDESTROY; messages that arrive before creation or after the free find no state and go to
    // the default procedure.
    KeepItemList(box, message);
    ItemList* l = ItemListOf(box);
    if (!l || message == WM_NCCREATE || message == WM_NCDESTROY)
        return DefWindowProcA(box, message, wParam, lParam);
    LRESULT result = Handle(box, *l, message, wParam, lParam);
    // Changed is called after Handle so the repaint shows the new state.
    if (ChangesPicture(message)) Changed(box);
    return result;
}

}  // namespace vyx::user32::controls
