// comctl32: property sheets. A sheet is a dialog window ("#32770") holding a
// tab control (12320), the buttons OK (1), Cancel (2), Apply (12321) and Help
// (9), and one child dialog per page, made when the page is first shown.
//
// A page handle is a machine-wide value that fits in 32 bits (never 0 or -1):
// it may be stored as a REG_DWORD and handed to a sheet of another process
// with PSM_SETCURSEL.
#pragma once

#include "dialogs.h"
#include "messages.h"
#include "types.h"
#include "windows.h"

typedef struct _PSP* HPROPSHEETPAGE;
struct _PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND window, UINT message, struct _PROPSHEETPAGEA* page);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND sheet, UINT message, LPARAM lParam);

// Records with pointers keep their fields and take this build's size: a page
// description is 96 bytes with the header title fields and 80 without them
// (PROPSHEETPAGEA_V1_SIZE); the sheet header is 72 bytes.
typedef struct _PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCSTR pszTemplate;
        LPCDLGTEMPLATEA pResource;
    };
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKA pfnCallback;
    UINT* pcRefParent;
    LPCSTR pszHeaderTitle;
    LPCSTR pszHeaderSubTitle;
} PROPSHEETPAGEA, *LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;
#define PROPSHEETPAGEA_V1_SIZE 80

#define PSP_DEFAULT 0x0000
#define PSP_DLGINDIRECT 0x0001
#define PSP_USEHICON 0x0002
#define PSP_USEICONID 0x0004
#define PSP_USETITLE 0x0008
#define PSP_HASHELP 0x0020
#define PSP_USEREFPARENT 0x0040
#define PSP_USECALLBACK 0x0080

// Page callback messages (window is null for both).
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

typedef struct _PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEA ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
} PROPSHEETHEADERA, *LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;

#define PSH_DEFAULT 0x0000
#define PSH_PROPTITLE 0x0001
#define PSH_USEHICON 0x0002
#define PSH_USEICONID 0x0004
#define PSH_PROPSHEETPAGE 0x0008
#define PSH_NOAPPLYNOW 0x0080
#define PSH_USECALLBACK 0x0100
#define PSH_HASHELP 0x0200
#define PSH_MODELESS 0x0400

// Sheet callback messages.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

typedef BOOL(CALLBACK* LPFNADDPROPSHEETPAGE)(HPROPSHEETPAGE page, LPARAM lParam);

VYXAPI HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
VYXAPI BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Modal: >= 1 when changes were applied (OK, or Apply before closing), 0
// when not, -1 on error. Modeless: the sheet window, or null.
VYXAPI INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header);

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)       // wParam index, or lParam a page handle
#define PSM_REMOVEPAGE (WM_USER + 102)      // wParam index, or lParam a page handle
#define PSM_ADDPAGE (WM_USER + 103)         // lParam a page handle
#define PSM_CHANGED (WM_USER + 104)         // wParam the page window
#define PSM_UNCHANGED (WM_USER + 109)       // wParam the page window
#define PSM_APPLY (WM_USER + 110)
#define PSM_PRESSBUTTON (WM_USER + 113)     // wParam PSBTN_*
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)  // null once a modeless sheet is done

#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Control identifiers of the sheet's own controls.
#define IDHELP 9
#define ID_APPLY_NOW 12321
#define ID_SHEET_TABS 12320

// Notifications to pages, as WM_NOTIFY with a PSHNOTIFY; a page answers in
// DWL_MSGRESULT.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)   // TRUE keeps the page
#define PSN_APPLY (PSN_FIRST - 2)        // PSNRET_*
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)  // TRUE keeps the sheet open

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE when the sheet closes (OK)
} PSHNOTIFY, *LPPSHNOTIFY;

inline BOOL PropSheet_SetCurSel(HWND sheet, HPROPSHEETPAGE page, int index) {
    return BOOL(SendMessageA(sheet, PSM_SETCURSEL, WPARAM(index), LPARAM(page)));
}
inline HWND PropSheet_GetTabControl(HWND sheet) {
    return HWND(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
}
inline HWND PropSheet_GetCurrentPageHwnd(HWND sheet) {
    return HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
inline void PropSheet_Changed(HWND sheet, HWND page) {
    SendMessageA(sheet, PSM_CHANGED, WPARAM(page), 0);
}
inline void PropSheet_UnChanged(HWND sheet, HWND page) {
    SendMessageA(sheet, PSM_UNCHANGED, WPARAM(page), 0);
}
inline BOOL PropSheet_Apply(HWND sheet) { return BOOL(SendMessageA(sheet, PSM_APPLY, 0, 0)); }
inline void PropSheet_PressButton(HWND sheet, int button) {
    PostMessageA(sheet, PSM_PRESSBUTTON, WPARAM(button), 0);
}
