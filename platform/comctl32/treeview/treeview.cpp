// The tree view's window procedure: the state's life and the message table;
// items, selection, layout and input have files of their own. The tree view
// never destroys the image lists it is given.
#include "comctl32/treeview/treeview.h"

#include <algorithm>
#include <cstring>

#include "comctl32/control_proc.h"
#include "comctl32/treeview/state.h"
#include "win32.h"

namespace vyx::comctl32 {
namespace treeview {

// Reads the state pointer kept at offset 0 of the window's extra bytes, and gives null for a
// handle that is no longer a window, so callers can test the result instead of reading a dead
// window.
TreeState* StateOf(HWND tree) {
    return IsWindow(tree) ? reinterpret_cast<TreeState*>(GetWindowLongA(tree, 0)) : nullptr;
}

namespace {

// The caller passes the item handle in the first bytes of the same RECT that receives the answer;
// wParam chooses the text-only rectangle. A null rectangle or a handle the tree does not know
// gives FALSE.
LRESULT GetItemRect(HWND tree, const TreeState& s, BOOL textOnly, RECT* rect) {
    if (!rect) return FALSE;
    HTREEITEM item = nullptr;
    std::memcpy(&item, rect, sizeof item);  // the item comes in the rectangle's first bytes
    Node* n = NodeOf(s, item);
    return n && ItemRect(tree, s, n, textOnly, *rect);
}

// HitTest writes the hit flags into the caller's record, and the found item goes both into hItem
// and into the result, which is null when no item is under the point.
LRESULT HitTestMessage(HWND tree, const TreeState& s, TVHITTESTINFO* info) {
    if (!info) return 0;
    info->hItem = Handle(HitTest(tree, s, info->pt, info->flags));
    return reinterpret_cast<LRESULT>(info->hItem);
}

// Only indices up to TVSIL_STATE are kept; any other index changes nothing and returns 0. The
// previous list goes back to the caller.
LRESULT SetImageList(TreeState& s, WPARAM which, LPARAM images) {
    if (which > TVSIL_STATE) return 0;
    HIMAGELIST old = s.images[which];
    s.images[which] = reinterpret_cast<HIMAGELIST>(images);
    return reinterpret_cast<LRESULT>(old);
}

// Input messages go to HandleInput first and only reach the table when it leaves them unhandled;
// lParam is read as an item handle for the messages that take one.
LRESULT Dispatch(HWND tree, TreeState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = HandleInput(tree, message, wParam, lParam, handled);
    if (handled) return result;
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
        case TVM_INSERTITEMA:
            return lParam ? InsertItem(s, *reinterpret_cast<const TVINSERTSTRUCTA*>(lParam)) : 0;
        case TVM_DELETEITEM: return DeleteItem(tree, item);
        case TVM_EXPAND: return Expand(tree, NodeOf(s, item), static_cast<UINT>(wParam));
        case TVM_GETITEMRECT: return GetItemRect(tree, s, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
        case TVM_GETCOUNT: return static_cast<LRESULT>(s.live.size());
        case TVM_GETINDENT: return s.indent;
        // A negative width is clamped, so wParam read as -5 stores 0.
        case TVM_SETINDENT: s.indent = std::max(0, static_cast<int>(wParam)); return 0;
        case TVM_GETIMAGELIST: return wParam <= TVSIL_STATE ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
        case TVM_SETIMAGELIST: return SetImageList(s, wParam, lParam);
        case TVM_GETNEXTITEM: return NextItem(tree, s, static_cast<UINT>(wParam), item);
        case TVM_SELECTITEM:
            // Only caret selection is supported. A null item passes through to Select, but a
            // non-null handle the tree does not know fails without touching the selection.
            if (wParam != TVGN_CARET) return FALSE;
            if (item && !NodeOf(s, item)) return FALSE;
            return Select(tree, NodeOf(s, item), TVC_UNKNOWN);
        case TVM_GETITEMA: return lParam ? GetItem(s, *reinterpret_cast<TVITEMA*>(lParam)) : FALSE;
        case TVM_SETITEMA: return lParam ? SetItem(s, *reinterpret_cast<const TVITEMA*>(lParam)) : FALSE;
        case TVM_GETVISIBLECOUNT: return VisibleCount(tree);
        case TVM_HITTEST: return HitTestMessage(tree, s, reinterpret_cast<TVHITTESTINFO*>(lParam));
        case TVM_ENSUREVISIBLE: return EnsureVisible(tree, NodeOf(s, item));
        case WM_SETFONT: s.font = reinterpret_cast<HFONT>(wParam); return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
        case WM_PAINT: PaintTree(tree, s); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
        case WM_DESTROY:
            // Going away, the tree tells each item's deletion but moves no selection.
            if (s.caret) s.caret->state &= ~UINT(TVIS_SELECTED);
            s.caret = nullptr;
            // Deleting from TVI_ROOT removes every item, after the caret has been cleared.
            DeleteItem(tree, TVI_ROOT);
            return 0;
        default: return DefWindowProcA(tree, message, wParam, lParam);
    }
}

}  // namespace
}  // namespace treeview

// RunControl is given the state type, the dispatcher above, and ChangesPicture, which lists the
// messages after which the picture is drawn again.
LRESULT CALLBACK TreeViewProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<treeview::TreeState>(tree, message, wParam, lParam, treeview::Dispatch,
                                           treeview::ChangesPicture);
}

}  // namespace vyx::comctl32
