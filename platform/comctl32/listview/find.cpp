// Looking rows up: by text (ignoring case, whole or beginning), by
// parameter, and by state (LVM_GETNEXTITEM).
#include <cstring>

#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

bool Matches(const Row& row, const LVFINDINFOA& find) {
    if (find.flags & LVFI_PARAM) return row.param == find.lParam;
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) return false;
    std::string text = TextOf(row, 0);
    if (find.flags & LVFI_PARTIAL) {
        size_t n = std::strlen(find.psz);
        if (text.size() < n) return false;
        text.resize(n);
    }
    return lstrcmpiA(text.c_str(), find.psz) == 0;
}

}  // namespace

// The search starts after `start` (-1: at the top) and with LVFI_WRAP goes
// on from the top up to `start`.
LRESULT FindRow(const ListState& s, int start, const LVFINDINFOA& find) {
    int count = Count(s);
    int first = start < 0 ? 0 : start + 1;
    int span = (find.flags & LVFI_WRAP) ? count : count - first;
    for (int k = 0; k < span; ++k) {
        int i = (first + k) % (count ? count : 1);
        if (Matches(s.rows[i], find)) return i;
    }
    return -1;
}

LRESULT NextRow(const ListState& s, int start, UINT flags) {
    UINT wanted = ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0) | ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0);
    for (int i = start < 0 ? 0 : start + 1; i < Count(s); ++i)
        if ((s.rows[i].state & wanted) == wanted) return i;
    return -1;
}

}  // namespace vyx::comctl32::listview
