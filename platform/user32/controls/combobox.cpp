// Combo boxes, built as the drop-down list: a list of strings (sorted with
// CBS_SORT) and the selected one, which is also the window's text. A
// person's keys move the selection and tell the parent CBN_SELCHANGE; a
// click opens or closes the list (CBN_DROPDOWN, CBN_CLOSEUP), and a click on
// an item of the open list chooses it (the open list holds the mouse, so a
// click anywhere else closes it); F4 and Alt+Down open it, Enter and Escape
// close it. As on
// Windows, the window is as high as its field and the height it is made or
// sized with is the open list's room; the open list is drawn in the window
// itself, grown to hold it.
#include <algorithm>

#include "controls.h"
#include "item_list.h"
#include "win32.h"

namespace vyx::user32::controls {
namespace {

constexpr int kListRoomSlot = 16;  // the window's height with the list open, at most

int Width(HWND combo) {
    RECT r{};
    GetWindowRect(combo, &r);
    return r.right - r.left;
}

int OpenHeight(HWND combo, const ItemList& l) {
    int room = static_cast<int>(GetWindowLongA(combo, kListRoomSlot));
    return kComboFieldHeight + std::min(std::max(0, room - kComboFieldHeight), l.Count() * kListItemHeight + 2);
}

// The window's height follows the list; a height asked for from outside
// while the list is closed is the list's room.
void KeepHeight(HWND combo, const ItemList& l, WINDOWPOS& pos) {
    if (pos.flags & SWP_NOSIZE) return;
    if (!l.dropped && pos.cy > kComboFieldHeight) SetWindowLongA(combo, kListRoomSlot, pos.cy);
    pos.cy = l.dropped ? OpenHeight(combo, l) : kComboFieldHeight;
}

// Combo boxes draw their own sunken frame; the scroll bar would be the list's.
void Create(HWND combo, const CREATESTRUCTA& cs) {
    SetWindowLongA(combo, GWL_STYLE, GetWindowLongA(combo, GWL_STYLE) & ~(WS_BORDER | WS_VSCROLL));
    SetWindowPos(combo, nullptr, 0, 0, cs.cx, cs.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window text follows the selection, so that every process reads it.
void ShowCurrent(HWND combo, const ItemList& l) {
    std::string text = l.Valid(l.current) ? l.items[l.current].text : std::string();
    DefWindowProcA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT SetCurrent(HWND combo, ItemList& l, int index) {
    l.current = l.Valid(index) ? index : -1;
    ShowCurrent(combo, l);
    return l.current < 0 ? CB_ERR : index;
}

void Key(HWND combo, ItemList& l, WPARAM key) {
    int last = l.Count() - 1;
    int at = l.current;
    switch (key) {
        case VK_UP:
        case VK_LEFT: at = std::max(0, at - 1); break;
        case VK_DOWN:
        case VK_RIGHT: at = std::min(last, at + 1); break;
        case VK_HOME: at = 0; break;
        case VK_END: at = last; break;
        default: return;
    }
    if (!l.Valid(at) || at == l.current) return;
    SetCurrent(combo, l, at);
    Notify(combo, CBN_SELCHANGE);
}

void ShowList(HWND combo, ItemList& l, bool show) {
    if (l.dropped == show) return;
    l.dropped = show;
    Notify(combo, show ? CBN_DROPDOWN : CBN_CLOSEUP);
    ItemList* now = ItemListOf(combo);
    if (!now) return;
    SetWindowPos(combo, nullptr, 0, 0, Width(combo), 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The open list holds the mouse until it closes.
void Drop(HWND combo, ItemList& l, bool show) {
    ShowList(combo, l, show);
    if (show) SetCapture(combo);
    else if (GetCapture() == combo) ReleaseCapture();
}

void Press(HWND combo, LPARAM at) {
    if (GetFocus() != combo) SetFocus(combo);
    ItemList* l = ItemListOf(combo);
    if (!l) return;
    if (!l->dropped) return Drop(combo, *l, true);
    int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    int row = y > kComboFieldHeight ? (y - kComboFieldHeight - 1) / kListItemHeight : -1;
    if (x >= 0 && x < Width(combo) && l->Valid(row) && row != l->current) {
        SetCurrent(combo, *l, row);
        Notify(combo, CBN_SELCHANGE);
    }
    if ((l = ItemListOf(combo))) Drop(combo, *l, false);
}

// Keys that open and close the list; false for the others.
bool ListKey(HWND combo, ItemList& l, WPARAM key) {
    bool alt = GetKeyState(VK_MENU) < 0;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) Drop(combo, l, !l.dropped);
    else if (l.dropped && (key == VK_RETURN || key == VK_ESCAPE)) Drop(combo, l, false);
    else return false;
    return true;
}

LRESULT Handle(HWND combo, ItemList& l, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(wParam);
    auto text = [&] { return std::string(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""); };
    switch (message) {
        case CB_ADDSTRING: return l.Insert(text(), -1, GetWindowLongA(combo, GWL_STYLE) & CBS_SORT);
        case CB_INSERTSTRING: return l.Insert(text(), index, false);
        case CB_DELETESTRING: {
            if (!l.Remove(index)) return CB_ERR;
            ShowCurrent(combo, l);
            return l.Count();
        }
        case CB_RESETCONTENT:
            ShowList(combo, l, false);
            if (ItemList* now = ItemListOf(combo)) {
                *now = ItemList{};
                ShowCurrent(combo, *now);
            }
            return CB_OKAY;
        case CB_GETCOUNT: return l.Count();
        case CB_SETCURSEL: return SetCurrent(combo, l, index);
        case CB_GETCURSEL: return l.current;
        case CB_GETLBTEXT: return CopyItemText(l, index, lParam, CB_ERR);
        case CB_GETLBTEXTLEN: return CopyItemText(l, index, 0, CB_ERR);
        case CB_FINDSTRING: return l.Find(index, reinterpret_cast<LPCSTR>(lParam), false);
        case CB_FINDSTRINGEXACT: return l.Find(index, reinterpret_cast<LPCSTR>(lParam), true);
        case CB_SELECTSTRING: {
            int found = l.Find(index, reinterpret_cast<LPCSTR>(lParam), false);
            if (found >= 0) SetCurrent(combo, l, found);
            return found;
        }
        case CB_GETITEMDATA: return l.Valid(index) ? l.items[index].data : CB_ERR;
        case CB_SETITEMDATA: return l.Valid(index) ? (l.items[index].data = lParam, TRUE) : CB_ERR;
        case CB_SHOWDROPDOWN: ShowList(combo, l, wParam != 0); return TRUE;
        case CB_GETDROPPEDSTATE: return l.dropped;
        case WM_LBUTTONDOWN: Press(combo, lParam); return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (!ListKey(combo, l, wParam) && message == WM_KEYDOWN) Key(combo, l, wParam);
            return 0;
        case WM_GETDLGCODE:  // the open list keeps Enter and Escape from the dialog
            return DLGC_WANTARROWS | (l.dropped ? DLGC_WANTALLKEYS : 0);
        case WM_CREATE: Create(combo, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
        case WM_WINDOWPOSCHANGING: KeepHeight(combo, l, *reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
        case WM_SETFONT:
        case WM_GETFONT: return FontMessage(combo, message, wParam, kListFontSlot);
        case WM_PAINT: PaintComboBox(combo, l); return 0;
        default: return DefWindowProcA(combo, message, wParam, lParam);
    }
}

bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {
        CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
        CB_SELECTSTRING, CB_SHOWDROPDOWN, WM_LBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN, WM_SETFONT, WM_SETFOCUS,
        WM_KILLFOCUS};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    KeepItemList(combo, message);
    ItemList* l = ItemListOf(combo);
    if (!l || message == WM_NCCREATE || message == WM_NCDESTROY)
        return DefWindowProcA(combo, message, wParam, lParam);
    LRESULT result = Handle(combo, *l, message, wParam, lParam);
    if (ChangesPicture(message)) Changed(combo);
    return result;
}

}  // namespace vyx::user32::controls
