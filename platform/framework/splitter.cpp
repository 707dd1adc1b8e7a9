/*
 * Lays out a fixed grid of view panes inside one child window. CreateStatic sets the grid's size
 * and creates that window over the parent's client area. CreateView creates each pane's view once
 * and records its column width and row height. RecalcLayout turns those sizes into pane positions
 * and into the bar rectangles that the painting code draws. A width or height is shared by a whole
 * column or row, so the last CreateView in that column or row sets it.
 */
#include "framework/splitter.h"

#include <algorithm>

#include "framework/frame.h"

BOOL CStaticSplitter::CreateStatic(HWND parent, int rows, int columns, UINT id) {
    // The limit of 16 keeps the pane ids, row * 16 + column, distinct for every pane.
    if (rows < 1 || rows > 16 || columns < 1 || columns > 16) return FALSE;
    rows_ = rows;
    columns_ = columns;
    panes_.assign(static_cast<size_t>(rows * columns), nullptr);
    widths_.assign(static_cast<size_t>(columns), 0);
    heights_.assign(static_cast<size_t>(rows), 0);
    RECT r{};
    GetClientRect(parent, &r);
    return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, r, parent, id);
}

BOOL CStaticSplitter::CreateView(int row, int column, CViewFactory factory, SIZE initial,
                                 CCreateContext* context) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_ || !factory) return FALSE;
    CViewWindow*& slot = panes_[static_cast<size_t>(row * columns_ + column)];
    // A pane can be filled only once; a second CreateView for it fails.
    if (slot) return FALSE;
    CViewWindow* view = factory();
    if (!view) return FALSE;
    if (context) view->SetDocument(context->document);
    RECT r{0, 0, initial.cx, initial.cy};
    UINT id = kPaneFirstId + static_cast<UINT>(row * 16 + column);
    if (!view->CreateView(Handle(), id, r)) return FALSE;
    slot = view;
    widths_[static_cast<size_t>(column)] = initial.cx;
    heights_[static_cast<size_t>(row)] = initial.cy;
    RecalcLayout();
    return TRUE;
}

CViewWindow* CStaticSplitter::Pane(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return panes_[static_cast<size_t>(row * columns_ + column)];
}

namespace {

// Where each of `sizes` starts and how wide it is; the last one takes the rest.
std::vector<std::pair<int, int>> Spans(const std::vector<int>& sizes, int total, int gap) {
    std::vector<std::pair<int, int>> spans;
    int at = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Every span but the last gets its requested size, clipped to what is left, and the last
        // takes the remainder. For example, sizes {150, 0} in a total of 400 with gap g give (0,
        // 150) and (150 + g, 250 - g).
        int size = i + 1 == sizes.size() ? total - at : std::min(sizes[i], std::max(0, total - at));
        spans.emplace_back(at, std::max(0, size));
        at += size + gap;
    }
    return spans;
}

}  // namespace

void CStaticSplitter::RecalcLayout() {
    RECT r{};
    GetClientRect(Handle(), &r);
    auto columns = Spans(widths_, r.right - r.left, kBarWidth);
    auto rows = Spans(heights_, r.bottom - r.top, kBarWidth);
    bars_.clear();
    // There is one vertical bar after each column but the last, starting where that column ends.
    for (size_t c = 0; c + 1 < columns.size(); ++c) {
        int x = columns[c].first + columns[c].second;
        bars_.push_back({x, r.top, x + kBarWidth, r.bottom});
    }
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        int y = rows[row].first + rows[row].second;
        bars_.push_back({r.left, y, r.right, y + kBarWidth});
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            CViewWindow* view = Pane(row, column);
            if (!view || !view->Handle()) continue;
            auto [x, cx] = columns[static_cast<size_t>(column)];
            auto [y, cy] = rows[static_cast<size_t>(row)];
            MoveWindow(*view, x, y, cx, cy, TRUE);
        }
    }
}

void CStaticSplitter::OnSize(UINT, int, int) { RecalcLayout(); }

void CStaticSplitter::PostNcDestroy() {
    // The panes went with their windows (views delete themselves).
    panes_.assign(panes_.size(), nullptr);
}
