// Layout in client pixels: the visible items (the top-level ones and the
// children of expanded items) in order, one row of ItemHeight() each from
// the first one shown; each level indented, the top level too when lines or
// buttons reach the root; the image (when there is an image list) before
// the text.
#include <algorithm>

#include "comctl32/treeview/state.h"
#include "user32/painting/item_text.h"

namespace vyx::comctl32::treeview {
namespace {

// Row height, and the width of the image slot, which is followed by a 3-pixel gap.
constexpr int kItemHeight = 16, kImageWidth = 16;

// Recurses only through expanded items, so the child of a collapsed item stays hidden even when it
// is expanded itself.
void AddVisible(const Node& parent, std::vector<Node*>& out) {
    for (Node* k : parent.kids) {
        out.push_back(k);
        if (k->state & TVIS_EXPANDED) AddVisible(*k, out);
    }
}

}  // namespace

// Level counts the hidden root, so top-level items are level 1. Without lines or buttons at the
// root they get 0 columns, and a grandchild gets 1.
int IndentColumns(HWND tree, const Node* n) {
    LONG_PTR style = GetWindowLongA(tree, GWL_STYLE);
    bool rootLines = (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
    return Level(n) - (rootLines ? 0 : 1);
}

// Example: a grandchild without root lines, indent 19, with a normal image list: 1 * 19 + 16 + 3 =
// 38.
int TextLeft(HWND tree, const TreeState& s, const Node* n) {
    return IndentColumns(tree, n) * s.indent + (s.images[TVSIL_NORMAL] ? kImageWidth + 3 : 0);
}

std::vector<Node*> VisibleItems(const TreeState& s) {
    std::vector<Node*> out;
    AddVisible(s.root, out);
    return out;
}

int ItemHeight() { return kItemHeight; }

int Level(const Node* n) {
    int level = 0;
    for (const Node* p = n->parent; p; p = p->parent) ++level;
    return level;
}

// Rows count from s.top, so an item scrolled above it gets a negative top. Returns false for an
// item not in the visible list.
bool ItemRect(HWND tree, const TreeState& s, Node* n, bool textOnly, RECT& out) {
    std::vector<Node*> visible = VisibleItems(s);
    auto it = std::find(visible.begin(), visible.end(), n);
    if (it == visible.end()) return false;
    int top = (static_cast<int>(it - visible.begin()) - s.top) * kItemHeight;
    RECT client{};
    GetClientRect(tree, &client);
    out = RECT{0, top, client.right, top + kItemHeight};
    if (textOnly) {
        RECT text = TextRect(tree, s, n, top);
        out.left = text.left;
        out.right = text.right;
    }
    return true;
}

// Measures with a fresh window DC on every call, in the control's font.
RECT TextRect(HWND tree, const TreeState& s, const Node* n, int top) {
    int left = TextLeft(tree, s, n);
    HDC dc = GetDC(tree);
    user32::UseFontOf(tree, dc);
    int width = user32::ItemTextWidth(dc, user32::ItemText{n->text, kTextMargin});
    ReleaseDC(tree, dc);
    return RECT{left, top, left + width, top + kItemHeight};
}

Node* HitTest(HWND tree, const TreeState& s, POINT at, UINT& flags) {
    flags = TVHT_NOWHERE;
    std::vector<Node*> visible = VisibleItems(s);
    // Example: y 40 with top 2 gives row 2 + 40 / 16 = 4.
    int row = at.y < 0 ? -1 : s.top + at.y / kItemHeight;
    if (row < 0 || row >= static_cast<int>(visible.size())) return nullptr;
    Node* n = visible[row];
    RECT text{};
    ItemRect(tree, s, n, true, text);
    int imageLeft = text.left - (s.images[TVSIL_NORMAL] ? kImageWidth + 3 : 0);
    // The image and the text give icon or label. One indent column left of the image is the
    // button, anything further left is indent, and anything right of the text is nowhere, which
    // returns null.
    if (at.x >= imageLeft && at.x < text.right) flags = at.x < text.left ? TVHT_ONITEMICON : TVHT_ONITEMLABEL;
    else if (at.x < imageLeft && at.x >= imageLeft - s.indent) flags = TVHT_ONITEMBUTTON;
    else if (at.x < imageLeft) flags = TVHT_ONITEMINDENT;
    return flags == TVHT_NOWHERE ? nullptr : n;
}

int VisibleCount(HWND tree) {
    RECT client{};
    GetClientRect(tree, &client);
    // At least 1, even when the client area is shorter than one row.
    return std::max(1, static_cast<int>(client.bottom) / kItemHeight);
}

// Moves top by the least amount that shows the row: page 5, top 0, row 7 gives top 3.
void ScrollInto(HWND tree, TreeState& s, Node* n) {
    std::vector<Node*> visible = VisibleItems(s);
    auto it = std::find(visible.begin(), visible.end(), n);
    if (it == visible.end()) return;
    int row = static_cast<int>(it - visible.begin());
    int page = VisibleCount(tree);
    if (row < s.top) s.top = row;
    else if (row >= s.top + page) s.top = row - page + 1;
}

}  // namespace vyx::comctl32::treeview
