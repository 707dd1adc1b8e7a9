/*
 * Draws a logo into the property-sheet window itself and relays sheet-level messages to the pages
 * registered with it. The first RegisterPage subclasses the sheet. From then on, OnPaint lets the
 * sheet paint, recomputes m_rect with LogoRectangle against the first registered page, and
 * DrawLogo blits a cut of the copied bitmap through a masked image list. Move, display-change and
 * palette messages get their default handling and are then sent to every registered page.
 * OnDestroy removes the subclass.
 */
#include "sheetlogo.h"

#include <algorithm>

namespace {

// A window's rectangle in the client coordinates of `sheet`.
RECT RectIn(HWND sheet, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // GetWindowRect gives screen coordinates, so both corners are mapped into the sheet's client
    // area one at a time.
    ScreenToClient(sheet, &corners[0]);
    ScreenToClient(sheet, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

SIZE SizeOf(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

HBITMAP CopyOf(HBITMAP logo) {
    return logo ? static_cast<HBITMAP>(CopyImage(logo, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
}

// The top-left `cut` of a bitmap, as a 24-bit picture.
HBITMAP CutOf(HBITMAP bitmap, SIZE cut) {
    BITMAPINFO info{};
    // The negative height makes a top-down DIB, so the BitBlt from (0,0) copies the source's
    // top-left corner into the piece's first rows.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cut.cx, -cut.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP piece = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!piece) return nullptr;
    UniqueDC from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    SelectedObject source(from.get(), bitmap), target(to.get(), piece);
    BitBlt(to.get(), 0, 0, cut.cx, cut.cy, from.get(), 0, 0, SRCCOPY);
    return piece;
}

}  // namespace

SheetLogo::SheetLogo(HBITMAP logo) : m_logo(CopyOf(logo)) {}

BOOL SheetLogo::RegisterPage(HWND page) {
    if (m_pageCount == kMaxPages) return FALSE;
    // If subclassing fails, the count stays 0, so the next page's registration tries again.
    if (m_pageCount == 0 && !SubclassWindow(::GetParent(page))) return FALSE;
    m_pages[m_pageCount++] = page;
    return TRUE;
}

void SheetLogo::ReplaceBitmap(HBITMAP logo) { m_logo.reset(CopyOf(logo)); }

RECT SheetLogo::LogoRectangle(HWND sheet, HWND page, SIZE logo) {
    RECT p = RectIn(sheet, page);
    RECT s = RectIn(sheet, sheet);
    RECT k = RectIn(sheet, ::GetDlgItem(sheet, IDOK));
    RECT r;
    r.left = p.left;
    // The right edge is the smaller of the logo's right edge and one pixel left of OK. For
    // example, with page left 7, logo width 100 and OK left 80, the right edge is 79.
    r.right = p.left + logo.cx < k.left - 1 ? p.left + logo.cx : k.left - 1;
    int centre = (k.top + k.bottom - logo.cy) / 2;
    // For example, with OK spanning 300 to 323 and a logo 40 high, centre = (300+323-40)/2 = 291.
    // With a page bottom of 290 the top stays 291; with a page bottom of 295 it becomes 300.
    r.top = centre < p.bottom ? p.bottom + 5 : centre;
    // The bottom stays where the centred logo ends, even when the top moved.
    r.bottom = centre + logo.cy < s.bottom ? centre + logo.cy : s.bottom;
    return r;
}

void SheetLogo::OnPaint() {
    Default();
    if (!m_visible || m_pageCount == 0 || !m_logo) return;
    // The rectangle is recomputed on every paint, so it follows the page and button positions as
    // they are now.
    m_rect = LogoRectangle(Handle(), m_pages[0], SizeOf(m_logo.get()));
    HDC dc = GetDC(Handle());
    DrawLogo(dc);
    ReleaseDC(Handle(), dc);
}

// The logo at its own size, cut to the rectangle (never scaled: a narrow
// space shows less of it, undistorted); pixels of its top-left pixel's
// colour stay unpainted.
void SheetLogo::DrawLogo(HDC dc) const {
    SIZE size = SizeOf(m_logo.get());
    // A cut of zero or less in either direction means there is no room, and nothing is drawn.
    SIZE cut{std::min<LONG>(size.cx, m_rect.right - m_rect.left),
             std::min<LONG>(size.cy, m_rect.bottom - m_rect.top)};
    if (cut.cx <= 0 || cut.cy <= 0) return;
    COLORREF transparent;
    {
        UniqueDC memory(CreateCompatibleDC(dc));
        SelectedObject selected(memory.get(), m_logo.get());
        // The scope ends here so that the memory DC releases the logo before CutOf selects it into
        // another DC; a GDI bitmap can be selected into only one DC at a time.
        transparent = GetPixel(memory.get(), 0, 0);
    }
    UniqueBitmap piece(CutOf(m_logo.get(), cut));
    UniqueImageList images(ImageList_Create(cut.cx, cut.cy, ILC_MASK | ILC_COLOR24, 1, 0));
    if (!piece || !images) return;
    // Every pixel matching the top-left colour goes into the mask, and ILD_TRANSPARENT leaves
    // those pixels unpainted.
    ImageList_AddMasked(images.get(), piece.get(), transparent);
    ImageList_Draw(images.get(), 0, dc, m_rect.left, m_rect.top, ILD_TRANSPARENT);
}

void SheetLogo::OnMove(int, int) {
    Default();
    for (int i = 0; i < m_pageCount; ++i) ::SendMessageA(m_pages[i], WM_MOVE, 0, 0);
}

void SheetLogo::OnDisplayChange(UINT, int, int) {
    Default();
    // The page's message map routes WM_USER + 1 to its OnDisplayModeChanged.
    for (int i = 0; i < m_pageCount; ++i) ::SendMessageA(m_pages[i], WM_USER + 1, 0, 0);
}

BOOL SheetLogo::OnQueryNewPalette() {
    // The result is TRUE if the sheet or any page realized a palette.
    BOOL realized = BOOL(Default());
    for (int i = 0; i < m_pageCount; ++i)
        realized |= BOOL(::SendMessageA(m_pages[i], WM_QUERYNEWPALETTE, 0, 0));
    return realized;
}

void SheetLogo::OnPaletteChanged(HWND changer) {
    Default();
    for (int i = 0; i < m_pageCount; ++i)
        ::SendMessageA(m_pages[i], WM_PALETTECHANGED, WPARAM(changer), 0);
}

void SheetLogo::OnDestroy() {
    Default();
    UnsubclassWindow();
}
