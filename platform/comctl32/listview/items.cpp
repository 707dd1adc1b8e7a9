// Rows: insert, read, change and delete, with the notifications each one
// brings (LVN_INSERTITEM after an insert, LVN_ITEMCHANGING/ITEMCHANGED around
// a change, LVN_DELETEITEM before a row goes, LVN_DELETEALLITEMS first when
// all go).
#include <algorithm>

#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

// A null pointer becomes an empty string, so null and "" compare equal in Changes and are stored
// the same way.
std::string TextFrom(LPCSTR text) { return text ? std::string(text) : std::string(); }

// Grows the text vector so the index exists, and skipped sub-items become empty. For example, 1
// text and subItem 3 gives 4 texts.
void PutText(Row& row, int subItem, const std::string& text) {
    if (row.texts.size() <= static_cast<size_t>(subItem)) row.texts.resize(subItem + 1);
    row.texts[subItem] = text;
}

// The LVIF_ bits of `item` that would change row `r` (its state aside).
UINT Changes(const Row& r, const LVITEMA& item) {
    // State bits are left out here; they go through ChangeState. A field equal to its current
    // value adds no bit, so an unchanged row sends no notification.
    UINT changed = 0;
    if ((item.mask & LVIF_TEXT) && TextOf(r, 0) != TextFrom(item.pszText)) changed |= LVIF_TEXT;
    if ((item.mask & LVIF_IMAGE) && r.image != item.iImage) changed |= LVIF_IMAGE;
    if ((item.mask & LVIF_PARAM) && r.param != item.lParam) changed |= LVIF_PARAM;
    if ((item.mask & LVIF_INDENT) && r.indent != item.iIndent) changed |= LVIF_INDENT;
    return changed;
}

void Apply(Row& r, const LVITEMA& item, UINT changed) {
    if (changed & LVIF_TEXT) PutText(r, 0, TextFrom(item.pszText));
    if (changed & LVIF_IMAGE) r.image = item.iImage;
    if (changed & LVIF_PARAM) r.param = item.lParam;
    if (changed & LVIF_INDENT) r.indent = item.iIndent;
}

// Text, image, parameter and indent of the row itself, asked and told.
bool ChangeRow(HWND list, int row, const LVITEMA& item) {
    // The row must already be valid; SetRow checks it before calling.
    ListState* s = StateOf(list);
    UINT changed = Changes(s->rows[row], item);
    if (!changed) return true;
    // The notification carries the parameter the row has before the change, even when LVIF_PARAM
    // replaces it.
    LPARAM param = s->rows[row].param;
    // A nonzero answer from the parent refuses the change: nothing is applied and the result is
    // false.
    if (NotifyRow(list, LVN_ITEMCHANGING, row, 0, 0, 0, changed, param)) return false;
    // The parent's handler may have deleted rows or destroyed the window during the send. The
    // state and the row are looked up again before anything is written.
    s = StateOf(list);
    if (!s || !Valid(*s, row)) return false;
    Apply(s->rows[row], item, changed);
    NotifyRow(list, LVN_ITEMCHANGED, row, 0, 0, 0, changed, s->rows[row].param);
    return true;
}

}  // namespace

std::string TextOf(const Row& row, int subItem) {
    // A negative or missing sub-item reads as an empty string.
    return subItem >= 0 && static_cast<size_t>(subItem) < row.texts.size() ? row.texts[subItem]
                                                                           : std::string();
}

