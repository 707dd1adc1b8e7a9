// The tree and list views' thin calls on their controls.
#include "framework/view.h"

namespace {

// Both ItemText methods read into a buffer of this size, so a longer item text comes back cut to
// 259 characters.
constexpr int kTextMax = 260;

}  // namespace

// The const is cast away only to fit the struct's field. `data` becomes the item's lParam, which
// ItemData reads back.
HTREEITEM CTreeViewWindow::InsertItem(LPCSTR text, HTREEITEM parent, LPARAM data,
                                      HTREEITEM after) const {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.lParam = data;
    return TreeView_InsertItem(Handle(), &insert);
}

LPARAM CTreeViewWindow::ItemData(HTREEITEM item) const {
    TVITEMA query{};
    query.mask = TVIF_PARAM | TVIF_HANDLE;
    query.hItem = item;
    // Gives -1 both for a null item and for a lookup the control refuses.
    return item && TreeView_GetItem(Handle(), &query) ? query.lParam : -1;
}

std::string CTreeViewWindow::ItemText(HTREEITEM item) const {
    char text[kTextMax] = "";
    TVITEMA query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = kTextMax;
    // An empty string for a null item or a refused lookup.
    return item && TreeView_GetItem(Handle(), &query) ? text : "";
}

// The column's subitem number is set to its insert position.
int CListViewWindow::InsertColumn(int index, LPCSTR heading, int width) const {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<LPSTR>(heading);
    column.cx = width;
    column.iSubItem = index;
    return ListView_InsertColumn(Handle(), index, &column);
}

int CListViewWindow::InsertItem(int index, LPCSTR text, LPARAM data) const {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.lParam = data;
    return ListView_InsertItem(Handle(), &item);
}

// Text for `subItem` 0 is the item's own label; higher numbers fill the columns inserted with that
// subitem number.
void CListViewWindow::SetItemText(int item, int subItem, LPCSTR text) const {
    ListView_SetItemText(Handle(), item, subItem, const_cast<LPSTR>(text));
}

std::string CListViewWindow::ItemText(int item, int subItem) const {
    char text[kTextMax] = "";
    ListView_GetItemText(Handle(), item, subItem, text, kTextMax);
    return text;
}
