// What the list view tells its parent: WM_NOTIFY, sent, with the platform's
// records. The answer is the parent's (TRUE refuses a change it may refuse).
#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {
namespace {

NMHDR Header(HWND list, UINT code) {
    return NMHDR{list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), code};
}

LRESULT Send(HWND list, NMHDR& header) {
    return SendMessageA(GetParent(list), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace

LRESULT NotifyRow(HWND list, UINT code, int row, int subItem, UINT newState, UINT oldState,
                  UINT changed, LPARAM param) {
    NMLISTVIEW n{};
    n.hdr = Header(list, code);
    n.iItem = row;
    n.iSubItem = subItem;
    n.uNewState = newState;
    n.uOldState = oldState;
    n.uChanged = changed;
    n.lParam = param;
    return Send(list, n.hdr);
}

LRESULT NotifyCode(HWND list, UINT code) {
    NMHDR header = Header(list, code);
    return Send(list, header);
}

LRESULT NotifyActivate(HWND list, UINT code, int row, POINT at) {
    NMITEMACTIVATE n{};
    n.hdr = Header(list, code);
    n.iItem = row;
    n.ptAction = at;
    return Send(list, n.hdr);
}

LRESULT NotifyKey(HWND list, WORD key) {
    NMLVKEYDOWN n{};
    n.hdr = Header(list, LVN_KEYDOWN);
    n.wVKey = key;
    return Send(list, n.hdr);
}

}  // namespace vyx::comctl32::listview
