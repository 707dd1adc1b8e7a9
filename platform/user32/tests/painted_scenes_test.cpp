// Pictures of windows painting through the public API, against the expected
// ones in goldens/: text in several faces, a palettized bitmap stretched onto
// a palettized screen, and a window partly covered by another.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// What a scene's window draws in its WM_PAINT.
using Painter = void (*)(HDC dc, const RECT& client);

// Each window's painter is its user data, set while it is created.
Painter g_creating = nullptr;

LRESULT CALLBACK SceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(g_creating));
    auto painter = reinterpret_cast<Painter>(GetWindowLongA(window, GWL_USERDATA));
    if (message != WM_PAINT || !painter) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    painter(dc, client);
    EndPaint(window, &ps);
    return 0;
}

// A captioned window at (x, y) whose client area `painter` draws.
HWND SceneWindow(const char* title, int x, int y, int cx, int cy, Painter painter,
                 int background = COLOR_WINDOW) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SceneProc;
    wc.lpszClassName = title;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    RegisterClassA(&wc);
    g_creating = painter;
    return CreateWindowExA(0, title, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, cx, cy,
                           nullptr, nullptr, nullptr, nullptr);
}

void ExpectWindowMatches(HWND window, const std::string& golden) {
    RECT area{};
    ASSERT_TRUE(GetWindowRect(window, &area));
    ExpectScreenMatchesGolden(area, golden);
}

HFONT Font(int height, const char* face, int weight, BYTE family, BYTE italic = FALSE) {
    return CreateFontA(height, 0, 0, 0, weight, italic, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                       family, face);
}

void DrawFaces(HDC dc, const RECT&) {
    struct Line {
        const char* face;
        int weight;
        BYTE family;
        BYTE italic;
        COLORREF color;
    } lines[] = {
        {"Times New Roman", FW_NORMAL, FF_ROMAN, FALSE, RGB(0, 0, 0)},
        {"Times New Roman", FW_BOLD, FF_ROMAN, TRUE, RGB(128, 0, 0)},
        {"Arial", FW_NORMAL, FF_SWISS, FALSE, RGB(0, 0, 128)},
        {"Arial", FW_BOLD, FF_SWISS, FALSE, RGB(0, 128, 0)},
    };
    int y = 4;
    for (const Line& line : lines) {
        HFONT font = Font(-16, line.face, line.weight, line.family, line.italic);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, line.color);
        SetBkMode(dc, TRANSPARENT);
        const char text[] = "Quick brown fox: 1024 x 768";
        TextOutA(dc, 6, y, text, static_cast<int>(std::strlen(text)));
        SelectObject(dc, old);
        DeleteObject(font);
        y += 22;
    }
}

// A 16 x 8 palettized bitmap of colours the halftone palette lacks: two
// ramps (reds above, blue-greens below), each column one palette entry.
constexpr int kRampWidth = 16;

PALETTEENTRY RampColour(int index) {
    return index < kRampWidth ? PALETTEENTRY{BYTE(70 + index * 11), 20, 40, 0}
                              : PALETTEENTRY{10, BYTE(60 + (index - kRampWidth) * 12), 150, 0};
}

HBITMAP RampBitmap() {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2 * kRampWidth];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), kRampWidth, -8, 1, 8, BI_RGB, 0, 0, 0,
                   2 * kRampWidth, 0};
    for (int i = 0; i < 2 * kRampWidth; ++i) {
        PALETTEENTRY c = RampColour(i);
        info.colors[i] = {c.peBlue, c.peGreen, c.peRed, 0};
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* rows = static_cast<BYTE*>(bits);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kRampWidth; ++x) rows[y * 16 + x] = BYTE(x + (y < 4 ? 0 : kRampWidth));
    return bitmap;
}

HPALETTE RampPalette() {
    struct {
        WORD version, count;
        PALETTEENTRY entries[2 * kRampWidth];
    } palette{0x300, 2 * kRampWidth, {}};
    for (int i = 0; i < 2 * kRampWidth; ++i) palette.entries[i] = RampColour(i);
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

// The ramp stretched five times wide with COLORONCOLOR and shrunk with
// HALFTONE below it, through the ramp's own realized palette.
void DrawStretchedRamp(HDC dc, const RECT&) {
    HPALETTE palette = RampPalette();
    HPALETTE oldPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    HBITMAP bitmap = RampBitmap();
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 4, 4, kRampWidth * 5, 40, memory, 0, 0, kRampWidth, 8, SRCCOPY);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, 4, 48, kRampWidth * 5, 6, memory, 0, 0, kRampWidth, 8, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    SelectPalette(dc, oldPalette, FALSE);
    DeleteObject(palette);
}

void DrawBelow(HDC dc, const RECT& client) {
    HBRUSH red = CreateSolidBrush(RGB(192, 0, 0));
    FillRect(dc, &client, red);
    DeleteObject(red);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT text = client;
    DrawTextA(dc, "The lower window paints all of its client area", -1, &text, DT_WORDBREAK);
}

void DrawAbove(HDC dc, const RECT& client) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 160));
    FillRect(dc, &client, blue);
    DeleteObject(blue);
}

}  // namespace

TEST(PaintedScenes, TextInTwoFacesWithBoldAndItalic) {
    TestMachine machine(AtDepth(32));
    HWND window = SceneWindow("Faces", 10, 10, 240, 120, DrawFaces);
    PumpMessages();
    ExpectWindowMatches(window, "faces_32");
}

TEST(PaintedScenes, PalettizedBitmapStretchedThroughTheRealizedPalette) {
    TestMachine machine(AtDepth(8));
    HWND window = SceneWindow("Stretched", 10, 10, 100, 84, DrawStretchedRamp);
    PumpMessages();
    ExpectWindowMatches(window, "stretched_8");
    // The ramp's colours are not in the halftone palette: each shows exactly
    // only because realizing put it into the system palette.
    HDC dc = GetDC(window);
    for (int column : {0, 7, 15}) {
        PALETTEENTRY c = RampColour(column);
        EXPECT_EQ(GetPixel(dc, 4 + column * 5 + 2, 10), RGB(c.peRed, c.peGreen, c.peBlue))
            << "column " << column;
    }
    ReleaseDC(window, dc);
}

TEST(PaintedScenes, CoveredPartOfALowerWindowIsNotPainted) {
    TestMachine machine(AtDepth(32));
    HWND below = SceneWindow("Below", 10, 10, 160, 100, DrawBelow);
    PumpMessages();
    HWND above = SceneWindow("Above", 90, 50, 120, 90, DrawAbove, COLOR_3DFACE);
    PumpMessages();
    // Repainting the lower window, by WM_PAINT and through a DC of its own,
    // leaves what the upper one covers alone.
    InvalidateRect(below, nullptr, TRUE);
    PumpMessages();
    HDC dc = GetDC(below);
    RECT all{0, 0, 400, 400};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(below, dc);
    InvalidateRect(below, nullptr, TRUE);
    PumpMessages();
    RECT b{}, a{};
    GetWindowRect(below, &b);
    GetWindowRect(above, &a);
    ExpectScreenMatchesGolden(RECT{b.left, b.top, a.right, a.bottom}, "covered_32");
}
