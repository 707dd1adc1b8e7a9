// What the tree view tells its parent: WM_NOTIFY with an NMTREEVIEWA, sent.
#include "comctl32/notify_parent.h"
#include "comctl32/treeview/state.h"

namespace vyx::comctl32::treeview {

// The item as notifications carry it: handle, state and parameter.
TVITEMA Describe(const Node* n) {
    TVITEMA item{};
    if (!n) return item;
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = Handle(const_cast<Node*>(n));
    item.state = n->state;
    item.stateMask = 0xFFFF;
    item.lParam = n->param;
    return item;
}

LRESULT Notify(HWND tree, UINT code, UINT action, const TVITEMA& oldItem, const TVITEMA& newItem) {
    NMTREEVIEWA n{};
    n.hdr = NotifyHeader(tree, code);
    n.action = action;
    n.itemOld = oldItem;
    n.itemNew = newItem;
    return SendNotify(tree, n.hdr);
}

LRESULT NotifyCode(HWND tree, UINT code) {
    return SendNotifyCode(tree, code);
}

LRESULT NotifyKey(HWND tree, WORD key) {
    NMTVKEYDOWN n{};
    n.hdr = NotifyHeader(tree, TVN_KEYDOWN);
    n.wVKey = key;
    return SendNotify(tree, n.hdr);
}

}  // namespace vyx::comctl32::treeview
