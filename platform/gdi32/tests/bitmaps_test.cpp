/*
 * Tests bitmaps and drawing through device contexts. It covers DIB sections at every depth, the
 * refusal of bad descriptions, copies that convert and clip, stretch modes, raster operations with
 * brushes, system colours, the rules for selecting bitmaps, GetDIBits and SetDIBits in both row
 * orders, and failures when memory runs out. Each test runs inside its own TestMachine. MemoryDC
 * puts back the previously selected object before it deletes its context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// A DIB header with a colour table of up to 256 entries.
struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

Info DibInfo(int width, int height, int bits) {
    Info info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    // The bytes are stored blue, green, red. Entry 9 is RGB(9, 246, 63). Entry 100 is RGB(100,
    // 155, 188), because 700 wraps to 188. Entry 200 is RGB(200, 55, 120), because 1400 wraps to
    // 120.
    for (int i = 0; i < 256; ++i)
        info.colors[i] = {BYTE(i * 7), BYTE(255 - i), BYTE(i), 0};  // RGB(i, 255 - i, 7i)
    return info;
}

HBITMAP Dib(int width, int height, int bits, void** pixels = nullptr) {
    Info info = DibInfo(width, height, bits);
    void* ignored;
    // When the caller does not want the pixel pointer, a local variable receives it.
    return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                            pixels ? pixels : &ignored, nullptr, 0);
}

// A memory context holding `bitmap`, released with the test.
struct MemoryDC {
    explicit MemoryDC(HBITMAP b) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, b)) {}
    ~MemoryDC() {
        // The previous object is selected back before DeleteDC.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HDC dc;
    HGDIOBJ old;
};

}  // namespace

TEST(Bitmaps, DibSectionsAtEveryDepth) {
    TestMachine m;
    struct Case {
        int bits;
        LONG widthBytes;  // for 5 pixels
        COLORREF stored;  // what a pixel keeps of `wanted`
    } cases[] = {
        {1, 4, RGB(1, 254, 7)},  // the nearer of the table's two entries
        {4, 4, RGB(15, 240, 105)},
        {8, 8, RGB(200, 55, 120)},  // entry 200 holds it exactly
        {16, 12, RGB(206, 49, 123)},  // 5 bits a channel, widened
        {24, 16, RGB(200, 55, 120)},
        {32, 20, RGB(200, 55, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        void* pixels = nullptr;
        // A height of -3 makes a top-down DIB: GetObjectA reports bmHeight 3, while dsBmih keeps
        // -3. Rows of 5 pixels round up to whole DWORDs: 4 bytes at 1 and 4 bits, then 8, 12, 16
        // and 20 bytes.
        HBITMAP bitmap = Dib(5, -3, c.bits, &pixels);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(pixels, nullptr);
        DIBSECTION ds;
        // Filling with 0xCC shows whether GetObjectA writes every field checked below.
        std::memset(&ds, 0xCC, sizeof ds);
        EXPECT_EQ(GetObjectA(bitmap, sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidth, 5);
        EXPECT_EQ(ds.dsBm.bmHeight, 3);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bits);
        EXPECT_EQ(ds.dsBm.bmBits, pixels);
        EXPECT_EQ(ds.dsBmih.biHeight, -3);
        BITMAP bm;
        EXPECT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
        // A null buffer of size 0 asks only for the size, which is the size of BITMAP.
        EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof bm));

        MemoryDC mem(bitmap);
        const COLORREF wanted = RGB(200, 55, 120);
        // In the 1-bit case, entry 0, RGB(0, 255, 0), is at squared distance 94400 and entry 1,
        // RGB(1, 254, 7), is at 91971, so entry 1 is stored. At 16 bits the channels keep 25, 6
        // and 15, which widen to 206, 49 and 123.
        EXPECT_EQ(SetPixel(mem.dc, 4, 2, wanted), c.stored);
        EXPECT_EQ(GetPixel(mem.dc, 4, 2), c.stored);
        // x = 5 is one past the last column, so GetPixel returns CLR_INVALID.
        EXPECT_EQ(GetPixel(mem.dc, 5, 0), CLR_INVALID);
        // The bitmap is still selected into mem.dc, so deleting it fails.
        EXPECT_TRUE(DeleteObject(bitmap) == FALSE);  // still selected
    }
}

TEST(Bitmaps, BadDescriptionsAreRefused) {
    TestMachine m;
    struct Case {
        int width, height, bits;
    } cases[] = {{0, 4, 8}, {4, 0, 8}, {4, 4, 7}, {4, 4, 0}, {40000, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Setting a sentinel first proves that the refusal itself sets ERROR_INVALID_PARAMETER.
        // The cases are zero width, zero height, bit counts of 7 and 0, and a width of 40000.
        SetLastError(0xdeadbeef);
        EXPECT_EQ(Dib(c.width, c.height, c.bits), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // A bitmap with two planes is refused.
    EXPECT_EQ(CreateBitmap(4, 4, 2, 8, nullptr), nullptr);
    // A handle that names no object reports a size of 0.
    EXPECT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(0x1234), 0, nullptr), 0);
}

TEST(Bitmaps, CopiesConvertBetweenDepthsAndClip) {
    TestMachine m;
    void* eightBits;
    HBITMAP eight = Dib(4, 4, 8, &eightBits);
    // Four rows of 4 bytes hold the whole 8-bit bitmap with no padding.
    std::memset(eightBits, 9, 16);  // table entry 9 everywhere
    HBITMAP wide = Dib(6, 6, 32);
    MemoryDC from(eight), to(wide);
    PatBlt(to.dc, 0, 0, 6, 6, BLACKNESS);
    // Partly outside both bitmaps: only the overlap is written.
    EXPECT_TRUE(BitBlt(to.dc, 3, -1, 10, 10, from.dc, 0, 0, SRCCOPY));
    // Destination row -1 takes source row 0, so source rows 1 to 3 land on rows 0 to 2, and
    // columns 3 to 5 take source columns 0 to 2. Row 3 and columns 0 to 2 stay black.
    COLORREF entry9 = RGB(9, 246, 63);
    struct Probe {
        int x, y;
        COLORREF color;
    } probes[] = {{3, 0, entry9}, {5, 2, entry9}, {2, 0, 0}, {3, 3, 0}, {5, 5, 0}};
    for (const Probe& p : probes) EXPECT_EQ(GetPixel(to.dc, p.x, p.y), p.color) << p.x << "," << p.y;
    // Back into 8 bits: colours take the nearest entry of the table.
    SetPixel(to.dc, 0, 0, RGB(100, 155, 190));  // entry 100 is (100, 155, 188)
    // The squared distance from RGB(100, 155, 190) to entry 100 is 4.
    EXPECT_TRUE(BitBlt(from.dc, 0, 0, 1, 1, to.dc, 0, 0, SRCCOPY));
    // With 4-byte rows stored bottom-up, row 0 starts at offset 3 * 4 = 12.
    EXPECT_EQ(static_cast<BYTE*>(eightBits)[12], 100);  // bottom-up: row 0 is stored last
}

TEST(Bitmaps, StretchModesDecideWhatAShrinkKeeps) {
    TestMachine m;
    HBITMAP source = Dib(4, 1, 32), dest = Dib(2, 1, 32);
    MemoryDC from(source), to(dest);
    // Black and white alternate, so each destination pixel of the shrink covers one black and one
    // white pixel.
    const COLORREF row[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
    for (int x = 0; x < 4; ++x) SetPixel(from.dc, x, 0, row[x]);
    struct Case {
        int mode;
        COLORREF expected;
    } cases[] = {{BLACKONWHITE, RGB(0, 0, 0)},
                 {WHITEONBLACK, RGB(255, 255, 255)},
                 {COLORONCOLOR, RGB(255, 255, 255)},  // the centre sample of each pair
                 {HALFTONE, RGB(128, 128, 128)}};
    // BLACKONWHITE keeps the black pixel of each pair, WHITEONBLACK keeps the white one, and
    // HALFTONE blends the pair to 128.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_NE(SetStretchBltMode(to.dc, c.mode), 0);
        EXPECT_EQ(GetStretchBltMode(to.dc), c.mode);
        EXPECT_TRUE(StretchBlt(to.dc, 0, 0, 2, 1, from.dc, 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(GetPixel(to.dc, 0, 0), c.expected);
        EXPECT_EQ(GetPixel(to.dc, 1, 0), c.expected);
    }
    // 9 is not a stretch mode, so the call returns 0.
    EXPECT_EQ(SetStretchBltMode(to.dc, 9), 0);
    // Enlarging repeats pixels; a negative width mirrors.
    HBITMAP big = Dib(8, 1, 32);
    MemoryDC wide(big);
    EXPECT_TRUE(StretchBlt(wide.dc, 0, 0, 8, 1, from.dc, 0, 0, 4, 1, SRCCOPY));
    // Each source pixel covers two destination pixels, so x reads row[x / 2].
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(wide.dc, x, 0), row[x / 2]) << x;
    // An origin of 7 with a width of -8 runs right to left: destination x 7 gets source pixel 0
    // and x 0 gets source pixel 3.
    EXPECT_TRUE(StretchBlt(wide.dc, 7, 0, -8, 1, from.dc, 0, 0, 4, 1, SRCCOPY));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(wide.dc, x, 0), row[3 - x / 2]) << x;
}

TEST(Bitmaps, RasterOperationsAndBrushes) {
    TestMachine m;
    HBITMAP bitmap = Dib(2, 1, 24);
    MemoryDC mem(bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(mem.dc, red);
    // A new memory context starts with the stock white brush.
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    struct Case {
        DWORD rop;
        COLORREF before, after;
    } cases[] = {
        {BLACKNESS, RGB(1, 2, 3), RGB(0, 0, 0)},
        {WHITENESS, RGB(1, 2, 3), RGB(255, 255, 255)},
        {DSTINVERT, RGB(1, 2, 3), RGB(254, 253, 252)},
        {PATCOPY, RGB(1, 2, 3), RGB(255, 0, 0)},
        {PATINVERT, RGB(1, 2, 3), RGB(254, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        // Each case resets the pixel first. DSTINVERT gives 255 minus each channel. PATINVERT XORs
        // with red, so red becomes 1 ^ 255 = 254 while green and blue stay.
        SetPixel(mem.dc, 0, 0, c.before);
        EXPECT_TRUE(PatBlt(mem.dc, 0, 0, 1, 1, c.rop));
        EXPECT_EQ(GetPixel(mem.dc, 0, 0), c.after);
    }
    // SRCCOPY needs a source, and PatBlt has none, so the call fails.
    EXPECT_FALSE(PatBlt(mem.dc, 0, 0, 1, 1, SRCCOPY));
    // FillRect takes a brush, or a system colour index plus one.
    RECT r{1, 0, 2, 1};
    // FillRect returns 1 when it succeeds.
    EXPECT_EQ(FillRect(mem.dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
    EXPECT_EQ(GetPixel(mem.dc, 1, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FillRect(mem.dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT)), 1);
    EXPECT_EQ(GetPixel(mem.dc, 1, 0), RGB(0, 0, 128));
    // Selecting the old brush back returns red. Red is then no longer selected, so the first
    // delete succeeds and the second fails.
    EXPECT_EQ(SelectObject(mem.dc, oldBrush), red);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
}

TEST(Bitmaps, SystemColoursKeepTheirDefaults) {
    TestMachine m;
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {{COLOR_BACKGROUND, RGB(0, 128, 128)}, {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
                 {COLOR_WINDOW, RGB(255, 255, 255)},   {COLOR_BTNFACE, RGB(192, 192, 192)},
                 {COLOR_BTNSHADOW, RGB(128, 128, 128)}, {COLOR_INFOBK, RGB(255, 255, 225)}};
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    // 99 is not a system colour index, so no brush comes back.
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));  // stock: "deleted", still there
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectA(face, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(Bitmaps, SelectingABitmapIntoASecondContextFails) {
    TestMachine m;
    HBITMAP bitmap = Dib(2, 2, 32);
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    // A fresh memory context already holds a bitmap, which is returned here as first.
    HGDIOBJ first = SelectObject(a, bitmap);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetObjectType(first), DWORD(OBJ_BITMAP));
    // A bitmap that is selected into one context can be neither selected into a second context nor
    // deleted.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the original bitmap back frees bitmap, so b can then select it.
    EXPECT_EQ(SelectObject(a, first), bitmap);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(b));  // releasing the context releases its bitmap
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(a));
}

TEST(Bitmaps, DibitsRoundTripBothRowOrders) {
    TestMachine m;
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    ASSERT_NE(bitmap, nullptr);
    Info query{};
    query.header.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer, the call fills query's header with the bitmap's width and the screen's
    // depth.
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&query),
                        DIB_RGB_COLORS), 1);
    EXPECT_EQ(query.header.biWidth, 3);
    EXPECT_EQ(query.header.biBitCount, 32);  // the default machine's depth
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        Info info = DibInfo(3, height, 24);
        // Three 24-bit pixels fill 9 bytes; the last 3 bytes pad the row to DwordStride(3, 24) =
        // 12.
        const BYTE rows[2][12] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0},
                                  {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0}};
        EXPECT_EQ(SetDIBits(screen, bitmap, 0, 2, rows, reinterpret_cast<BITMAPINFO*>(&info),
                            DIB_RGB_COLORS), 2);
        BYTE back[2][12];
        std::memset(back, 0xEE, sizeof back);
        EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, back, reinterpret_cast<BITMAPINFO*>(&info),
                            DIB_RGB_COLORS), 2);
        // Only the 9 pixel bytes of each row are compared, not the padding.
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(std::memcmp(back[y], rows[y], 9), 0) << y;
        MemoryDC mem(bitmap);
        // The first stored row is the bottom one of a bottom-up DIB.
        EXPECT_EQ(GetPixel(mem.dc, 0, height > 0 ? 1 : 0), RGB(3, 2, 1));
    }
    DeleteObject(bitmap);
    DeleteDC(screen);
}

// Memory running out is the function's documented failure, never a crash;
// each works again once there is memory.
TEST(Bitmaps, RunningOutOfMemoryFailsCleanly) {
    TestMachine m;
    HDC dc = CreateCompatibleDC(nullptr);
    Info info = DibInfo(16, 16, 8);
    void* bits = nullptr;
    struct Case {
        const char* what;
        std::function<HGDIOBJ()> call;
    } cases[] = {
        {"CreateCompatibleBitmap", [&] { return CreateCompatibleBitmap(dc, 64, 64); }},
        {"CreateDIBSection",
         [&] {
             return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
         }},
        {"CreateBitmap", [&] { return CreateBitmap(8, 8, 1, 32, nullptr); }},
        {"CreateCompatibleDC", [&] { return HGDIOBJ(CreateCompatibleDC(dc)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // out carries the call's result and last error; the expectations ask for a null handle and
        // ERROR_NOT_ENOUGH_MEMORY.
        auto out = CallWithoutMemory(c.call);
        EXPECT_EQ(out.result, nullptr);
        EXPECT_EQ(out.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
        // The same call, made again outside CallWithoutMemory, must succeed.
        HGDIOBJ made = c.call();
        ASSERT_NE(made, nullptr);
        // A memory context must go through DeleteDC; the other results are deleted as GDI objects.
        if (GetObjectType(made) == OBJ_MEMDC) DeleteDC(HDC(made));
        else DeleteObject(made);
    }
    DeleteDC(dc);
}
