// How the tree view looks, as on Windows 9x: one row per visible item,
// indented by its level; in the indent column next to the item its button
// (a grey box with + or -, TVS_HASBUTTONS, for items with children) and the
// dotted lines to its parent and siblings (TVS_HASLINES); the top level gets
// that column only with TVS_LINESATROOT. Then the item's image (the selected
// image for the selected item) and its text, highlighted when selected.
#include <algorithm>

#include "comctl32/treeview/state.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/item_text.h"
#include "user32/painting/paint_tools.h"

namespace vyx::comctl32::treeview {
namespace {

using user32::ItemMark;
using user32::ItemText;

constexpr int kButtonHalf = 4, kSignHalf = 2;

struct Row {
    const Node* node;
    int top;
    int column;  // the left of the item's own indent column
};

int Centre(const TreeState& s, int columnLeft) {
    return columnLeft + s.indent / 2;
}

bool HasNextSibling(const Node* n) {
    const std::vector<Node*>& kin = n->parent->kids;
    return !kin.empty() && kin.back() != n;
}

// Lines dot every other pixel on one checkerboard, so they meet cleanly.
void DotLine(HDC dc, int x0, int y0, int x1, int y1) {
    COLORREF color = GetSysColor(COLOR_3DSHADOW);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if ((x + y) % 2 == 0) SetPixel(dc, x, y, color);
}

void DrawLines(HWND tree, HDC dc, const TreeState& s, const Row& row) {
    int x = Centre(s, row.column), y = row.top + ItemHeight() / 2;
    bool firstOfAll = !row.node->parent->parent && s.root.kids.front() == row.node;
    DotLine(dc, x, firstOfAll ? y : row.top, x,
            HasNextSibling(row.node) ? row.top + ItemHeight() - 1 : y);
    DotLine(dc, x, y, row.column + s.indent - 1, y);
    for (const Node* a = row.node->parent; a->parent; a = a->parent) {
        int columns = IndentColumns(tree, a);
        if (columns < 1 || !HasNextSibling(a)) continue;
        int ax = Centre(s, (columns - 1) * s.indent);
        DotLine(dc, ax, row.top, ax, row.top + ItemHeight() - 1);
    }
}

void DrawButton(HDC dc, const TreeState& s, const Row& row) {
    int x = Centre(s, row.column), y = row.top + ItemHeight() / 2;
    RECT box{x - kButtonHalf, y - kButtonHalf, x + kButtonHalf + 1, y + kButtonHalf + 1};
    user32::FillSolid(dc, box, COLOR_3DSHADOW);
    InflateRect(&box, -1, -1);
    user32::FillSolid(dc, box, COLOR_WINDOW);
    user32::FillSolid(dc, {x - kSignHalf, y, x + kSignHalf + 1, y + 1}, COLOR_WINDOWTEXT);
    if (!(row.node->state & TVIS_EXPANDED))
        user32::FillSolid(dc, {x, y - kSignHalf, x + 1, y + kSignHalf + 1}, COLOR_WINDOWTEXT);
}

void PaintRow(HWND tree, HDC dc, const TreeState& s, const Row& row) {
    LONG_PTR style = GetWindowLongA(tree, GWL_STYLE);
    const Node* n = row.node;
    if (row.column >= 0 && (style & TVS_HASLINES)) DrawLines(tree, dc, s, row);
    bool expandable = !n->kids.empty() || n->childrenFlag == 1;
    if (row.column >= 0 && (style & TVS_HASBUTTONS) && expandable) DrawButton(dc, s, row);
    bool selected = n->state & TVIS_SELECTED;
    if (HIMAGELIST images = s.images[TVSIL_NORMAL])
        ImageList_Draw(images, selected ? n->selectedImage : n->image, dc, row.column + s.indent,
                       row.top, ILD_NORMAL);
    ItemMark mark = user32::SelectionMark(tree, selected, style & TVS_SHOWSELALWAYS);
    if (n->state & TVIS_DROPHILITED) mark = ItemMark::Selected;
    ItemText text{n->text, kTextMargin, user32::LabelAlign::Left, mark,
                  GetSysColor(COLOR_WINDOWTEXT)};
    RECT cell = TextRect(tree, s, n, row.top);
    user32::DrawItemText(dc, text, cell);
    if (selected && GetFocus() == tree) DrawFocusRect(dc, &cell);
}

}  // namespace

// Called from the window procedure: nothing may escape it.
void PaintTree(HWND tree, const TreeState& s) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(tree, &ps);
    if (!dc) return;
    user32::UseFontOf(tree, dc);
    RECT client{};
    GetClientRect(tree, &client);
    user32::FillSolid(dc, client, COLOR_WINDOW);
    std::vector<Node*> visible = VisibleItems(s);
    for (int i = std::max(0, s.top), top = 0; i < static_cast<int>(visible.size()); ++i) {
        if (top >= client.bottom) break;
        PaintRow(tree, dc, s,
                 Row{visible[i], top, (IndentColumns(tree, visible[i]) - 1) * s.indent});
        top += ItemHeight();
    }
    EndPaint(tree, &ps);
} catch (...) {
    kernel32::Failed();
}

bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {
        TVM_INSERTITEMA, TVM_DELETEITEM, TVM_EXPAND,        TVM_SETINDENT,    TVM_SETIMAGELIST,
        TVM_SELECTITEM,  TVM_SETITEMA,   TVM_ENSUREVISIBLE, WM_SETFONT,       WM_SETFOCUS,
        WM_KILLFOCUS,    WM_SIZE,        WM_LBUTTONDOWN,    WM_LBUTTONDBLCLK, WM_KEYDOWN};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace vyx::comctl32::treeview
