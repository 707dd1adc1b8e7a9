// comctl32: the tab control ("SysTabControl32"). Tabs lie in one row along
// the top; a click on a tab selects it and tells the parent TCN_SELCHANGING
// (TRUE keeps the old tab) and then TCN_SELCHANGE, as WM_NOTIFY. TCM_SETCURSEL
// selects without telling anyone.
#pragma once

#include "messages.h"
#include "types.h"

#define WC_TABCONTROLA "SysTabControl32"

typedef struct tagTCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
} TCITEMA, *LPTCITEMA;

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)

#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

inline int TabCtrl_GetItemCount(HWND tab) { return int(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); }
inline int TabCtrl_GetCurSel(HWND tab) { return int(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }
inline int TabCtrl_SetCurSel(HWND tab, int index) {
    return int(SendMessageA(tab, TCM_SETCURSEL, WPARAM(index), 0));
}
inline int TabCtrl_InsertItem(HWND tab, int index, const TCITEMA* item) {
    return int(SendMessageA(tab, TCM_INSERTITEMA, WPARAM(index), LPARAM(item)));
}
