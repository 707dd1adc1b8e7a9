// Items: insert under a parent (first, last, sorted or after a sibling),
// read, change, walk, and delete with their notifications. Deleting the
// selected item (or an ancestor of it) first moves the selection to the next
// sibling, else the previous one, else the parent, and says so with
// TVN_SELCHANGING/TVN_SELCHANGED (TVC_UNKNOWN); deleting everything leaves
// no selection. TVN_DELETEITEM follows for every item, children first.
#include <algorithm>

#include "comctl32/treeview/state.h"

namespace vyx::comctl32::treeview {
namespace {

// Returns the index in the parent's children where the new item goes. With TVI_SORT it is the
// first child whose text sorts after the new text, ignoring case, so equal texts go after the ones
// already there: inserting "b" among "a", "B", "c" gives index 2, after "B".
size_t InsertPosition(const TreeState& s, const Node& parent, HTREEITEM after, const std::string& text) {
    if (after == TVI_FIRST) return 0;
    if (after == TVI_SORT) {
        for (size_t i = 0; i < parent.kids.size(); ++i)
            if (lstrcmpiA(text.c_str(), parent.kids[i]->text.c_str()) < 0) return i;
        return parent.kids.size();
    }
    Node* sibling = NodeOf(s, after);
    auto it = std::find(parent.kids.begin(), parent.kids.end(), sibling);
    // A stale handle, or a live item under another parent, is not found among these children, so
    // it appends like TVI_LAST.
    if (sibling && it != parent.kids.end()) return static_cast<size_t>(it - parent.kids.begin()) + 1;
    return parent.kids.size();  // TVI_LAST, and a sibling that is none
}

// Copies only the fields that the mask names. A null text pointer leaves the text as it was.
void Fill(Node& n, const TVITEMA& item) {
    if ((item.mask & TVIF_TEXT) && item.pszText) n.text = item.pszText;
    if (item.mask & TVIF_IMAGE) n.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) n.selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) n.param = item.lParam;
    if (item.mask & TVIF_CHILDREN) n.childrenFlag = item.cChildren;
    // The selection changes only through TVM_SELECTITEM.
    if (item.mask & TVIF_STATE) {
        // State bits outside stateMask are kept. A stateMask of TVIS_EXPANDED | TVIS_SELECTED with
        // state 0 clears the expanded bit but leaves the selected bit alone.
        UINT mask = item.stateMask & ~UINT(TVIS_SELECTED);
        n.state = (n.state & ~mask) | (item.state & mask);
    }
}

// Where the selection goes when `gone` is deleted.
Node* Heir(const Node* gone) {
    // Expects an item with a real parent. It tries the next sibling first, then the previous one,
    // then the parent. The hidden root has no parent, so a top-level item with no siblings has no
    // heir.
    const Node* parent = gone->parent;
    auto it = std::find(parent->kids.begin(), parent->kids.end(), gone);
    if (it + 1 != parent->kids.end()) return *(it + 1);
    if (it != parent->kids.begin()) return *(it - 1);
    return parent->parent ? const_cast<Node*>(parent) : nullptr;
}

// Post-order: children before the node itself. This is the order in which TVN_DELETEITEM goes out
// and nodes are freed.
void Collect(Node* n, std::vector<Node*>& out) {
    for (Node* k : n->kids) Collect(k, out);
    out.push_back(n);
}

}  // namespace

TreeState::~TreeState() {
    // The root is a member, not in `live`, so it is not deleted here.
    for (Node* n : live) delete n;
}

// The handle is only compared against the live set, never dereferenced, before it is accepted.
Node* NodeOf(const TreeState& s, HTREEITEM item) {
    auto* n = reinterpret_cast<Node*>(item);
    return s.live.count(n) ? n : nullptr;
}

