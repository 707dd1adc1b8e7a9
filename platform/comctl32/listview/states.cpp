// Row states: selection and focus. Each row's change is asked of the parent
// (LVN_ITEMCHANGING, TRUE refuses) and then told (LVN_ITEMCHANGED). Rows that
// must give up their selection (single selection) or their focus (one row
// has it) change first, as on the platform.
#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

bool ChangeOne(HWND list, int row, UINT state, UINT mask) {
    ListState* s = StateOf(list);
    if (!s || !Valid(*s, row)) return false;
    UINT old = s->rows[row].state;
    UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    LPARAM param = s->rows[row].param;
    if (NotifyRow(list, LVN_ITEMCHANGING, row, 0, now, old, LVIF_STATE, param)) return false;
    s = StateOf(list);  // the parent may have changed the list meanwhile
    if (!s || !Valid(*s, row)) return false;
    old = s->rows[row].state;
    now = (old & ~mask) | (state & mask);
    s->rows[row].state = now;
    NotifyRow(list, LVN_ITEMCHANGED, row, 0, now, old, LVIF_STATE, param);
    return true;
}

// The bits other rows lose when `row` takes `state`.
UINT ExclusiveBits(HWND list, UINT state, UINT mask) {
    UINT taken = state & mask;
    UINT bits = taken & LVIS_FOCUSED;
    if ((taken & LVIS_SELECTED) && (GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL))
        bits |= LVIS_SELECTED;
    return bits;
}

}  // namespace

bool ChangeState(HWND list, int row, UINT state, UINT mask) {
    ListState* s = StateOf(list);
    if (!s) return false;
    if (row == -1) {
        bool all = true;
        for (int i = 0; (s = StateOf(list)) && i < Count(*s); ++i)
            all = ChangeOne(list, i, state, mask) && all;
        return all;
    }
    if (!Valid(*s, row)) return false;
    if (UINT bits = ExclusiveBits(list, state, mask)) {
        for (int i = 0; (s = StateOf(list)) && i < Count(*s); ++i)
            if (i != row && (s->rows[i].state & bits)) ChangeOne(list, i, 0, bits);
    }
    return ChangeOne(list, row, state, mask);
}

}  // namespace vyx::comctl32::listview
