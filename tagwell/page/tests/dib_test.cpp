/*
 * Tests CDib on a TestMachine whose C: drive maps to host paths. One 8-bit picture comes from a
 * resource and fixture copies come from files. The tests check the bitmap description and palette
 * after each kind of load, and the empty state after failed loads. They also check drawing at full
 * size, stretched, and from a part of the picture, read back pixel by pixel from a 32-bit canvas.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dib.h"
#include "testing/test_machine.h"

using namespace vyx::testing;

namespace {

constexpr UINT kEightBitPicture = 100, kTrueColourPicture = 101;

// A 32-bit DIB section to draw into, cleared to black.
struct Canvas {
    explicit Canvas(int width, int height) : dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        // The negative height makes the section top-down, so GetPixel's row 0 is the picture's top
        // row. At 32 bits, colours read back without loss.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Entry i of the 8-bit picture's table, and its pixels (top row first).
COLORREF Entry(int i) { return RGB(i, 255 - i, (i * 3) & 255); }
// Table indices of the 4 x 2 pictures.
const int kPixels[2][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}};

std::string CopyToC(const TestMachine& m, const char* name) {
    // Copies the fixture onto the machine's C: and returns the path as the code under test sees
    // it.
    std::filesystem::copy_file(std::filesystem::path(PICTURE_FIXTURES) / name, m.HostPathOnC(name));
    return std::string("C:\\") + name;
}

}  // namespace

TEST(Dib, EightBitPictureGetsItsOwnPalette) {
    TestMachine m;
    CDib dib;
    ASSERT_EQ(dib.LoadFromResource(GetModuleHandleA(nullptr), kEightBitPicture), 1);
    const BITMAP& bm = dib.Description();
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    // One byte per pixel, and 4 pixels are already a multiple of 4 bytes, so the rows carry no
    // padding.
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_NE(bm.bmBits, nullptr);
    ASSERT_NE(dib.Palette(), nullptr);
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(dib.Palette(), 0, 256, entries), 256u);
    for (int i : {0, 1, 100, 255}) {
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), Entry(i)) << i;
        EXPECT_EQ(entries[i].peFlags, 0);
    }
}

TEST(Dib, TrueColourPictureGetsTheHalftonePalette) {
    TestMachine m;
    CDib dib;
    ASSERT_EQ(dib.LoadFromFile(CopyToC(m, "rgb24.bmp").c_str()), 1);
    EXPECT_EQ(dib.Description().bmBitsPixel, 24);
    PALETTEENTRY mine[256], halftone[256];
    ASSERT_EQ(GetPaletteEntries(dib.Palette(), 0, 256, mine), 256u);
    HPALETTE reference = CreateHalftonePalette(nullptr);
    GetPaletteEntries(reference, 0, 256, halftone);
    DeleteObject(reference);
    // The 24-bit picture has no colour table, so its palette must equal the halftone palette entry
    // for entry.
    EXPECT_EQ(std::memcmp(mine, halftone, sizeof mine), 0);
}

TEST(Dib, FailedLoadsLeaveItEmpty) {
    TestMachine m;
    CDib dib;
    EXPECT_EQ(dib.LoadFromFile("C:\\missing.bmp"), 0);
    std::filesystem::path notBitmap = m.HostPathOnC("text.bmp");
    std::ofstream(notBitmap) << "not a picture";
    EXPECT_EQ(dib.LoadFromFile("C:\\text.bmp"), 0);
    EXPECT_EQ(dib.LoadFromResource(GetModuleHandleA(nullptr), 999), 0);
    // After three failed loads of different kinds, nothing is held.
    EXPECT_EQ(dib.Bitmap(), nullptr);
    EXPECT_EQ(dib.Palette(), nullptr);
    EXPECT_EQ(dib.Description().bmWidth, 0);
    Canvas canvas(4, 2);
    EXPECT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 1), 0);
    // A failed draw returns 0 and leaves the black canvas unchanged.
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 0, 0));
}

TEST(Dib, DrawsAtItsSizeOrStretched) {
    TestMachine m;
    CDib dib;
    ASSERT_EQ(dib.LoadFromFile(CopyToC(m, "pal8.bmp").c_str()), 1);
    Canvas canvas(8, 4);
    HGDIOBJ palette = GetCurrentObject(canvas.dc, OBJ_PAL);

    // The same size: a plain copy, the stretch mode untouched.
    EXPECT_NE(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 1), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(canvas.dc, x, y), Entry(kPixels[y][x]));
    // BLACKONWHITE is a DC's default mode, so its survival shows the equal-size draw did not set a
    // mode.
    EXPECT_EQ(GetStretchBltMode(canvas.dc), BLACKONWHITE);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PAL), palette);  // the old palette is back

    // Another size: stretched with COLORONCOLOR.
    RECT whole{0, 0, 8, 4};
    EXPECT_NE(dib.Draw(canvas.dc, &whole, nullptr, nullptr, 0), 0);
    EXPECT_EQ(GetStretchBltMode(canvas.dc), COLORONCOLOR);
    // Doubled in both directions, each source pixel fills a 2 x 2 block. For example, (3, 1) reads
    // kPixels[0][1] = 20.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(GetPixel(canvas.dc, x, y), Entry(kPixels[y / 2][x / 2])) << x << "," << y;

    // A part of the picture at a place of the canvas.
    RECT part{1, 1, 3, 2}, at{5, 3, 7, 4};
    // Source rectangle {1, 1, 3, 2} is row 1, columns 1 and 2, which hold 60 and 70. They land at
    // (5, 3) and (6, 3).
    EXPECT_NE(dib.Draw(canvas.dc, &at, &part, nullptr, 1), 0);
    EXPECT_EQ(GetPixel(canvas.dc, 5, 3), Entry(60));
    EXPECT_EQ(GetPixel(canvas.dc, 6, 3), Entry(70));

    dib.Release();
    EXPECT_EQ(dib.Bitmap(), nullptr);
    // Once released, drawing fails just as it does after a failed load.
    EXPECT_EQ(dib.Draw(canvas.dc, nullptr, nullptr, nullptr, 1), 0);
}