LRESULT CopyText(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Returns the count copied, without the terminator. For example, "hello" into a buffer of size
    // 4 gives "hel" and returns 3. A null buffer or a size of zero or less copies nothing and
    // returns 0.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT InsertRow(HWND list, ListState& s, const LVITEMA& item) {
    // Items can only be inserted as sub-item 0. An iItem past the end is clamped to append.
    if (item.iSubItem != 0 || item.iItem < 0) return -1;
    Row row;
    PutText(row, 0, (item.mask & LVIF_TEXT) ? TextFrom(item.pszText) : std::string());
    if (item.mask & LVIF_IMAGE) row.image = item.iImage;
    if (item.mask & LVIF_PARAM) row.param = item.lParam;
    if (item.mask & LVIF_INDENT) row.indent = item.iIndent;
    // Under a sort style the requested position is ignored and the text decides.
    int index = SortedPosition(list, s, row.texts[0], std::min(item.iItem, Count(s)));
    // Saved before the move empties the row.
    LPARAM param = row.param;
    s.rows.insert(s.rows.begin() + index, std::move(row));
    NotifyRow(list, LVN_INSERTITEM, index, 0, 0, 0, 0, param);
    // State goes through ChangeState after LVN_INSERTITEM, so it brings its own change
    // notifications. A request whose state and mask share no bits is skipped.
    if ((item.mask & LVIF_STATE) && (item.state & item.stateMask))
        ChangeState(list, index, item.state, item.stateMask);
    return index;
}

LRESULT SetRow(HWND list, ListState& s, const LVITEMA& item) {
    if (!Valid(s, item.iItem) || item.iSubItem < 0) return FALSE;
    if (item.iSubItem > 0) {
        // Sub-items hold a text only; changing one tells no one.
        if (item.mask & LVIF_TEXT) PutText(s.rows[item.iItem], item.iSubItem, TextFrom(item.pszText));
        return TRUE;
    }
    int row = item.iItem;
    if (!ChangeRow(list, row, item)) return FALSE;
    // State is changed only after the other fields were accepted. A refused LVN_ITEMCHANGING skips
    // it too.
    if (item.mask & LVIF_STATE) return ChangeState(list, row, item.state, item.stateMask);
    return TRUE;
}

LRESULT GetRow(const ListState& s, LVITEMA& item) {
    if (!Valid(s, item.iItem) || item.iSubItem < 0) return FALSE;
    const Row& r = s.rows[item.iItem];
    if (item.mask & LVIF_TEXT) CopyText(TextOf(r, item.iSubItem), item.pszText, item.cchTextMax);
    // Sub-items always report image 0.
    if (item.mask & LVIF_IMAGE) item.iImage = item.iSubItem ? 0 : r.image;
    if (item.mask & LVIF_PARAM) item.lParam = r.param;
    if (item.mask & LVIF_STATE) item.state = r.state & item.stateMask;
    if (item.mask & LVIF_INDENT) item.iIndent = r.indent;
    return TRUE;
}

// The parent is told while the row still exists. The state is then looked up again, because the
// notification may have changed or destroyed the list.
LRESULT DeleteRow(HWND list, ListState& s, int row) {
    if (!Valid(s, row)) return FALSE;
    NotifyRow(list, LVN_DELETEITEM, row, 0, 0, 0, 0, s.rows[row].param);
    ListState* now = StateOf(list);
    if (!now || !Valid(*now, row)) return FALSE;
    now->rows.erase(now->rows.begin() + row);
    // Keeps the first row shown within the remaining rows, or 0 when none remain. For example, top
    // 5 with 5 rows left becomes 4.
    now->top = std::max(0, std::min(now->top, Count(*now) - 1));
    return TRUE;
}

// The parent answers LVN_DELETEALLITEMS with TRUE to hear no LVN_DELETEITEM.
LRESULT DeleteAllRows(HWND list, ListState& s) {
    // An empty list sends no notifications.
    if (s.rows.empty()) return TRUE;
    if (!NotifyRow(list, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0)) {
        ListState* now = StateOf(list);
        // The state and the count are re-read after every notification. The loop stops if the
        // window has gone.
        for (int i = 0; now && i < Count(*now); ++i, now = StateOf(list))
            NotifyRow(list, LVN_DELETEITEM, i, 0, 0, 0, 0, now->rows[i].param);
    }
    // Clears only if the state still exists after the notifications.
    if (ListState* now = StateOf(list)) {
        now->rows.clear();
        now->top = 0;
    }
    return TRUE;
}

}  // namespace vyx::comctl32::listview
