// comctl32: the list view ("SysListView32"), built for report mode: columns,
// rows with sub-item texts, an image and a parameter, selection and focus.
// Every change a person or a program makes is told to the parent as
// WM_NOTIFY, sent (never posted) before the message that caused it returns.
#pragma once

#include "imagelist.h"
#include "messages.h"
#include "types.h"

// The window class name to pass when creating the control; the "A" marks the narrow-character form
// that the rest of this header uses.
#define WC_LISTVIEWA "SysListView32"


// Styles.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The two low bits pick the view, so a test for report mode is (style & LVS_TYPEMASK) ==
// LVS_REPORT; LVS_REPORT alone can't be tested bit by bit, because LVS_LIST (3) also has bit 0
// set.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended styles form a word of their own, set through ListView_SetExtendedListViewStyle and not
// through the window style, so their values may repeat the LVS_ bits without clashing.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040

// Image lists of a list view: destroyed with it unless LVS_SHAREIMAGELISTS.
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// mask holds the LVIF_* bits that say which fields are read (set, insert) or filled (get);
// iSubItem 0 is the row itself, and higher values are its column texts.
typedef struct tagLVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
} LVITEMA, *LPLVITEMA;
typedef LVITEMA LV_ITEMA;

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010

// The low bits are flags; LVIS_OVERLAYMASK (bits 8 to 11) and LVIS_STATEIMAGEMASK (bits 12 to 15)
// hold image indexes rather than flags.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000

// mask holds the LVCF_* bits of the fields in use; cx is a width in pixels, and iSubItem ties the
// column to the sub-item texts it shows.
typedef struct tagLVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
} LVCOLUMNA, *LPLVCOLUMNA;
typedef LVCOLUMNA LV_COLUMNA;

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002

// Negative widths for ListView_SetColumnWidth; MAKELPARAM keeps only the low 16 bits of cx, so -1
// travels as 0xFFFF in the low word.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// flags picks the key: psz is read with LVFI_STRING or LVFI_PARTIAL, and lParam with LVFI_PARAM.
typedef struct tagLVFINDINFOA {
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
} LVFINDINFOA, *LPFINDINFOA;

// Text comparisons ignore case; LVFI_STRING matches the whole text,
// LVFI_PARTIAL its beginning; LVFI_WRAP goes on from the top.
#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

// These codes reach the control through rect->left; ListView_GetItemRect writes them there.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

// pt is the point to test, given in the list view's client coordinates; flags, iItem and iSubItem
// carry the answer, with LVHT_* bits in flags.
typedef struct tagLVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
} LVHITTESTINFO, *LPLVHITTESTINFO;

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL)
#define LVHT_BELOW 0x0010

// Called with the lParam values of two rows and the sortParam given to ListView_SortItems; a
// negative, zero or positive result orders first before, with or after second.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM first, LPARAM second, LPARAM sortParam);

#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)

// Notifications (WM_NOTIFY). The item ones carry an NMLISTVIEW.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_KEYDOWN (LVN_FIRST - 55)

typedef struct tagNMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;  // LVIF_* of what changed
    POINT ptAction;
    LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

// NM_CLICK and NM_DBLCLK of a list view: the row under the mouse (-1: none).
typedef struct tagNMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
} NMITEMACTIVATE, *LPNMITEMACTIVATE;

// The key records are byte-packed on the platform.
#pragma pack(push, 1)
typedef struct tagLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
} NMLVKEYDOWN, *LPNMLVKEYDOWN;
#pragma pack(pop)