// A node counts as its own ancestor, so deleting the caret item itself moves the selection.
bool IsAncestor(const Node* ancestor, const Node* n) {
    for (; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

LRESULT InsertItem(TreeState& s, const TVINSERTSTRUCTA& insert) {
    // A null hParent or TVI_ROOT inserts at the top level. A stale parent fails with 0.
    Node* parent = insert.hParent == TVI_ROOT || !insert.hParent ? &s.root : NodeOf(s, insert.hParent);
    if (!parent) return 0;
    auto n = std::make_unique<Node>();
    Fill(*n, insert.item);
    n->state &= ~UINT(TVIS_SELECTED);
    n->parent = parent;
    // Uses the text that Fill has just set, so a sorted insert places the item by its new text.
    size_t at = InsertPosition(s, *parent, insert.hInsertAfter, n->text);
    Node* raw = n.release();
    parent->kids.insert(parent->kids.begin() + static_cast<long>(at), raw);
    s.live.insert(raw);
    // The handle is the node's address, which NodeOf accepts from now on.
    return reinterpret_cast<LRESULT>(raw);
}

LRESULT DeleteItem(HWND tree, HTREEITEM item) {
    TreeState* s = StateOf(tree);
    if (!s) return FALSE;
    // TVI_ROOT or null deletes every top-level item and keeps the hidden root.
    bool all = item == TVI_ROOT || !item;
    Node* top = all ? &s->root : NodeOf(*s, item);
    if (!top) return FALSE;
    // The selection moves before anything is freed, so both notifications describe live items.
    if (s->caret && IsAncestor(top, s->caret)) {
        Node* heir = all ? nullptr : Heir(top);
        TVITEMA oldItem = Describe(s->caret), newItem = Describe(heir);
        Notify(tree, TVN_SELCHANGINGA, TVC_UNKNOWN, oldItem, newItem);
        // The parent may destroy the control or change the tree while it handles a notification,
        // so state is looked up again after each one.
        if (!(s = StateOf(tree))) return FALSE;
        // The parent may have deleted the heir during TVN_SELCHANGING.
        if (heir && !NodeOf(*s, Handle(heir))) heir = nullptr;
        if (s->caret) s->caret->state &= ~UINT(TVIS_SELECTED);
        s->caret = heir;
        if (heir) heir->state |= TVIS_SELECTED;
        Notify(tree, TVN_SELCHANGEDA, TVC_UNKNOWN, oldItem, Describe(heir));
        // If the item being deleted vanished meanwhile, the call reports FALSE.
        if (!(s = StateOf(tree)) || (!all && !NodeOf(*s, item))) return FALSE;
    }
    // The whole list is gathered before any notification is sent.
    std::vector<Node*> doomed;
    for (Node* k : std::vector<Node*>(top->kids)) Collect(k, doomed);
    if (!all) doomed.push_back(top);
    for (Node* n : doomed) {
        if (!s->live.count(n)) continue;  // the parent deleted it meanwhile
        TVITEMA gone = Describe(n);
        Notify(tree, TVN_DELETEITEMA, 0, gone, TVITEMA{});
        if (!(s = StateOf(tree))) return FALSE;
    }
    // Children come before their parents in `doomed`, so n->parent is still allocated when n is
    // unlinked. erase returning 0 skips nodes already freed.
    for (Node* n : doomed) {
        if (!s->live.erase(n)) continue;
        auto& siblings = n->parent->kids;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
        if (s->caret == n) s->caret = nullptr;
        if (s->pressed == n) s->pressed = nullptr;
        delete n;
    }
    // Keeps the first shown row within the remaining visible items: with 3 left and top 7, top
    // becomes 2; with none left, 0.
    s->top = std::min(s->top, std::max(0, static_cast<int>(VisibleItems(*s).size()) - 1));
    return TRUE;
}

LRESULT GetItem(const TreeState& s, TVITEMA& item) {
    const Node* n = NodeOf(s, item.hItem);
    if (!n) return FALSE;
    // Text is cut to cchTextMax - 1 characters and always terminated: "Hello" with cchTextMax 4
    // gives "Hel".
    if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        size_t count = std::min(n->text.size(), static_cast<size_t>(item.cchTextMax - 1));
        n->text.copy(item.pszText, count);
        item.pszText[count] = '\0';
    }
    if (item.mask & TVIF_IMAGE) item.iImage = n->image;
    if (item.mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = n->selectedImage;
    if (item.mask & TVIF_PARAM) item.lParam = n->param;
    if (item.mask & TVIF_STATE) item.state = n->state & item.stateMask;
    // Real children report 1. Otherwise the value stored through TVIF_CHILDREN is reported.
    if (item.mask & TVIF_CHILDREN) item.cChildren = n->kids.empty() ? n->childrenFlag : 1;
    return TRUE;
}

LRESULT SetItem(TreeState& s, const TVITEMA& item) {
    Node* n = NodeOf(s, item.hItem);
    if (!n) return FALSE;
    Fill(*n, item);
    return TRUE;
}

// Answers with a node's address, or 0 when there is none or the handle is stale.
LRESULT NextItem(HWND, const TreeState& s, UINT code, HTREEITEM item) {
    const Node* n = NodeOf(s, item);
    auto answer = [](const Node* found) { return reinterpret_cast<LRESULT>(found); };
    auto sibling = [&](int step) -> const Node* {
        if (!n) return nullptr;
        const auto& kids = n->parent->kids;
        long at = std::find(kids.begin(), kids.end(), n) - kids.begin() + step;
        return at >= 0 && at < static_cast<long>(kids.size()) ? kids[at] : nullptr;
    };
    std::vector<Node*> visible;
    switch (code) {
        case TVGN_ROOT: return answer(s.root.kids.empty() ? nullptr : s.root.kids.front());
        case TVGN_CARET: return answer(s.caret);
        case TVGN_CHILD: {
            // A null or TVI_ROOT item asks for the first top-level item.
            const Node* parent = item && item != TVI_ROOT ? n : &s.root;
            return answer(parent && !parent->kids.empty() ? parent->kids.front() : nullptr);
        }
        case TVGN_NEXT: return answer(sibling(1));
        case TVGN_PREVIOUS: return answer(sibling(-1));
        // Top-level items report no parent, since the hidden root is never handed out.
        case TVGN_PARENT: return answer(n && n->parent != &s.root ? n->parent : nullptr);
        case TVGN_FIRSTVISIBLE:
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
            visible = VisibleItems(s);
            // TVGN_FIRSTVISIBLE is the row at s.top. For the others, an item not currently visible
            // gives 0.
            long at = code == TVGN_FIRSTVISIBLE ? s.top : -1;
            if (code != TVGN_FIRSTVISIBLE) {
                auto it = std::find(visible.begin(), visible.end(), n);
                if (it == visible.end()) return 0;
                at = (it - visible.begin()) + (code == TVGN_NEXTVISIBLE ? 1 : -1);
            }
            return answer(at >= 0 && at < static_cast<long>(visible.size()) ? visible[at] : nullptr);
        }
        default: return 0;
    }
}

}  // namespace vyx::comctl32::treeview
