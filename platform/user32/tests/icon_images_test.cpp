// Icons through LoadImageA: ICO files and icon groups of a module, the image
// chosen by the size asked for, every depth, and damaged files refused.
#include <gtest/gtest.h>

#include <filesystem>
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

// Bytes per DIB row, rounded up to whole 32-bit words: 16 pixels take 4 bytes at 1 bit and 48 at
// 24 bits.
int Stride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// An icon image as stored: a DIB of twice the height holding the colour rows
// (every pixel `colour`) and the mask (only the top left pixel transparent).
std::string IconImage(int size, int bits, COLORREF colour) {
    std::string out;
    // Only depths up to 8 get a colour table, with 1 << bits entries. Entry 1 is written as r <<
    // 16 | g << 8 | b, so its little-endian bytes come out as blue, green, red, 0.
    int colours = bits <= 8 ? 1 << bits : 0;
    // Header size 40, the width, and a height of two images, because the colour rows and the mask
    // share it.
    for (uint32_t v : {40u, uint32_t(size), uint32_t(2 * size)}) Le(out, v, 4);
    Le(out, 1, 2);
    Le(out, bits, 2);
    for (int i = 0; i < 6; ++i) Le(out, 0, 4);
    // Entry 1 is the colour; the pixels all use it.
    for (int i = 0; i < colours; ++i)
        Le(out, i == 1 ? (GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour)) : 0,
           4);
    // One row serves every line, since all pixels are alike. Indexed depths set each pixel to
    // index 1: at 1 bit its bit from the high end, at 4 bits the high nibble for even x and the
    // low nibble for odd x. The 24- and 32-bit rows hold blue, green, red, and at 32 bits the
    // fourth byte stays 0.
    std::string row(Stride(size, bits), '\0');
    for (int x = 0; x < size; ++x) {
        if (bits == 1) row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
        if (bits == 4) row[x / 2] = char(row[x / 2] | (x % 2 ? 0x01 : 0x10));
        if (bits == 8) row[x] = 1;
        if (bits >= 24) {
            row[x * bits / 8] = char(GetBValue(colour));
            row[x * bits / 8 + 1] = char(GetGValue(colour));
            row[x * bits / 8 + 2] = char(GetRValue(colour));
        }
    }
    for (int y = 0; y < size; ++y) out += row;
    // The AND mask has 1 bit per pixel, all 0 (opaque) except the first bit of the top row.
    std::string maskRow(Stride(size, 1), '\0');
    for (int y = 0; y < size; ++y) {
        std::string r = maskRow;
        if (y == size - 1) r[0] = char(0x80);  // bottom-up: the last row is the top one
        out += r;
    }
    return out;
}

// One image of an ICO file: its square size in pixels, its depth and its colour.
struct Image {
    int size, bits;
    COLORREF colour;
};

// Builds the directory (reserved 0, type 1, count), then one 16-byte entry per image, then the
// images in order. The first image starts at 6 + 16 * count, for example 38 with two images.
std::string IcoFile(const std::vector<Image>& images) {
    std::string directory, data;
    Le(directory, 0, 2);
    Le(directory, 1, 2);
    Le(directory, uint32_t(images.size()), 2);
    size_t offset = 6 + 16 * images.size();
    for (const Image& i : images) {
        std::string image = IconImage(i.size, i.bits, i.colour);
        // Width and height each take one byte, then a colour count (only below 8 bits, else 0), a
        // reserved byte, planes, depth, the image's length and its offset from the start of the
        // file.
        directory += char(i.size);
        directory += char(i.size);
        directory += char(i.bits < 8 ? 1 << i.bits : 0);
        directory += '\0';
        Le(directory, 1, 2);
        Le(directory, i.bits, 2);
        Le(directory, uint32_t(image.size()), 4);
        Le(directory, uint32_t(offset + data.size()), 4);
        data += image;
    }
    return directory + data;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The size of an icon's image and the colour of its pixel (1, 1).
struct Seen {
    LONG width;
    COLORREF colour;
};

// Returns {0, CLR_INVALID} when GetIconInfo rejects the handle. The colour and mask bitmaps that
// GetIconInfo hands back are deleted after reading. The pixel is read at (1, 1), away from the
// corner that the mask makes transparent.
Seen Look(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {0, CLR_INVALID};
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmColor);
    COLORREF colour = GetPixel(dc, 1, 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bm.bmWidth, colour};
}

// kWhite is the canvas fill, which shows wherever the mask lets the background through.
constexpr COLORREF kSmall = RGB(200, 30, 0), kLarge = RGB(0, 40, 220), kWhite = RGB(255, 255, 255);

}  // namespace