// Each wrapper below sends one message at once and narrows the LRESULT to the type that message
// returns.
inline int ListView_GetItemCount(HWND w) { return int(SendMessageA(w, LVM_GETITEMCOUNT, 0, 0)); }
inline int ListView_InsertItem(HWND w, const LVITEMA* item) {
    return int(SendMessageA(w, LVM_INSERTITEMA, 0, LPARAM(item)));
}
inline BOOL ListView_SetItem(HWND w, const LVITEMA* item) {
    return BOOL(SendMessageA(w, LVM_SETITEMA, 0, LPARAM(item)));
}
inline BOOL ListView_GetItem(HWND w, LVITEMA* item) {
    return BOOL(SendMessageA(w, LVM_GETITEMA, 0, LPARAM(item)));
}
inline BOOL ListView_DeleteItem(HWND w, int i) { return BOOL(SendMessageA(w, LVM_DELETEITEM, WPARAM(i), 0)); }
inline BOOL ListView_DeleteAllItems(HWND w) { return BOOL(SendMessageA(w, LVM_DELETEALLITEMS, 0, 0)); }
inline int ListView_GetNextItem(HWND w, int start, UINT flags) {
    return int(SendMessageA(w, LVM_GETNEXTITEM, WPARAM(start), LPARAM(flags)));
}
inline int ListView_FindItem(HWND w, int start, const LVFINDINFOA* find) {
    return int(SendMessageA(w, LVM_FINDITEMA, WPARAM(start), LPARAM(find)));
}
inline BOOL ListView_EnsureVisible(HWND w, int i, BOOL partial) {
    return BOOL(SendMessageA(w, LVM_ENSUREVISIBLE, WPARAM(i), LPARAM(partial)));
}
inline int ListView_InsertColumn(HWND w, int i, const LVCOLUMNA* column) {
    return int(SendMessageA(w, LVM_INSERTCOLUMNA, WPARAM(i), LPARAM(column)));
}
inline BOOL ListView_SetColumnWidth(HWND w, int i, int cx) {
    return BOOL(SendMessageA(w, LVM_SETCOLUMNWIDTH, WPARAM(i), MAKELPARAM(cx, 0)));
}
inline HIMAGELIST ListView_SetImageList(HWND w, HIMAGELIST list, int which) {
    return HIMAGELIST(SendMessageA(w, LVM_SETIMAGELIST, WPARAM(which), LPARAM(list)));
}
// Only state and stateMask are filled and the row goes in wParam, so only the bits in mask change:
// state 0 with mask LVIS_SELECTED clears the selection and leaves the focus alone.
inline void ListView_SetItemState(HWND w, int i, UINT state, UINT mask) {
    LVITEMA item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageA(w, LVM_SETITEMSTATE, WPARAM(i), LPARAM(&item));
}
inline UINT ListView_GetItemState(HWND w, int i, UINT mask) {
    return UINT(SendMessageA(w, LVM_GETITEMSTATE, WPARAM(i), LPARAM(mask)));
}
// Only iSubItem and pszText are set, and the row index goes in wParam; sub 0 names the row's own
// label.
inline void ListView_SetItemText(HWND w, int i, int sub, LPSTR text) {
    LVITEMA item{};
    item.iSubItem = sub;
    item.pszText = text;
    SendMessageA(w, LVM_SETITEMTEXTA, WPARAM(i), LPARAM(&item));
}
// max is stored in cchTextMax, so the control knows how large the caller's text buffer is; the row
// index goes in wParam.
inline void ListView_GetItemText(HWND w, int i, int sub, LPSTR text, int max) {
    LVITEMA item{};
    item.iSubItem = sub;
    item.pszText = text;
    item.cchTextMax = max;
    SendMessageA(w, LVM_GETITEMTEXTA, WPARAM(i), LPARAM(&item));
}
// The message takes the arguments in the reverse order of this wrapper: param goes in wParam and
// the comparison function in lParam.
inline BOOL ListView_SortItems(HWND w, PFNLVCOMPARE compare, LPARAM param) {
    return BOOL(SendMessageA(w, LVM_SORTITEMS, WPARAM(param), LPARAM(compare)));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND w, DWORD style) {
    return DWORD(SendMessageA(w, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(style)));
}
// The LVIR_* code has no message parameter of its own, so it rides in rect->left of the caller's
// rectangle; a null rect is sent with no code written.
inline BOOL ListView_GetItemRect(HWND w, int i, RECT* rect, int code) {
    if (rect) rect->left = code;
    return BOOL(SendMessageA(w, LVM_GETITEMRECT, WPARAM(i), LPARAM(rect)));
}
