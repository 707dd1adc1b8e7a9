// A tool bar's tooltips: the mouse resting on a button shows its tip below
// the button; leaving the buttons or pressing one hides it.
#include <cstring>

#include "framework/bars.h"
#include "framework/tooltip.h"

namespace {

// A little below the button, as a tip stands clear of the pointer.
constexpr int kTipDrop = 2;

}  // namespace

// Turning tips off destroys the tip window and frees its object. Turning them on makes only the
// object, whose window is created by the first Show. Either way no button counts as showing its
// tip afterwards.
void CToolBarWindow::EnableToolTips(BOOL enable) {
    if (!enable && tips_) {
        tips_->DestroyWindow();
        tips_.reset();
    } else if (enable && !tips_) {
        tips_ = std::make_unique<CToolTipWindow>();
    }
    tipButton_ = -1;
}

// The tip is the part of the button's string resource after the first newline: for "Open\nOpen a
// file" it is "Open a file". A separator (id 0), an index past the end, a missing string or a
// string with no newline gives "", which OnMouseMove treats as no tip.
std::string CToolBarWindow::ToolTipText(size_t index) const {
    if (index >= buttons_.size() || buttons_[index] == 0) return "";
    char text[256] = "";
    HINSTANCE module = resources_ ? resources_ : GetModuleHandleA(nullptr);
    if (LoadStringA(module, buttons_[index], text, sizeof text) <= 0) return "";
    const char* tip = std::strchr(text, '\n');
    return tip ? tip + 1 : "";
}

HWND CToolBarWindow::ToolTipWindow() const {
    return tips_ && tips_->IsShown() ? tips_->Handle() : nullptr;
}

const CMessageMap* CToolBarWindow::MessageMap() const {
    static const CMessageMap map(
        CBarWindow::MessageMap(),
        {
            CMessageMap::Message(WM_MOUSEMOVE, &CToolBarWindow::OnMouseMove),
            CMessageMap::Message(WM_LBUTTONDOWN, &CToolBarWindow::OnButtonDown),
        });
    return &map;
}

LRESULT CToolBarWindow::OnMouseMove(WPARAM, LPARAM lParam) {
    if (!tips_) return Default();
    // Each half is cast through SHORT so that points left of or above the client area stay
    // negative.
    POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    int button = ButtonFromPoint(at);
    std::string text = button >= 0 ? ToolTipText(static_cast<size_t>(button)) : "";
    if (text.empty()) {
        tips_->Hide();
        tipButton_ = -1;
    } else if (button != tipButton_ || !tips_->IsShown()) {
        RECT r = ButtonRect(static_cast<size_t>(button));
        POINT corner{r.left, r.bottom + kTipDrop};
        ClientToScreen(Handle(), &corner);
        HWND owner = Handle();
        while (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) owner = ::GetParent(owner);
        // tipButton_ changes only when Show succeeds, so a failed creation is tried again on the
        // next move.
        if (tips_->Show(owner, text, corner)) tipButton_ = button;
    }
    return Default();
}

LRESULT CToolBarWindow::OnButtonDown(WPARAM, LPARAM) {
    if (tips_) tips_->Hide();
    tipButton_ = -1;
    return Default();
}

void CToolBarWindow::OnDestroy() {
    if (tips_) tips_->DestroyWindow();
    tipButton_ = -1;
    CBarWindow::OnDestroy();
}
