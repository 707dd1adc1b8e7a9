// What the tree view tells its parent: WM_NOTIFY with an NMTREEVIEWA, sent.
#include "comctl32/treeview/state.h"

namespace vyx::comctl32::treeview {
namespace {

NMHDR Header(HWND tree, UINT code) {
    return NMHDR{tree, static_cast<UINT_PTR>(GetDlgCtrlID(tree)), code};
}

LRESULT Send(HWND tree, NMHDR& header) {
    return SendMessageA(GetParent(tree), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace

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
    n.hdr = Header(tree, code);
    n.action = action;
    n.itemOld = oldItem;
    n.itemNew = newItem;
    return Send(tree, n.hdr);
}

LRESULT NotifyCode(HWND tree, UINT code) {
    NMHDR header = Header(tree, code);
    return Send(tree, header);
}

LRESULT NotifyKey(HWND tree, WORD key) {
    NMTVKEYDOWN n{};
    n.hdr = Header(tree, TVN_KEYDOWN);
    n.wVKey = key;
    return Send(tree, n.hdr);
}

}  // namespace vyx::comctl32::treeview
