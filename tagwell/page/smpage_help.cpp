// Context help on the page's controls, and the timer that closes a box of
// the page left open.
#include "adapters.h"
#include "helppopup.h"
#include "smpage.h"
#include "startup.h"

void CSMPage::CloseHelpPopup() {
    if (m_helpPopup) m_helpPopup->DestroyWindow();  // it clears m_helpPopup as it goes
    m_helpBrush.reset();
}

BOOL CSMPage::OnHelpInfo(HELPINFO* info) {
    // Only one help box is open at a time. Any earlier one closes before the new one is made.
    CloseHelpPopup();
    char text[512] = "";
    // The help text is the string resource whose id equals the control's id. A control without one
    // shows nothing, and the message still counts as handled.
    if (!info || !LoadStringA(TagwellInstance(), UINT(info->iCtrlId), text, sizeof text))
        return TRUE;
    // The brush is made once per open box, and CloseHelpPopup frees it.
    if (!m_helpBrush) m_helpBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
    SIZE extent{0, 0};
    {
        // The text is measured on the screen DC with the box's own font, so the box is sized to
        // fit it.
        HDC screen = GetDC(nullptr);
        UniqueHandle<HFONT, DeleteObject> font(HelpPopup::MessageFont());
        HGDIOBJ old = SelectObject(screen, font.get());
        GetTextExtentPoint32A(screen, text, lstrlenA(text), &extent);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    RECT place = HelpPopup::PlaceAt(info->MousePos, HelpPopup::SizeForText(extent),
                                    MonitorRectForDevice(m_deviceName.c_str()));
    HelpPopup* popup = HelpPopup::Create(Handle(), place, m_helpBrush.get(), text, &m_helpPopup);
    if (!popup) {
        MessageBoxA(nullptr, "Fail to create tooltip!", "ERROR", MB_OK);
        return TRUE;
    }
    if (!popup->DrawHelpText()) MessageBoxA(nullptr, "Fail to draw tooltip!", "ERROR", MB_OK);
    return TRUE;
}

void CSMPage::OnLButtonUp(UINT, POINT) { CloseHelpPopup(); }

void CSMPage::OnActivate(UINT state, HWND other, BOOL minimized) {
    CPropertyPageWindow::OnActivate(state, other, minimized);
    if (!m_helpPopup) return;
    // A box that has just appeared survives one activation change, which clears its mark. The next
    // change closes it.
    if (m_helpPopup->IsFresh())
        m_helpPopup->ClearFresh();
    else
        CloseHelpPopup();
}

void CSMPage::OnTimer(UINT_PTR id) {
    CPropertyPageWindow::OnTimer(id);
    // The timer fires only once. It finds a dialog box of the page's caption owned by the same
    // sheet and answers it IDNO, which the Ask callers treat as a refusal.
    KillTimer(Handle(), id);
    HWND box = FindWindowA("#32770", m_caption.c_str());
    if (box && ::GetParent(box) == GetParent()) ::SendMessageA(box, WM_COMMAND, IDNO, 0);
}
