// A static splitter: a fixed grid of panes, each holding a view made when the
// splitter is. Columns (rows) keep the size their view asked for; the last
// column (row) takes what is left. Between panes lie raised bars of the
// 3-D face.
#pragma once

#include <vector>

#include "framework/view.h"
#include "framework/window.h"

class CStaticSplitter : public CWindowBase {
public:
    // A visible child of `parent` with `id`, rows x columns (1 to 16 each).
    BOOL CreateStatic(HWND parent, int rows, int columns, UINT id);
    // Makes the view of pane (row, column) with its initial size.
    BOOL CreateView(int row, int column, CViewFactory factory, SIZE initial,
                    CCreateContext* context = nullptr);
    CViewWindow* Pane(int row, int column) const;
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Places the panes in the splitter's client area.
    void RecalcLayout();

    static constexpr int kBarWidth = 4;  // the gap between panes
    // The bars between panes, in the splitter's client area.
    const std::vector<RECT>& Bars() const { return bars_; }

protected:
    void OnSize(UINT kind, int cx, int cy) override;
    void OnPaint() override;
    void PostNcDestroy() override;

private:
    int rows_ = 0, columns_ = 0;
    std::vector<CViewWindow*> panes_;
    std::vector<int> widths_, heights_;
    std::vector<RECT> bars_;
};