TEST(IconImages, FilesOfEveryDepthGiveTheImageOfTheSizeAsked) {
    TestMachine m;
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(std::to_string(bits) + " bits per pixel");
        // The file is written as app.ico but loaded as C:\APP.ICO, so drive C must match names
        // regardless of case.
        Write(m.HostPathOnC("app.ico"), IcoFile({{16, bits, kSmall}, {32, bits, kLarge}}));
        struct Case {
            int width;
            UINT flags;
            LONG image;
            COLORREF colour;
        } cases[] = {
            {16, 0, 16, kSmall},
            {0, LR_DEFAULTSIZE, 32, kLarge},
            {0, 0, 32, kLarge},
            {20, 0, 16, kSmall},  // the nearest
            {48, 0, 32, kLarge},
        };
        // The file holds 16 and 32. Asking 16 picks the small image, and both LR_DEFAULTSIZE with
        // 0 and a plain 0 give the 32 one. 20 is 4 from 16 and 12 from 32, so it gets the small
        // one; 48 is nearest 32.
        for (const Case& c : cases) {
            auto icon = static_cast<HICON>(LoadImageA(nullptr, "C:\\APP.ICO", IMAGE_ICON, c.width,
                                                      c.width, c.flags | LR_LOADFROMFILE));
            ASSERT_NE(icon, nullptr) << c.width;
            Seen seen = Look(icon);
            EXPECT_EQ(seen.width, c.image) << c.width;
            EXPECT_EQ(seen.colour, c.colour) << c.width;
            // Each icon is destroyed before the next load, and each depth overwrites the same
            // file.
            EXPECT_TRUE(DestroyIcon(icon));
        }
    }
}

TEST(IconImages, DrawnThroughTheMaskAtTheSizeAsked) {
    TestMachine m;
    // The two images differ in depth as well as size: 8 bits at 16, 24 bits at 32.
    Write(m.HostPathOnC("app.ico"), IcoFile({{16, 8, kSmall}, {32, 24, kLarge}}));
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A 64 by 64 top-down canvas, larger than any icon drawn on it.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, canvas);
    struct Case {
        int width;
        UINT flags;
        int shown;  // pixels across
        COLORREF colour;
    } cases[] = {{16, 0, 16, kSmall}, {0, LR_DEFAULTSIZE, 32, kLarge}, {48, 0, 48, kLarge}};
    for (const Case& c : cases) {
        RECT all{0, 0, 64, 64};
        // The canvas is refilled white each time, so nothing of the previous icon remains.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        auto icon = static_cast<HICON>(LoadImageA(nullptr, "C:\\app.ico", IMAGE_ICON, c.width,
                                                  c.width, c.flags | LR_LOADFROMFILE));
        ASSERT_NE(icon, nullptr);
        // DrawIcon draws at the size the icon was loaded with. Asking 48 stretches the 32 image,
        // so pixel (47, 47) is coloured and (48, 48) is white.
        EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
        EXPECT_EQ(GetPixel(dc, 0, 0), kWhite) << c.width;  // the mask's transparent corner
        EXPECT_EQ(GetPixel(dc, 5, 5), c.colour) << c.width;
        EXPECT_EQ(GetPixel(dc, c.shown - 1, c.shown - 1), c.colour) << c.width;
        EXPECT_EQ(GetPixel(dc, c.shown, c.shown), kWhite) << c.width;
        DestroyIcon(icon);
    }
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

TEST(IconImages, FromTheModulesIconGroups) {
    TestMachine m;
    HINSTANCE self = GetModuleHandleA(nullptr);
    // Resource 100 is an icon group; as with files, the size asked for picks the image within it.
    auto small = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, 0));
    auto standard =
        static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(100), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(Look(small).width, 16);
    EXPECT_EQ(Look(standard).width, 32);
    DestroyIcon(small);
    DestroyIcon(standard);
    HANDLE shared = LoadImageA(self, MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED);
    EXPECT_NE(shared, nullptr);
    // LR_SHARED returns the same handle for the same resource and size, and a different one for
    // another size.
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, LR_SHARED), shared);
    EXPECT_NE(LoadImageA(self, MAKEINTRESOURCEA(100), IMAGE_ICON, 32, 32, LR_SHARED), shared);
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadImageA(self, MAKEINTRESOURCEA(999), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(IconImages, DamagedFilesFailCleanly) {
    TestMachine m;
    std::string good = IcoFile({{16, 8, kSmall}});
    // Overwrites bytes of the good file in place, so its length is unchanged.
    auto with = [&](size_t at, std::string bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    constexpr size_t kImage = 6 + 16;  // where the one image starts
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a bitmap", "BM\x36\x04\x00\x00"},
        {"a cursor directory", with(2, std::string("\x02\x00", 2))},
        {"no images", with(4, std::string("\x00\x00", 2))},
        {"more entries than the file holds", with(4, std::string("\x09\x00", 2))},
        {"image past the end", with(6 + 12, std::string("\xF0\xFF\x00\x00", 4))},
        {"image cut", good.substr(0, good.size() - 1)},
        {"odd depth", with(kImage + 14, std::string("\x03\x00", 2))},
        {"compressed image", with(kImage + 16, std::string("\x01\x00\x00\x00", 4))},
        {"height of one row", with(kImage + 8, std::string("\x01\x00\x00\x00", 4))},
    };
    // Offset 2 is the directory type (2 means a cursor) and 4 is the count. Offset 6 + 12 is the
    // entry's image offset, here 0xFFF0 = 65520 in a 1406-byte file (22 directory, 40 header, 1024
    // table, 256 pixels, 64 mask). Inside the image, +8 is the height, +14 the depth and +16 the
    // compression, where 1 is BI_RLE8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(m.HostPathOnC("bad.ico"), c.bytes);
        SetLastError(0xdeadbeef);
        EXPECT_EQ(LoadImageA(nullptr, "C:\\bad.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
        // Every damaged file must fail with ERROR_BAD_FORMAT whatever is wrong with it; a missing
        // file gives ERROR_FILE_NOT_FOUND instead.
        EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_FORMAT));
    }
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadImageA(nullptr, "C:\\missing.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}
