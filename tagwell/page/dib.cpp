/*
 * Holds one picture as an owned DIB section, together with its BITMAP description and a palette
 * made from it. Both loaders hand the loaded bitmap to Attach, which takes it over, records its
 * description and builds the palette. Draw then copies the picture through that palette or one the
 * caller gives. Release frees the palette, clears the description and frees the bitmap.
 */
#include "dib.h"

#include <cstring>
#include <vector>

CDib::CDib() { std::memset(&m_bm, 0, sizeof m_bm); }

CDib::~CDib() { Release(); }

int CDib::LoadFromFile(LPCSTR path) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0,
                   LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    return bitmap ? Attach(bitmap) : 0;
}

int CDib::LoadFromResource(HINSTANCE instance, UINT id) {
    auto bitmap = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0,
                                                  0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    return bitmap ? Attach(bitmap) : 0;
}

// Takes ownership of bitmap even on failure: a bitmap whose description cannot be read is deleted
// here. Returns 1 only when a palette was made.
int CDib::Attach(HBITMAP bitmap) {
    BITMAP bm;
    if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm)) {
        if (bitmap) DeleteObject(bitmap);
        return 0;
    }
    m_bitmap.reset(bitmap);
    m_bm = bm;
    m_palette.reset();
    return BuildPalette();
}

int CDib::BuildPalette() {
    m_palette.reset(PaletteOfBitmap(m_bitmap.get()));
    return m_palette ? 1 : 0;
}

HPALETTE PaletteOfBitmap(HBITMAP bitmap) {
    HDC screen = GetDC(nullptr);
    RGBQUAD table[256];
    UINT count = 0;
    {
        UniqueDC memory(CreateCompatibleDC(screen));
        SelectedObject selected(memory.get(), bitmap);
        if (selected) count = GetDIBColorTable(memory.get(), 0, 256, table);
    }
    HPALETTE palette = nullptr;
    // A 256-colour table gives count 256 and a LOGPALETTE header plus 256 entries; a picture with
    // no table gives 0 and the halftone palette.
    if (count > 0) {
        std::vector<BYTE> bytes(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(count);
        for (UINT i = 0; i < count; ++i)
            logical->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        palette = CreatePalette(logical);
    } else {
        palette = CreateHalftonePalette(screen);
    }
    ReleaseDC(nullptr, screen);
    return palette;
}

int CDib::Draw(HDC dc, const RECT* dest, const RECT* source, HPALETTE palette, int foreground) {
    if (!m_bitmap) return 0;
    // A foreground of 0 selects the palette as a background palette.
    SelectedPalette selectedPalette(dc, palette ? palette : m_palette.get(), !foreground);
    RealizePalette(dc);
    // With both rectangles null, a 100x50 picture is copied to (0,0)-(100,50) by BitBlt; a dest of
    // 200x100 stretches it instead.
    RECT from = source ? *source : RECT{0, 0, m_bm.bmWidth, m_bm.bmHeight};
    RECT to = dest ? *dest : from;
    int fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
    int toWidth = to.right - to.left, toHeight = to.bottom - to.top;
    UniqueDC memory(CreateCompatibleDC(dc));
    SelectedObject selected(memory.get(), m_bitmap.get());
    if (fromWidth == toWidth && fromHeight == toHeight)
        return BitBlt(dc, to.left, to.top, toWidth, toHeight, memory.get(), from.left, from.top,
                      SRCCOPY);
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchBlt(dc, to.left, to.top, toWidth, toHeight, memory.get(), from.left, from.top,
                      fromWidth, fromHeight, SRCCOPY);
}

void CDib::Release() {
    m_palette.reset();
    std::memset(&m_bm, 0, sizeof m_bm);
    m_bitmap.reset();
}
