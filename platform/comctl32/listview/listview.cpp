// The list view's window procedure: the state's life, and the messages that
// read or set the whole control; rows, columns and input have files of their
// own.
#include "comctl32/listview/listview.h"

#include "comctl32/control_proc.h"
#include "comctl32/listview/state.h"
#include "win32.h"

namespace vyx::comctl32 {
namespace listview {

// The state pointer lives in the window's extra bytes at offset 0. Callers re-fetch it after
// sending a notification, and a handle that is no longer a window yields null.
ListState* StateOf(HWND list) {
    return IsWindow(list) ? reinterpret_cast<ListState*>(GetWindowLongA(list, 0)) : nullptr;
}

namespace {

LRESULT SetImageList(ListState& s, WPARAM which, LPARAM images) {
    // Only indices up to LVSIL_STATE are accepted; larger ones change nothing and return 0.
    // Otherwise the previous handle is returned and no longer referenced by the list.
    if (which > LVSIL_STATE) return 0;
    HIMAGELIST old = s.images[which];
    s.images[which] = reinterpret_cast<HIMAGELIST>(images);
    return reinterpret_cast<LRESULT>(old);
}

// Without LVS_SHAREIMAGELISTS the list owns the image lists it was given.
void ReleaseImageLists(HWND list, ListState& s) {
    if (GetWindowLongA(list, GWL_STYLE) & LVS_SHAREIMAGELISTS) return;
    for (HIMAGELIST& images : s.images) {
        if (images) ImageList_Destroy(images);
        // Cleared so a later release does not destroy the same list twice.
        images = nullptr;
    }
}

LRESULT ExtendedStyle(ListState& s, WPARAM mask, LPARAM style) {
    DWORD old = s.extendedStyle;
    // A zero mask means every bit. For example, old 0x5, mask 0, style 0x2 gives 0x2, while old
    // 0x5, mask 0x1, style 0 gives 0x4. The old value is returned.
    DWORD bits = mask ? static_cast<DWORD>(mask) : 0xFFFFFFFF;
    s.extendedStyle = (old & ~bits) | (static_cast<DWORD>(style) & bits);
    return old;
}

LRESULT ItemRect(HWND list, const ListState& s, int row, RECT* rect) {
    if (!rect || !Valid(s, row)) return FALSE;
    *rect = RowRect(list, s, row, rect->left);
    return TRUE;
}

LRESULT HitTest(HWND list, const ListState& s, LVHITTESTINFO* info) {
    if (!info) return -1;
    // Only the row is found; iSubItem is always 0. The flags are only LVHT_NOWHERE or
    // LVHT_ONITEMLABEL.
    info->iItem = RowAt(list, s, info->pt);
    info->iSubItem = 0;
    info->flags = info->iItem < 0 ? LVHT_NOWHERE : LVHT_ONITEMLABEL;
    return info->iItem;
}

LRESULT SelectedCount(const ListState& s) {
    LRESULT n = 0;
    for (const Row& r : s.rows) n += (r.state & LVIS_SELECTED) ? 1 : 0;
    return n;
}

LRESULT SetItemText(HWND list, ListState& s, int row, const LVITEMA* in) {
    if (!in) return FALSE;
    // Works on a copy so the caller's record is untouched. The mask is forced to LVIF_TEXT and the
    // row comes from wParam, while iSubItem still picks the sub-item.
    LVITEMA item = *in;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    return SetRow(list, s, item);
}

LRESULT Colour(COLORREF& field, LPARAM value, bool set) {
    if (set) field = static_cast<COLORREF>(value);
    // Setting answers TRUE; reading answers the stored colour.
    return set ? TRUE : static_cast<LRESULT>(field);
}

LRESULT HandleRowMessage(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam,
                         bool& handled) {
    handled = true;
    // For most messages here wParam is the row index.
    int row = static_cast<int>(wParam);
    switch (message) {
        case LVM_GETITEMCOUNT: return Count(s);
        // A null record answers -1 for insert and FALSE for set and get.
        case LVM_INSERTITEMA: return lParam ? InsertRow(list, s, *reinterpret_cast<const LVITEMA*>(lParam)) : -1;
        case LVM_SETITEMA: return lParam ? SetRow(list, s, *reinterpret_cast<const LVITEMA*>(lParam)) : FALSE;
        case LVM_GETITEMA: return lParam ? GetRow(s, *reinterpret_cast<LVITEMA*>(lParam)) : FALSE;
        case LVM_DELETEITEM: return DeleteRow(list, s, row);
        case LVM_DELETEALLITEMS: return DeleteAllRows(list, s);
        case LVM_GETNEXTITEM: return NextRow(s, row, static_cast<UINT>(lParam));
        case LVM_FINDITEMA:
            return lParam ? FindRow(s, row, *reinterpret_cast<const LVFINDINFOA*>(lParam)) : -1;
        case LVM_GETITEMRECT: return ItemRect(list, s, row, reinterpret_cast<RECT*>(lParam));
        case LVM_HITTEST: return HitTest(list, s, reinterpret_cast<LVHITTESTINFO*>(lParam));
        case LVM_ENSUREVISIBLE: return EnsureVisible(list, s, row);
        case LVM_GETTOPINDEX: return s.top;
        case LVM_GETCOUNTPERPAGE: return RowsPerPage(list);
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
            // A null record gives FALSE; otherwise ChangeState's result, as 0 or 1.
            return item && ChangeState(list, row, item->state, item->stateMask);
        }
        // An invalid row gives 0; otherwise the state masked by lParam.
        case LVM_GETITEMSTATE: return Valid(s, row) ? s.rows[row].state & static_cast<UINT>(lParam) : 0;
        case LVM_GETITEMTEXTA: {
            auto* item = reinterpret_cast<LVITEMA*>(lParam);
            if (!item || !Valid(s, row)) return 0;
            return CopyText(TextOf(s.rows[row], item->iSubItem), item->pszText, item->cchTextMax);
        }
        case LVM_SETITEMTEXTA: return SetItemText(list, s, row, reinterpret_cast<const LVITEMA*>(lParam));
        // The caller's sort value is in wParam and the comparison function in lParam.
        case LVM_SORTITEMS: return SortRows(list, s, static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam));
        case LVM_GETSELECTEDCOUNT: return SelectedCount(s);
        default: handled = false; return 0;
    }
}

// Rows, then columns, then input are offered each message. The first group that claims it wins,
// and only unclaimed messages reach the switch below.
LRESULT Handle(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = HandleRowMessage(list, s, message, wParam, lParam, handled);
    if (!handled) result = HandleColumnMessage(list, s, message, wParam, lParam, handled);
    if (!handled) result = HandleInput(list, message, wParam, lParam, handled);
    if (handled) return result;
    switch (message) {
        case LVM_SETIMAGELIST: return SetImageList(s, wParam, lParam);
        // Indices past LVSIL_STATE read as no list.
        case LVM_GETIMAGELIST: return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: return ExtendedStyle(s, wParam, lParam);
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.extendedStyle;
        case LVM_GETBKCOLOR: return Colour(s.background, 0, false);
        case LVM_SETBKCOLOR: return Colour(s.background, lParam, true);
        case LVM_GETTEXTCOLOR: return Colour(s.textColor, 0, false);
        case LVM_SETTEXTCOLOR: return Colour(s.textColor, lParam, true);
        case LVM_GETTEXTBKCOLOR: return Colour(s.textBackground, 0, false);
        case LVM_SETTEXTBKCOLOR: return Colour(s.textBackground, lParam, true);
        // Only the handle is stored; the list does not delete the font.
        case WM_SETFONT: s.font = reinterpret_cast<HFONT>(wParam); return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
        case WM_PAINT: PaintList(list, s); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
        case WM_DESTROY:
            // Emptying the rows here lets the parent hear the delete notifications while the
            // window still exists.
            DeleteAllRows(list, s);
            return 0;
        default: return DefWindowProcA(list, message, wParam, lParam);
    }
}

}  // namespace
}  // namespace listview

// Hands RunControl the message handler, ChangesPicture (the messages after which the painted
// picture differs) and ReleaseImageLists for the image lists the list owns.
LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<listview::ListState>(list, message, wParam, lParam, listview::Handle,
                                           listview::ChangesPicture, listview::ReleaseImageLists);
}

}  // namespace vyx::comctl32
