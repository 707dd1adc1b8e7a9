/*
 * Selects an entry of a list box, combo box, list view or tree view by its text, the way a person
 * would. ChooseEntry reads the control's class name and hands the work to one chooser per class.
 * Each chooser finds the entry with the control's own search message, brings it into view and
 * clicks the centre of its rectangle through ClickAt. The combo box is the exception: its
 * selection is stepped with arrow keys. Every chooser returns false when the entry is missing, and
 * ChooseEntry turns that, or an unknown class, into the error text.
 */
#include "ui_controls.h"

#include <cstring>

namespace vyx::user32::ui {
namespace {

// A class name longer than the 63 characters the buffer holds is cut. A failed call leaves the
// empty string, which matches none of ChooseEntry's classes.
std::string ClassOf(HWND control) {
    char cls[64] = "";
    GetClassNameA(control, cls, sizeof cls);
    return cls;
}

// The rectangle is in the control's client coordinates and the click lands at its centre: r = {10,
// 20, 110, 40} gives (60, 30). Down and up are both sent, so the control has handled the click
// before this returns.
void ClickAt(HWND control, const RECT& r) {
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(control, WM_LBUTTONUP, 0, at);
}

bool ChooseListBoxEntry(HWND box, const std::string& text) {
    // A start index of -1 searches the whole list from its first entry.
    LRESULT index = SendMessageA(box, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    RECT r{};
    if (index < 0) return false;
    // Scrolling the entry to the top first puts its item rectangle inside the client area, where
    // the click can reach it.
    SendMessageA(box, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ClickAt(box, r);
    return true;
}

bool ChooseComboEntry(HWND combo, const std::string& text) {
    LRESULT target = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (target < 0) return false;
    // Each arrow key moves the selection by one entry, as it would for a person, so the parent is
    // told of every change. With no selection, CB_GETCURSEL gives a negative index and the loop
    // presses down.
    for (LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0); at != target;) {
        SendMessageA(combo, WM_KEYDOWN, at < target ? VK_DOWN : VK_UP, 1);
        LRESULT now = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        // Without this check, the loop would never end once the selection stops short of the
        // target.
        if (now == at) break;  // the control would not move
        at = now;
    }
    return true;
}

bool ChooseListViewRow(HWND list, const std::string& text) {
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    // A start of -1 searches from the first row.
    int row = ListView_FindItem(list, -1, &find);
    RECT r{};
    if (row < 0) return false;
    ListView_EnsureVisible(list, row, FALSE);
    // LVIR_LABEL gives the rectangle of the row's label, so the click falls on its text.
    ListView_GetItemRect(list, row, &r, LVIR_LABEL);
    ClickAt(list, r);
    return true;
}

std::string TreeText(HWND tree, HTREEITEM item) {
    char text[260] = "";
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = text;
    // Longer text is cut to the buffer. The buffer starts empty, so a failed call yields an empty
    // string.
    it.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &it);
    return text;
}

// The item at `path` ("a\b"), level by level, ignoring case.
HTREEITEM FindTreeItem(HWND tree, const std::string& path) {
    HTREEITEM item = TreeView_GetRoot(tree), found = nullptr;
    size_t start = 0;
    // Trace for "a\b": part "a" is sought among the root and its siblings. On a match, the search
    // moves to that item's children with start 2, where end is npos and part is "b", and the
    // matching child is returned. A missing part, or a level with no children, ends in null.
    while (start <= path.size() && item) {
        size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // lstrcmpiA ignores case, so "ROOT" matches "Root".
        while (item && lstrcmpiA(TreeText(tree, item).c_str(), part.c_str()) != 0)
            item = TreeView_GetNextSibling(tree, item);
        if (!item || end == std::string::npos) return item;
        found = item;
        item = TreeView_GetChild(tree, found);
        start = end + 1;
    }
    return nullptr;
}

bool ChooseTreeItem(HWND tree, const std::string& text) {
    HTREEITEM item = FindTreeItem(tree, text);
    if (!item) return false;
    TreeView_EnsureVisible(tree, item);
    RECT r{};
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the rectangle it fills, so the
    // handle is copied there before the message is sent.
    std::memcpy(&r, &item, sizeof item);
    // wParam TRUE asks for the rectangle of the text only. A zero result, when the item cannot be
    // shown, means no click is made.
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return false;
    ClickAt(tree, r);
    return true;
}

}  // namespace

bool ChooseEntry(HWND control, const std::string& text, std::string& error) {
    std::string cls = ClassOf(control);
    bool chosen = false;
    // List and combo boxes are matched without case; list and tree views are matched exactly
    // against their common-control class names.
    if (lstrcmpiA(cls.c_str(), "ListBox") == 0) chosen = ChooseListBoxEntry(control, text);
    else if (lstrcmpiA(cls.c_str(), "ComboBox") == 0) chosen = ChooseComboEntry(control, text);
    else if (cls == WC_LISTVIEWA) chosen = ChooseListViewRow(control, text);
    else if (cls == WC_TREEVIEWA) chosen = ChooseTreeItem(control, text);
    else {
        error = "a " + cls + " has no entries to select";
        return false;
    }
    // Reached only for a known class whose chooser failed, because the entry was not found or its
    // rectangle could not be had.
    if (!chosen) error = "no entry \"" + text + "\" in the " + cls;
    return chosen;
}

}  // namespace vyx::user32::ui
