// WM_NOTIFY from a control to its parent: sent, never posted, so the
// parent's answer (TRUE refuses what may be refused) comes back at once.
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

inline NMHDR NotifyHeader(HWND control, UINT code) {
    return NMHDR{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
}

// `header` begins the notification's record.
inline LRESULT SendNotify(HWND control, NMHDR& header) {
    return SendMessageA(GetParent(control), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

inline LRESULT SendNotifyCode(HWND control, UINT code) {
    NMHDR header = NotifyHeader(control, code);
    return SendNotify(control, header);
}

}  // namespace vyx::comctl32
