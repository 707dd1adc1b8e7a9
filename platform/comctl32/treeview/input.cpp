// A person's mouse and keys. A press on an item selects it (TVC_BYMOUSE), a
// press on its button expands or collapses it, the release tells the parent
// NM_CLICK, a double click NM_DBLCLK and then toggles the item unless the
// parent answered TRUE. Keys are told as TVN_KEYDOWN before they move the
// caret (TVC_BYKEYBOARD) or expand and collapse.
#include <algorithm>

#include "comctl32/treeview/state.h"
#include "win32.h"

namespace vyx::comctl32::treeview {
namespace {

POINT PointOf(LPARAM at) { return POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}; }

void Press(HWND tree, LPARAM lParam) {
    if (GetFocus() != tree) SetFocus(tree);
    TreeState* s = StateOf(tree);
    if (!s) return;
    UINT flags = 0;
    Node* n = HitTest(tree, *s, PointOf(lParam), flags);
    s->pressActive = true;
    s->pressed = n;
    if (n && flags == TVHT_ONITEMBUTTON) Expand(tree, n, TVE_TOGGLE);
    else if (n && (flags & TVHT_ONITEM)) Select(tree, n, TVC_BYMOUSE);
}

void Release(HWND tree) {
    TreeState* s = StateOf(tree);
    if (!s || !s->pressActive) return;
    s->pressActive = false;
    NotifyCode(tree, NM_CLICK);
}

void DoubleClick(HWND tree, LPARAM lParam) {
    TreeState* s = StateOf(tree);
    if (!s) return;
    UINT flags = 0;
    Node* n = HitTest(tree, *s, PointOf(lParam), flags);
    if (NotifyCode(tree, NM_DBLCLK) || !n || !(flags & TVHT_ONITEM)) return;
    if ((s = StateOf(tree)) && NodeOf(*s, Handle(n))) Expand(tree, n, TVE_TOGGLE);
}

Node* Step(const TreeState& s, Node* from, int step) {
    std::vector<Node*> visible = VisibleItems(s);
    if (visible.empty()) return nullptr;
    auto it = std::find(visible.begin(), visible.end(), from);
    if (it == visible.end()) return visible.front();
    long at = std::clamp<long>((it - visible.begin()) + step, 0, static_cast<long>(visible.size()) - 1);
    return visible[at];
}

void Key(HWND tree, WORD key) {
    NotifyKey(tree, key);
    TreeState* s = StateOf(tree);
    if (!s) return;
    Node* caret = s->caret;
    std::vector<Node*> visible = VisibleItems(*s);
    Node* target = nullptr;
    switch (key) {
        case VK_UP: target = Step(*s, caret, -1); break;
        case VK_DOWN: target = Step(*s, caret, 1); break;
        case VK_HOME: target = visible.empty() ? nullptr : visible.front(); break;
        case VK_END: target = visible.empty() ? nullptr : visible.back(); break;
        case VK_LEFT:
            if (caret && (caret->state & TVIS_EXPANDED)) Expand(tree, caret, TVE_COLLAPSE);
            else if (caret && caret->parent != &s->root) target = caret->parent;
            break;
        case VK_RIGHT:
            if (caret && !(caret->state & TVIS_EXPANDED)) Expand(tree, caret, TVE_EXPAND);
            else if (caret && !caret->kids.empty()) target = caret->kids.front();
            break;
        case VK_RETURN:
            NotifyCode(tree, NM_RETURN);
            break;
        default:
            break;
    }
    if (target) Select(tree, target, TVC_BYKEYBOARD);
}

}  // namespace

LRESULT HandleInput(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (message) {
        case WM_LBUTTONDOWN: Press(tree, lParam); return 0;
        case WM_LBUTTONUP: Release(tree); return 0;
        case WM_LBUTTONDBLCLK: DoubleClick(tree, lParam); return 0;
        case WM_KEYDOWN: Key(tree, static_cast<WORD>(wParam)); return 0;
        case WM_SETFOCUS: NotifyCode(tree, NM_SETFOCUS); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;  // the arrows move among the items
        case WM_KILLFOCUS: NotifyCode(tree, NM_KILLFOCUS); return 0;
        default: handled = false; return 0;
    }
}

}  // namespace vyx::comctl32::treeview
