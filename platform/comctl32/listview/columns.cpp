// Columns of report mode: each names the sub-item it shows.
#include <algorithm>

#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

// Width a new column gets when the insert message's mask lacks LVCF_WIDTH.
constexpr int kDefaultWidth = 60;
constexpr int kCharWidth = 6, kMargin = 12;  // the dialog font's average character

// Copies only the fields whose LVCF_ bit is set in the mask. A null pszText under LVCF_TEXT leaves
// the old caption in place.
void SetColumn(Column& c, const LVCOLUMNA& in) {
    if ((in.mask & LVCF_TEXT) && in.pszText) c.text = in.pszText;
    if (in.mask & LVCF_FMT) c.format = in.fmt;
    if (in.mask & LVCF_WIDTH) c.width = in.cx;
    if (in.mask & LVCF_SUBITEM) c.subItem = in.iSubItem;
}

// Fills only the fields the caller asked for in out.mask. The caption is cut to cchTextMax - 1
// characters and always terminated by CopyText.
void GetColumn(const Column& c, LVCOLUMNA& out) {
    if (out.mask & LVCF_TEXT) CopyText(c.text, out.pszText, out.cchTextMax);
    if (out.mask & LVCF_FMT) out.fmt = c.format;
    if (out.mask & LVCF_WIDTH) out.cx = c.width;
    if (out.mask & LVCF_SUBITEM) out.iSubItem = c.subItem;
}

// LVSCW_AUTOSIZE: the widest text of the column; _USEHEADER: its header too.
int AutoWidth(const ListState& s, const Column& c, bool header) {
    // Counts characters rather than measuring pixels. For example, a widest text of 10 characters
    // gives 12 + 6 * 10 = 72. An empty list without the header gives just the 12-pixel margin.
    size_t widest = header ? c.text.size() : 0;
    for (const Row& r : s.rows) widest = std::max(widest, TextOf(r, c.subItem).size());
    return kMargin + kCharWidth * static_cast<int>(widest);
}

}  // namespace

LRESULT HandleColumnMessage(HWND, ListState& s, UINT message, WPARAM wParam, LPARAM lParam,
                            bool& handled) {
    // Set to false again in the default case, so that Handle offers the message to the next group
    // of handlers.
    handled = true;
    int count = static_cast<int>(s.columns.size());
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < count;
    switch (message) {
        case LVM_INSERTCOLUMNA: {
            // A null record or negative index fails with -1. An index past the end is clamped on
            // the next line, so the column is appended.
            if (!lParam || index < 0) return -1;
            index = std::min(index, count);
            Column c;
            c.width = kDefaultWidth;
            // The sub-item defaults to the insertion position unless LVCF_SUBITEM overrides it.
            // Existing columns keep their sub-item numbers, so inserting in the middle does not
            // change what they show.
            c.subItem = index;
            SetColumn(c, *reinterpret_cast<const LVCOLUMNA*>(lParam));
            s.columns.insert(s.columns.begin() + index, c);
            // Returns the clamped position: wParam 9 with 3 columns gives 3.
            return index;
        }
        case LVM_SETCOLUMNA:
            if (!valid || !lParam) return FALSE;
            SetColumn(s.columns[index], *reinterpret_cast<const LVCOLUMNA*>(lParam));
            return TRUE;
        case LVM_GETCOLUMNA:
            if (!valid || !lParam) return FALSE;
            GetColumn(s.columns[index], *reinterpret_cast<LVCOLUMNA*>(lParam));
            return TRUE;
        case LVM_DELETECOLUMN:
            if (!valid) return FALSE;
            // The rows' sub-item texts stay as they are. The remaining columns still show the
            // sub-items they name.
            s.columns.erase(s.columns.begin() + index);
            return TRUE;
        case LVM_GETCOLUMNWIDTH:
            // An out-of-range index reads as width 0.
            return valid ? s.columns[index].width : 0;
        case LVM_SETCOLUMNWIDTH: {
            if (!valid) return FALSE;
            // The low word is read as a signed short, so negative LVSCW_ codes survive.
            // LVSCW_AUTOSIZE_USEHEADER also counts the caption; any other negative value measures
            // the rows only.
            int cx = static_cast<short>(LOWORD(lParam));
            Column& c = s.columns[index];
            c.width = cx >= 0 ? cx : AutoWidth(s, c, cx == LVSCW_AUTOSIZE_USEHEADER);
            return TRUE;
        }
        default:
            handled = false;
            return 0;
    }
}

}  // namespace vyx::comctl32::listview
