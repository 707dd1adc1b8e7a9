// The caret and expansion. Selecting asks the parent (TVN_SELCHANGING, TRUE
// refuses), moves the caret and tells it (TVN_SELCHANGED), then expands the
// new item's ancestors so that it can be seen. Expanding and collapsing ask
// and tell likewise (TVN_ITEMEXPANDING/ITEMEXPANDED); collapsing an ancestor
// of the caret selects the collapsed item.
#include "comctl32/treeview/state.h"

namespace vyx::comctl32::treeview {
namespace {

bool HasChildren(const Node* n) { return !n->kids.empty() || n->childrenFlag > 0; }

}  // namespace

bool Select(HWND tree, Node* n, UINT action) {
    TreeState* s = StateOf(tree);
    if (!s || (n && !NodeOf(*s, Handle(n)))) return false;
    if (s->caret == n) return true;
    TVITEMA oldItem = Describe(s->caret), newItem = Describe(n);
    if (Notify(tree, TVN_SELCHANGINGA, action, oldItem, newItem)) return false;
    if (!(s = StateOf(tree)) || (n && !NodeOf(*s, Handle(n)))) return false;
    if (s->caret) s->caret->state &= ~UINT(TVIS_SELECTED);
    s->caret = n;
    if (n) n->state |= TVIS_SELECTED;
    Notify(tree, TVN_SELCHANGEDA, action, oldItem, Describe(n));
    if (n) EnsureVisible(tree, n);
    return true;
}

bool Expand(HWND tree, Node* n, UINT code) {
    TreeState* s = StateOf(tree);
    if (!s || !n || !NodeOf(*s, Handle(n)) || !HasChildren(n)) return false;
    bool expanded = n->state & TVIS_EXPANDED;
    UINT action = (code & TVE_TOGGLE) == TVE_TOGGLE ? (expanded ? TVE_COLLAPSE : TVE_EXPAND) : code & TVE_TOGGLE;
    if (!action || (action == TVE_EXPAND) == expanded) return false;
    TVITEMA item = Describe(n);
    if (Notify(tree, TVN_ITEMEXPANDINGA, action, TVITEMA{}, item)) return false;
    if (!(s = StateOf(tree)) || !NodeOf(*s, Handle(n))) return false;
    if (action == TVE_EXPAND) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else n->state &= ~UINT(TVIS_EXPANDED);
    Notify(tree, TVN_ITEMEXPANDEDA, action, TVITEMA{}, Describe(n));
    if (!(s = StateOf(tree)) || !NodeOf(*s, Handle(n))) return true;
    if (action == TVE_COLLAPSE && s->caret && s->caret != n && IsAncestor(n, s->caret))
        Select(tree, n, TVC_UNKNOWN);
    return true;
}

bool EnsureVisible(HWND tree, Node* n) {
    TreeState* s = StateOf(tree);
    if (!s || !NodeOf(*s, Handle(n))) return false;
    std::vector<Node*> ancestors;
    for (Node* p = n->parent; p && p->parent; p = p->parent) ancestors.insert(ancestors.begin(), p);
    for (Node* p : ancestors)
        if (!(p->state & TVIS_EXPANDED)) Expand(tree, p, TVE_EXPAND);
    if ((s = StateOf(tree)) && NodeOf(*s, Handle(n))) ScrollInto(tree, *s, n);
    return true;
}

}  // namespace vyx::comctl32::treeview
