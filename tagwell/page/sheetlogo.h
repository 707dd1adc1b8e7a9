// The logo the Setting Manager page puts into the property sheet itself, at
// the left of the sheet's OK button row, while the page is the visible one.
// The object takes over the sheet window's messages (subclassing) from the
// first page that registers until the sheet is destroyed.
#pragma once

#include "framework.h"
#include "handles.h"

class SheetLogo : public CWindowBase {
public:
    // Keeps a copy of `logo` (the caller keeps its own).
    explicit SheetLogo(HBITMAP logo);

    // Registers a page window of the sheet (room for three); the first
    // registration subclasses the sheet, the page's parent.
    BOOL RegisterPage(HWND page);
    void SetVisible(int visible) { m_visible = visible; }
    void SetRectangle(const RECT& rect) { m_rect = rect; }
    const RECT& Rectangle() const { return m_rect; }
    // Replaces the copy by a copy of `logo`.
    void ReplaceBitmap(HBITMAP logo);

    // Where the logo goes, in the sheet's client coordinates: from the page's
    // left edge up to one pixel left of the OK button, centred on the button
    // row but never above 5 pixels below the page, never below the sheet.
    static RECT LogoRectangle(HWND sheet, HWND page, SIZE logo);

protected:
    void OnPaint() override;
    void OnMove(int x, int y) override;
    void OnDisplayChange(UINT bitsPerPixel, int cx, int cy) override;
    // Palette messages reach only top-level windows: the sheet passes them
    // on to its registered pages, whose background needs its palette.
    BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(HWND changer) override;
    void OnDestroy() override;

private:
    void DrawLogo(HDC dc) const;

    static constexpr int kMaxPages = 3;
    HWND m_pages[kMaxPages] = {};
    int m_pageCount = 0;
    int m_visible = 0;
    RECT m_rect{};
    UniqueBitmap m_logo;
};
