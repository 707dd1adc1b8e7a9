// What the list view tells its parent: WM_NOTIFY, sent, with the platform's
// records. The answer is the parent's (TRUE refuses a change it may refuse).
#include "comctl32/notify_parent.h"
#include "comctl32/listview/state.h"

namespace vyx::comctl32::listview {

LRESULT NotifyRow(HWND list, UINT code, int row, int subItem, UINT newState, UINT oldState,
                  UINT changed, LPARAM param) {
    NMLISTVIEW n{};
    n.hdr = NotifyHeader(list, code);
    n.iItem = row;
    n.iSubItem = subItem;
    n.uNewState = newState;
    n.uOldState = oldState;
    n.uChanged = changed;
    n.lParam = param;
    return SendNotify(list, n.hdr);
}

LRESULT NotifyCode(HWND list, UINT code) {
    return SendNotifyCode(list, code);
}

LRESULT NotifyActivate(HWND list, UINT code, int row, POINT at) {
    NMITEMACTIVATE n{};
    n.hdr = NotifyHeader(list, code);
    n.iItem = row;
    n.ptAction = at;
    return SendNotify(list, n.hdr);
}

LRESULT NotifyKey(HWND list, WORD key) {
    NMLVKEYDOWN n{};
    n.hdr = NotifyHeader(list, LVN_KEYDOWN);
    n.wVKey = key;
    return SendNotify(list, n.hdr);
}

}  // namespace vyx::comctl32::listview
