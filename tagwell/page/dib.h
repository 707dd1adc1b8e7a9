// CDib: one picture of the Setting Manager page (background or logo) held as
// a DIB section with a palette made from its own colour table, drawn at its
// size or stretched.
#pragma once

#include "handles.h"
#include "win32.h"

class CDib {
public:
    CDib();
    ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // 1 when the picture was loaded and attached, else 0 (the object stays empty).
    int LoadFromFile(LPCSTR path);
    int LoadFromResource(HINSTANCE instance, UINT id);

    // Copies the picture (or `source` of it, default the whole) to `dest`
    // (default the source's size) of dc, stretched with COLORONCOLOR when the
    // sizes differ, through `palette` or the picture's own. The copy's
    // result; 0 when no picture is loaded.
    int Draw(HDC dc, const RECT* dest, const RECT* source, HPALETTE palette, int foreground);

    void Release();

    HBITMAP Bitmap() const { return m_bitmap.get(); }
    const BITMAP& Description() const { return m_bm; }
    HPALETTE Palette() const { return m_palette.get(); }

private:
    int Attach(HBITMAP bitmap);
    int BuildPalette();

    UniqueBitmap m_bitmap;
    BITMAP m_bm;
    UniquePalette m_palette;
};

// The palette of a picture: its colour table, or the halftone palette for a
// picture without one. Null when it cannot be made. The page builds its
// background palette the same way.
HPALETTE PaletteOfBitmap(HBITMAP bitmap);
