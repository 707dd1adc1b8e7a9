// How a status bar looks and where its panes lie: panes with a one-pixel
// sunken edge and their text, two pixels apart, below a two-pixel gap; the
// first takes the width the others leave; the size grip in the corner.
#include <algorithm>

#include "framework/bars.h"
#include "framework/graphics.h"

namespace {

constexpr int kGap = 2;        // above the panes and between them
constexpr int kTextPad = 3;    // between a pane's edge and its text
constexpr int kGripSize = 12;

int TextWidth(const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, font);
    DeleteDC(dc);
    return size.cx;
}

}  // namespace

RECT CStatusBarWindow::PaneRect(size_t index) const {
    RECT client{};
    if (index >= panes_.size() || !GetClientRect(Handle(), &client)) return {0, 0, 0, 0};
    int right = client.right - (HasSizeGrip() ? kGripSize + kGap : 0);
    // The panes after the first, right to left from the bar's end.
    for (size_t i = panes_.size() - 1; i > 0; --i) {
        const Pane& pane = panes_[i];
        int width = pane.width ? pane.width : TextWidth(pane.text) + 2 * (kTextPad + 1);
        if (i == index) return {std::max(0, right - width), kGap, right, client.bottom};
        right -= width + kGap;
    }
    return {0, kGap, std::max(0, right), client.bottom};
}

void CStatusBarWindow::OnPaint() {
    CPaintDC dc(Handle());
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < panes_.size(); ++i) {
        RECT r = PaneRect(i);
        if (r.right - r.left < 2) continue;
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        RECT text{r.left + kTextPad, r.top, r.right - kTextPad, r.bottom};
        DrawTextA(dc, panes_[i].text.c_str(), -1, &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (HasSizeGrip()) {
        RECT client{};
        GetClientRect(Handle(), &client);
        RECT grip{client.right - kGripSize, client.bottom - kGripSize, client.right, client.bottom};
        DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
    SelectObject(dc, font);
}
