// The page's look: its background picture and palette, transparent labels
// and buttons, and the logo it puts into the sheet while it is visible.
#include "page_ids.h"
#include "paths.h"
#include "sheetlogo.h"
#include "skin.h"
#include "smpage.h"
#include "startup.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    // Returns 0 x 0 for a null bitmap or one whose description cannot be read.
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace

void CSMPage::LoadPictures() {
    LoadBackgroundPicture(m_context, DriverKeyCopy(), TagwellInstance(), m_background);
    // The palette is made only when a background picture loaded.
    if (m_background.Bitmap()) m_backgroundPalette.reset(PaletteOfBitmap(m_background.Bitmap()));
    m_logoBitmap.reset(LoadLogoBitmap(m_context, DriverKeyCopy(), TagwellInstance(), m_colourDepth));
    // The logo object is made and registered with the page only once. Later calls only load a new
    // bitmap into m_logoBitmap.
    if (!m_logo) {
        m_logo = std::make_unique<SheetLogo>(m_logoBitmap.get());
        m_logo->SetVisible(1);
        m_logo->RegisterPage(Handle());
    }
    ::GetClientRect(Handle(), &m_clientRect);
    RealizeBackgroundPalette(1);
}

int CSMPage::RealizeBackgroundPalette(int foreground) {
    if (!m_backgroundPalette) return 0;
    UniqueDC dc(CreateDCA(CurrentDeviceName().c_str(), nullptr, nullptr, nullptr));
    if (!dc) return 0;
    // The palette is realized on a DC of the current device, in the background when foreground is
    // 0. RealizePalette's count of changed entries is returned, and the page is repainted only
    // when that count is above 0.
    SelectedPalette selected(dc.get(), m_backgroundPalette.get(), !foreground);
    int changed = int(RealizePalette(dc.get()));
    if (changed > 0) InvalidateRect(Handle(), nullptr, TRUE);
    return changed;
}

BOOL CSMPage::OnEraseBkgnd(HDC dc) {
    // At 8 bits per pixel, or with no picture, the default erase runs instead of the picture.
    if (m_colourDepth == 8 || !m_background.Bitmap()) return CPropertyPageWindow::OnEraseBkgnd(dc);
    RECT client;
    ::GetClientRect(Handle(), &client);
    m_background.Draw(dc, &client, nullptr, m_backgroundPalette.get(), 1);
    return TRUE;
}

// Only validates the update region. The picture is drawn by OnEraseBkgnd.
void CSMPage::OnPaint() { CPaintDC dc(Handle()); }

HBRUSH CSMPage::OnCtlColor(HDC dc, HWND control, UINT kind) {
    return PageControlColour(dc, control, kind, CPropertyPageWindow::OnCtlColor(dc, control, kind));
}

BOOL CSMPage::OnQueryNewPalette() { return RealizeBackgroundPalette(1); }

void CSMPage::OnPaletteChanged(HWND changer) {
    Default();
    // The page skips realizing when it caused the change itself. Either way the page and sheet are
    // repainted.
    if (changer != Handle()) RealizeBackgroundPalette(0);
    InvalidateRect(Handle(), nullptr, TRUE);
    InvalidateRect(GetParent(), nullptr, TRUE);
}

void CSMPage::OnWindowPosChanged(WINDOWPOS* pos) {
    Default();
    RECT client;
    ::GetClientRect(Handle(), &client);
    // A zero-width stored rectangle, before LoadPictures has run, never counts as a resize.
    bool resized = m_clientRect.right - m_clientRect.left != 0 &&
                   (m_clientRect.right != client.right || m_clientRect.bottom != client.bottom ||
                    m_clientRect.left != client.left || m_clientRect.top != client.top);
    if (resized) {
        // Each child moved onto its own place repaints over the new background.
        for (HWND child = GetWindow(Handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(Handle(), &corner);
            MoveWindow(child, corner.x, corner.y, r.right - r.left, r.bottom - r.top, TRUE);
        }
        m_clientRect = client;
    }
    // The logo is updated only when the hidden state changes. Repeated moves with the same state
    // return here.
    int hidden = (pos->flags & SWP_HIDEWINDOW) ? 1 : 0;
    if (!m_logo || !m_logo->Handle() || hidden == m_logoHidden) return;
    m_logoHidden = hidden;
    if (!hidden) RealizeBackgroundPalette(1);
    HWND sheet = GetParent();
    // The logo rectangle is recomputed from the sheet, the page and the bitmap's size, then
    // invalidated in the sheet so the logo appears or disappears there.
    RECT logo = SheetLogo::LogoRectangle(sheet, Handle(), BitmapSize(m_logoBitmap.get()));
    m_logo->SetRectangle(logo);
    m_logo->SetVisible(!hidden);
    InvalidateRect(sheet, &logo, TRUE);
}

// After a display-mode change the logo follows the new colour depth.
LRESULT CSMPage::OnDisplayModeChanged(WPARAM, LPARAM) {
    m_colourDepth = DeviceColourDepth(m_deviceName);
    HBITMAP logo = LoadLogoBitmap(m_context, DriverKeyCopy(), TagwellInstance(), m_colourDepth);
    // If the new depth yields no logo, the old bitmap stays in use.
    if (!logo) return 1;
    m_logoBitmap.reset(logo);
    if (m_logo) m_logo->ReplaceBitmap(logo);
    return 1;
}
