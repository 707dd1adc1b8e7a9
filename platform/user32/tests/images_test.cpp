/*
 * Checks loading BMP files with LoadImageA and resizing and copying them with CopyImage. PackedDib
 * and BmpFile assemble files byte by byte, and Pictures lists files of each depth, row order and
 * RLE coding together with pixels to probe. Each test writes a file to drive C of its TestMachine,
 * loads it, and reads pixels back through PixelOf. Damaged files must fail with ERROR_BAD_FORMAT.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Appends the lowest `bytes` bytes of v, lowest byte first.
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
}

// A packed DIB: info header, colour table (entry i is RGB(i*60, 255-i, i)), bits.
std::string PackedDib(int width, int height, int bits, DWORD compression, const std::string& data,
                      int colors = -1) {
    std::string out;
    Le(out, 40, 4);
    Le(out, width, 4);
    // A negative height keeps its two's-complement bits, so -2 is written as a top-down DIB two
    // rows high.
    Le(out, static_cast<uint32_t>(height), 4);
    Le(out, 1, 2);
    Le(out, bits, 2);
    Le(out, compression, 4);
    Le(out, static_cast<uint32_t>(data.size()), 4);
    Le(out, 0, 4);
    Le(out, 0, 4);
    // colors overrides the number of table entries; by default it is 1 << bits for depths up to 8
    // and none above.
    int count = colors >= 0 ? colors : bits <= 8 ? 1 << bits : 0;
    Le(out, count, 4);
    Le(out, 0, 4);
    // RGB puts red in the low byte, but a table entry is stored blue, green, red. So this entry
    // reads back as Entry(i): blue i, green 255 - i, red (i * 60) & 255.
    for (int i = 0; i < count; ++i) Le(out, RGB(i, 255 - i, (i * 60) & 255), 4);
    return out + data;
}

// Writes the 14-byte file header: "BM", the file size, a reserved 0 and the offset of the bits.
// That offset assumes a 40-byte header and `colors` table entries, so colors must match what
// PackedDib wrote.
std::string BmpFile(const std::string& dib, int colors) {
    std::string out = "BM";
    Le(out, static_cast<uint32_t>(14 + dib.size()), 4);
    Le(out, 0, 4);
    Le(out, 14 + 40 + 4 * colors, 4);
    return out + dib;
}

// For example, Entry(5) is RGB(44, 250, 5), since 300 & 255 is 44.
COLORREF Entry(int i) { return RGB((i * 60) & 255, 255 - i, i); }

std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

struct Picture {
    const char* name;
    std::string file;
    int width, height;
    struct Probe {
        int x, y;
        COLORREF color;
    };
    std::vector<Probe> probes;
};

// RLE8 is bottom-up too, so the run of 7s fills row 1 and the literal 1, 2, 4 fills row 0. The
// RLE4 run alternates its two nibbles, 5 and 9. In the big picture only the bottom row's first two
// pixels are coded; every other pixel reads as index 0.
std::vector<Picture> Pictures() {
    // Rows are padded to 4 bytes, and the first stored row of a bottom-up file is the bottom one,
    // so bytes 1, 2, 3 give (0, 1) as RGB(3, 2, 1). The 16-bit pixel 0x7C1F is 5-5-5 with red and
    // blue all ones and green 0. The 9-pixel 1-bit row keeps pixel 8 in its second byte.
    return {
        {"24 bits, bottom-up", BmpFile(PackedDib(2, 2, 24, BI_RGB, Bytes({1, 2, 3, 4, 5, 6, 0, 0,
                                                                          7, 8, 9, 10, 11, 12, 0, 0})), 0),
         2, 2, {{0, 1, RGB(3, 2, 1)}, {1, 0, RGB(12, 11, 10)}}},
        {"8 bits, top-down", BmpFile(PackedDib(3, -2, 8, BI_RGB, Bytes({5, 6, 7, 0, 8, 9, 10, 0})), 256),
         3, 2, {{0, 0, Entry(5)}, {2, 1, Entry(10)}}},
        {"4 bits", BmpFile(PackedDib(3, 1, 4, BI_RGB, Bytes({0x12, 0x30, 0, 0})), 16),
         3, 1, {{0, 0, Entry(1)}, {1, 0, Entry(2)}, {2, 0, Entry(3)}}},
        {"1 bit", BmpFile(PackedDib(9, 1, 1, BI_RGB, Bytes({0x80, 0x80, 0, 0})), 2),
         9, 1, {{0, 0, Entry(1)}, {1, 0, Entry(0)}, {8, 0, Entry(1)}}},
        {"16 bits", BmpFile(PackedDib(1, 1, 16, BI_RGB, Bytes({0x1F, 0x7C, 0, 0})), 0),
         1, 1, {{0, 0, RGB(255, 0, 255)}}},
        {"32 bits", BmpFile(PackedDib(1, 1, 32, BI_RGB, Bytes({1, 2, 3, 0})), 0),
         1, 1, {{0, 0, RGB(3, 2, 1)}}},
        // A run of 3, end of line, a literal of 3 (padded), end of bitmap.
        {"RLE8", BmpFile(PackedDib(3, 2, 8, BI_RLE8, Bytes({3, 7, 0, 0, 0, 3, 1, 2, 4, 0, 0, 1})), 256),
         3, 2, {{0, 1, Entry(7)}, {2, 1, Entry(7)}, {0, 0, Entry(1)}, {2, 0, Entry(4)}}},
        {"RLE4", BmpFile(PackedDib(4, 1, 4, BI_RLE4, Bytes({4, 0x59, 0, 1})), 16),
         4, 1, {{0, 0, Entry(5)}, {1, 0, Entry(9)}, {2, 0, Entry(5)}, {3, 0, Entry(9)}}},
        // Four bytes of runs for four megapixels: a small file may hold a big picture.
        {"RLE4, big and mostly empty",
         BmpFile(PackedDib(2048, 2048, 4, BI_RLE4, Bytes({2, 0x33, 0, 1})), 16), 2048, 2048,
         {{0, 2047, Entry(3)}, {1, 2047, Entry(3)}, {2, 2047, Entry(0)}, {2047, 0, Entry(0)}}},
    };
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Selects the bitmap into a temporary memory DC and puts the DC's own bitmap back before deleting
// it, so the bitmap can afterwards be selected or deleted elsewhere.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

}  // namespace

TEST(Images, BitmapFilesOfEveryDepthAndOrder) {
    TestMachine m;
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.name);
        Write(m.HostPathOnC("p.bmp"), p.file);
        // Each file is loaded twice: as a DIB section, where bmBits points at the pixels, and as a
        // device bitmap, where bmBits is null. The probes must agree both times.
        for (UINT flags : {UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION), UINT(LR_LOADFROMFILE)}) {
            // LR_DEFAULTSIZE with 0 by 0 keeps the file's own size, and C:\P.BMP finds p.bmp
            // despite the case.
            auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, "C:\\P.BMP", IMAGE_BITMAP, 0, 0,
                                                          flags | LR_DEFAULTSIZE));
            ASSERT_NE(bitmap, nullptr);
            BITMAP bm{};
            ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
            EXPECT_EQ(bm.bmWidth, p.width);
            EXPECT_EQ(bm.bmHeight, p.height);
            EXPECT_EQ(bm.bmBits != nullptr, (flags & LR_CREATEDIBSECTION) != 0);
            for (const Picture::Probe& probe : p.probes)
                EXPECT_EQ(PixelOf(bitmap, probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    }
}

TEST(Images, DamagedFilesFailCleanly) {
    TestMachine m;
    // The 8-bit top-down picture: 14 + 40 + 1024 + 8 = 1086 bytes.
    std::string good = Pictures()[1].file;
    // shortTable ends 100 bytes into the 1024-byte colour table.
    std::string huge = good, badDepth = good, shortTable = good.substr(0, 14 + 40 + 100);
    // Offset 18 is the width; setting its top byte turns 3 into 0x7F000003.
    huge[18 + 3] = 0x7F;       // width 2 G
    // 14 + 14 is the depth field of the info header.
    badDepth[14 + 14] = 3;     // 3 bits per pixel
    // A 46-byte info header with BI_BITFIELDS, the file ending inside its masks.
    const std::string shortMasks(
        "\x42\x4d\x3e\x04\x00\x00\x00\x00\x00\x00\x36\x04\x28\x00\x2e\x00"
        "\x00\x00\x04\x00\x00\x00\x02\x00\x00\x00\x01\x00\x08\x00\x03\x00"
        "\x00\x00\x00\x00\x08\x00\x40\x00\x00\x00\x00\x01\x00\x01\x00\x60"
        "\xd0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
        62);
    struct Case {
        const char* name;
        std::string bytes;
        DWORD error;
    } cases[] = {
        {"empty", "", ERROR_BAD_FORMAT},
        {"not a bitmap", "GIF89a", ERROR_BAD_FORMAT},
        {"header cut", good.substr(0, 30), ERROR_BAD_FORMAT},
        {"colour table cut", shortTable, ERROR_BAD_FORMAT},
        {"rows cut", good.substr(0, good.size() - 1), ERROR_BAD_FORMAT},
        {"huge width", huge, ERROR_BAD_FORMAT},
        {"odd depth", badDepth, ERROR_BAD_FORMAT},
        {"masks past the file", shortMasks, ERROR_BAD_FORMAT},
        {"run past the row", BmpFile(PackedDib(2, 1, 8, BI_RLE8, Bytes({3, 1, 0, 1})), 256), ERROR_BAD_FORMAT},
        {"no end of bitmap", BmpFile(PackedDib(2, 1, 8, BI_RLE8, Bytes({2, 1})), 256), ERROR_BAD_FORMAT},
        {"literal cut", BmpFile(PackedDib(4, 1, 8, BI_RLE8, Bytes({0, 4, 1})), 256), ERROR_BAD_FORMAT},
        {"RLE beyond 64 megapixels",
         BmpFile(PackedDib(8193, 8192, 4, BI_RLE4, Bytes({0, 1})), 16), ERROR_BAD_FORMAT},
    };
    // In the RLE cases, the first has a run of 3 in a row 2 wide, the second a run with no
    // end-of-bitmap code after it, and the third a literal of 4 with one byte present. The last
    // has only an end code, but 8193 * 8192 = 67,117,056 pixels exceeds 64 * 1024 * 1024 =
    // 67,108,864, so its size alone is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(m.HostPathOnC("bad.bmp"), c.bytes);
        SetLastError(0xdeadbeef);
        EXPECT_EQ(LoadImageA(nullptr, "C:\\bad.bmp", IMAGE_BITMAP, 0, 0,
                             LR_LOADFROMFILE | LR_CREATEDIBSECTION), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadImageA(nullptr, "C:\\missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Images, SizesAndCopies) {
    TestMachine m;
    Write(m.HostPathOnC("p.bmp"), Pictures()[1].file);
    // Asking 6 by 4 for the 3 by 2 picture doubles each pixel, so (5, 3) shows the picture's (2,
    // 1), which is Entry(10), and the DIB section stays at 8 bits per pixel.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, "C:\\p.bmp", IMAGE_BITMAP, 6, 4, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 6);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
    EXPECT_EQ(PixelOf(bitmap, 5, 3), Entry(10));  // stretched: each pixel twice
    // Sizes of 0 keep 6 by 4. Without LR_CREATEDIBSECTION the copy has no bmBits, and its (0, 0)
    // still shows Entry(5).
    auto copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    BITMAP bm{};
    GetObjectA(copy, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmBitsPixel, 32);  // a bitmap of the screen's depth
    EXPECT_EQ(bm.bmBits, nullptr);
    EXPECT_EQ(PixelOf(copy, 0, 0), Entry(5));
    // LR_COPYRETURNORG with the original's own size returns the original handle rather than a
    // copy.
    EXPECT_EQ(CopyImage(bitmap, IMAGE_BITMAP, 6, 4, LR_COPYRETURNORG), bitmap);
    // LR_COPYDELETEORG deletes the original once the 3 by 2 copy exists, so GetObjectType then
    // finds no object.
    auto smaller = CopyImage(bitmap, IMAGE_BITMAP, 3, 2, LR_COPYDELETEORG | LR_CREATEDIBSECTION);
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // the original went
    // A null image gives a null result.
    EXPECT_EQ(CopyImage(nullptr, IMAGE_BITMAP, 0, 0, 0), nullptr);
}
