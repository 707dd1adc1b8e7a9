// Order of rows: the sort styles place each new row by its text (ignoring
// case, after rows of equal text), read from the window's style at every
// insert, so a style added after creation orders the rows inserted from then
// on. LVM_SORTITEMS orders the rows by the caller's comparison of their
// parameters.
#include <algorithm>

#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {

int SortedPosition(HWND list, const ListState& s, const std::string& text, int wanted) {
    LONG_PTR style = GetWindowLongA(list, GWL_STYLE);
    int sign = (style & LVS_SORTASCENDING) ? 1 : (style & LVS_SORTDESCENDING) ? -1 : 0;
    if (!sign) return wanted;
    for (int i = 0; i < Count(s); ++i)
        if (sign * lstrcmpiA(text.c_str(), TextOf(s.rows[i], 0).c_str()) < 0) return i;
    return Count(s);
}

// The rows are sorted as a copy: the comparison may read the list meanwhile.
LRESULT SortRows(HWND list, ListState& s, LPARAM sortParam, PFNLVCOMPARE compare) {
    if (!compare) return FALSE;
    std::vector<Row> rows = s.rows;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return compare(a.param, b.param, sortParam) < 0;
    });
    ListState* now = StateOf(list);
    if (!now || now->rows.size() != rows.size()) return FALSE;
    now->rows = std::move(rows);
    return TRUE;
}

}  // namespace vyx::comctl32::listview
