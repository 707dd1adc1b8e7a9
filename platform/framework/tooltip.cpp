// The tip window: sized to its text, shown without activation above every
// window, painted in the system's tip colours with a one-pixel frame.
#include "framework/tooltip.h"

#include "framework/graphics.h"

namespace {

constexpr int kPadX = 3, kPadY = 2;  // between the frame and the text

}  // namespace

SIZE CToolTipWindow::Measure(const std::string& text) const {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, font);
    DeleteDC(dc);
    return {size.cx + 2 * (kPadX + 1), size.cy + 2 * (kPadY + 1)};
}

BOOL CToolTipWindow::Show(HWND owner, const std::string& text, POINT screen) {
    SIZE size = Measure(text);
    text_ = text;
    if (!Handle()) {
        // Owned, so that it is no window of its own for the shell and goes
        // with its owner.
        RECT place{screen.x, screen.y, screen.x + size.cx, screen.y + size.cy};
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, text.c_str(), WS_POPUP, place,
                      owner, 0))
            return FALSE;
    } else {
        SetWindowText(text.c_str());
    }
    SetWindowPos(Handle(), HWND_TOPMOST, screen.x, screen.y, size.cx, size.cy,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Handle(), nullptr, TRUE);
    return TRUE;
}

void CToolTipWindow::Hide() {
    if (IsShown()) ShowWindow(SW_HIDE);
}

BOOL CToolTipWindow::OnEraseBkgnd(HDC) {
    return TRUE;
}

void CToolTipWindow::OnPaint() {
    CPaintDC dc(Handle());
    RECT r{};
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
    RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillRect(dc, &inside, GetSysColorBrush(COLOR_INFOBK));
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT text{inside.left + kPadX, inside.top + kPadY, inside.right, inside.bottom};
    DrawTextA(dc, text_.c_str(), static_cast<int>(text_.size()), &text, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, font);
}
