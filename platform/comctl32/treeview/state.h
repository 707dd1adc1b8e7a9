// The tree view's own state, behind the window's first extra slot. Item
// handles are the nodes' addresses, checked against the set of live nodes
// before use, so a stale handle is refused rather than followed. The parent
// may call back into the control from any notification: handlers look their
// nodes up again after each one.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::comctl32::treeview {

struct Node {
    std::string text;
    int image = 0, selectedImage = 0;
    UINT state = 0;
    LPARAM param = 0;
    int childrenFlag = 0;  // TVIF_CHILDREN as given: 1 shows a button without children
    Node* parent = nullptr;
    std::vector<Node*> kids;
};

struct TreeState {
    Node root;  // the hidden parent of the top-level items
    std::set<Node*> live;
    Node* caret = nullptr;
    HIMAGELIST images[3] = {};
    int top = 0;  // first visible item shown
    int indent = 19;
    Node* pressed = nullptr;
    bool pressActive = false;
    HFONT font = nullptr;  // WM_SETFONT's; null draws in the GUI font
    ~TreeState();
};

TreeState* StateOf(HWND tree);
inline HTREEITEM Handle(Node* n) { return reinterpret_cast<HTREEITEM>(n); }
// The live node a handle names, or null.
Node* NodeOf(const TreeState& s, HTREEITEM item);
bool IsAncestor(const Node* ancestor, const Node* n);

// notify.cpp
TVITEMA Describe(const Node* n);
LRESULT Notify(HWND tree, UINT code, UINT action, const TVITEMA& oldItem, const TVITEMA& newItem);
LRESULT NotifyCode(HWND tree, UINT code);
LRESULT NotifyKey(HWND tree, WORD key);

// items.cpp
LRESULT InsertItem(TreeState& s, const TVINSERTSTRUCTA& insert);
LRESULT DeleteItem(HWND tree, HTREEITEM item);
LRESULT GetItem(const TreeState& s, TVITEMA& item);
LRESULT SetItem(TreeState& s, const TVITEMA& item);
LRESULT NextItem(HWND tree, const TreeState& s, UINT code, HTREEITEM item);

// selection.cpp: the caret and expansion, with their notifications.
bool Select(HWND tree, Node* n, UINT action);
bool Expand(HWND tree, Node* n, UINT code);
bool EnsureVisible(HWND tree, Node* n);

// layout.cpp: the expanded items in order, one row each.
std::vector<Node*> VisibleItems(const TreeState& s);
int ItemHeight();
int Level(const Node* n);
// How many indent columns lie left of an item's image: the last of them
// holds its button and lines.
int IndentColumns(HWND tree, const Node* n);
int TextLeft(HWND tree, const TreeState& s, const Node* n);
// Where the item's text and its highlight go, in the row from `top`: as
// wide as the text in the control's font with kTextMargin on both sides.
constexpr int kTextMargin = 2;
RECT TextRect(HWND tree, const TreeState& s, const Node* n, int top);
bool ItemRect(HWND tree, const TreeState& s, Node* n, bool textOnly, RECT& out);
Node* HitTest(HWND tree, const TreeState& s, POINT at, UINT& flags);
int VisibleCount(HWND tree);
void ScrollInto(HWND tree, TreeState& s, Node* n);

// treeview_paint.cpp: WM_PAINT, and which messages change the picture.
void PaintTree(HWND tree, const TreeState& s);
bool ChangesPicture(UINT message);

// input.cpp
LRESULT HandleInput(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

}  // namespace vyx::comctl32::treeview
