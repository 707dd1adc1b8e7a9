// comctl32: the tree view ("SysTreeView32"): items with a text, two images
// and a parameter under a parent, expanded or collapsed, one of them the
// selection (the caret). Changes are told to the parent as WM_NOTIFY with an
// NMTREEVIEWA, sent before the message that caused them returns; deleting
// the selected item moves the selection and says so (action TVC_UNKNOWN).
#pragma once

#include "imagelist.h"
#include "messages.h"
#include "types.h"

#define WC_TREEVIEWA "SysTreeView32"

// _TREEITEM is only declared, so an HTREEITEM is an opaque handle. It is compared and passed back
// to the control, never dereferenced.
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020

// Negative constants cast to ULONG_PTR give four consecutive values near the top of the address
// space. On a 64-bit build TVI_ROOT is 0xFFFFFFFFFFFF0000 and TVI_SORT is 0xFFFFFFFFFFFF0003.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

// mask picks which fields are read or filled. Within state, only the bits set in stateMask take
// part.
typedef struct tagTVITEMA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
} TVITEMA, *LPTVITEMA;
typedef TVITEMA TV_ITEMA;

// The mask bits for TVITEMA.mask. TVIF_HANDLE says that hItem names the item.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

// Bits of TVITEMA.state. Each one counts only when it is also set in stateMask.
#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040

// hParent is TVI_ROOT for a top-level item. hInsertAfter is an existing sibling or one of
// TVI_FIRST, TVI_LAST and TVI_SORT.
typedef struct tagTVINSERTSTRUCTA {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEMA item;
} TVINSERTSTRUCTA, *LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCTA;

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// Codes for the wParam of TVM_GETNEXTITEM. The helpers below pass a null item with TVGN_ROOT and
// TVGN_CARET, since those two do not start from an item.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009

// The wParam of TVM_EXPAND. The same value comes back in NMTREEVIEWA.action for the expansion
// notifications.
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

typedef struct tagTVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
// TVHT_ONITEM is 0x2 | 0x4 = 0x6, so testing it with & matches a hit on either the icon or the
// label. The indent and the button are not part of it.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
// lParam: a RECT whose first bytes hold the item; wParam TRUE: the text only.
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)

// The arithmetic is unsigned and wraps, so TVN_FIRST is 4294966896 (2^32 - 400). The codes count
// down from it: TVN_SELCHANGEDA is 0U - 402U.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_KEYDOWN (TVN_FIRST - 12)

// itemOld and itemNew describe the item before and after the change. For a selection they are the
// item losing the caret and the item gaining it.
typedef struct tagNMTREEVIEWA {
    NMHDR hdr;
    UINT action;  // TVC_* for selections, TVE_* for expansions
    TVITEMA itemOld;
    TVITEMA itemNew;
    POINT ptDrag;
} NMTREEVIEWA, *LPNMTREEVIEWA;
typedef NMTREEVIEWA NM_TREEVIEWA;

#pragma pack(push, 1)
// Packing to one byte puts flags right after the two-byte wVKey, with no padding. Sender and
// receiver must both see this packed layout to agree on where flags lies.
typedef struct tagTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN;
#pragma pack(pop)

// The returned LRESULT is turned back into the new item's handle.
inline HTREEITEM TreeView_InsertItem(HWND w, const TVINSERTSTRUCTA* insert) {
    return HTREEITEM(SendMessageA(w, TVM_INSERTITEMA, 0, LPARAM(insert)));
}
inline BOOL TreeView_DeleteItem(HWND w, HTREEITEM item) {
    return BOOL(SendMessageA(w, TVM_DELETEITEM, 0, LPARAM(item)));
}
// This deletes TVI_ROOT, so it relies on TVM_DELETEITEM taking the root as every item.
inline BOOL TreeView_DeleteAllItems(HWND w) { return TreeView_DeleteItem(w, TVI_ROOT); }
inline BOOL TreeView_Expand(HWND w, HTREEITEM item, UINT code) {
    return BOOL(SendMessageA(w, TVM_EXPAND, WPARAM(code), LPARAM(item)));
}
inline UINT TreeView_GetCount(HWND w) { return UINT(SendMessageA(w, TVM_GETCOUNT, 0, 0)); }
inline HIMAGELIST TreeView_SetImageList(HWND w, HIMAGELIST list, int which) {
    return HIMAGELIST(SendMessageA(w, TVM_SETIMAGELIST, WPARAM(which), LPARAM(list)));
}
inline HTREEITEM TreeView_GetNextItem(HWND w, HTREEITEM item, UINT code) {
    return HTREEITEM(SendMessageA(w, TVM_GETNEXTITEM, WPARAM(code), LPARAM(item)));
}
inline HTREEITEM TreeView_GetSelection(HWND w) { return TreeView_GetNextItem(w, nullptr, TVGN_CARET); }
inline HTREEITEM TreeView_GetRoot(HWND w) { return TreeView_GetNextItem(w, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetChild(HWND w, HTREEITEM item) { return TreeView_GetNextItem(w, item, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND w, HTREEITEM item) {
    return TreeView_GetNextItem(w, item, TVGN_NEXT);
}
inline HTREEITEM TreeView_GetParent(HWND w, HTREEITEM item) { return TreeView_GetNextItem(w, item, TVGN_PARENT); }
// This always passes TVGN_CARET, so it moves the selection and not the drop highlight.
inline BOOL TreeView_SelectItem(HWND w, HTREEITEM item) {
    return BOOL(SendMessageA(w, TVM_SELECTITEM, TVGN_CARET, LPARAM(item)));
}
// The caller sets mask, and hItem with TVIF_HANDLE, before the call. The control fills in the
// fields that mask asks for.
inline BOOL TreeView_GetItem(HWND w, TVITEMA* item) { return BOOL(SendMessageA(w, TVM_GETITEMA, 0, LPARAM(item))); }
inline BOOL TreeView_SetItem(HWND w, const TVITEMA* item) {
    return BOOL(SendMessageA(w, TVM_SETITEMA, 0, LPARAM(item)));
}
inline BOOL TreeView_EnsureVisible(HWND w, HTREEITEM item) {
    return BOOL(SendMessageA(w, TVM_ENSUREVISIBLE, 0, LPARAM(item)));
}
