#include <gtest/gtest.h>

#include <cstdint>

#include "comctl32/classes.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255),
                   kGreen = RGB(0, 255, 0);

// A 32-bit DIB section `width` x 16, red, with white where x % 16 < 4 (the
// "transparent" corner of every image).
HBITMAP Strip(int width) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x) p[y * width + x] = x % 16 < 4 ? 0xFFFFFF : 0xFF0000;
    return b;
}

// A 32 x 16 memory canvas painted blue.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Canvas() {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, 32, 16);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        HBRUSH blue = CreateSolidBrush(kBlue);
        RECT all{0, 0, 32, 16};
        FillRect(dc, &all, blue);
        DeleteObject(blue);
    }
    // How `color` shows on the canvas (its depth may round it).
    COLORREF Shown(COLORREF color) const {
        SetPixel(dc, 0, 15, color);
        return GetPixel(dc, 0, 15);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

}  // namespace

TEST(ImageList, CutsBitmapsAndCountsImages) {
    TestMachine m;
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 1);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = Strip(40);  // two whole images; the rest is dropped
    EXPECT_EQ(ImageList_AddMasked(list, strip, kWhite), 0);
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    HBITMAP narrow = Strip(8);
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_TRUE(ImageList_Remove(list, 3));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed list is refused, not followed.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), -1);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), nullptr);
    DeleteObject(strip);
    DeleteObject(narrow);
}

// `share` quarters of the highlight colour mixed into red.
COLORREF RedWithHighlight(int share) {
    COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    auto mix = [&](int own, int other) { return (own * (4 - share) + other * share) / 4; };
    return RGB(mix(255, GetRValue(h)), mix(0, GetGValue(h)), mix(0, GetBValue(h)));
}

TEST(ImageList, DrawsWithAndWithoutTheMask) {
    TestMachine m;
    HBITMAP strip = Strip(16);
    HIMAGELIST masked = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    HIMAGELIST plain = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ImageList_AddMasked(masked, strip, kWhite);
    ImageList_AddMasked(plain, strip, kWhite);  // no mask in this list: drawn whole
    struct Case {
        HIMAGELIST list;
        COLORREF background;
        UINT style;
        COLORREF corner;  // what shows where the bitmap was white
        COLORREF body;    // and where it was red
    } cases[] = {
        {masked, CLR_NONE, ILD_NORMAL, kBlue, kRed},
        {masked, CLR_NONE, ILD_TRANSPARENT, kBlue, kRed},
        {masked, kGreen, ILD_NORMAL, kGreen, kRed},
        {masked, kGreen, ILD_TRANSPARENT, kBlue, kRed},
        {plain, CLR_NONE, ILD_TRANSPARENT, kWhite, kRed},
        {masked, CLR_NONE, ILD_MASK, kWhite, RGB(0, 0, 0)},
        // Selected and focused: the highlight mixed into the image, not
        // into what shows through it.
        {masked, CLR_NONE, ILD_SELECTED, kBlue, RedWithHighlight(2)},
        {masked, kGreen, ILD_FOCUS, kGreen, RedWithHighlight(1)},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        ImageList_SetBkColor(c.list, c.background);
        EXPECT_TRUE(ImageList_Draw(c.list, 0, canvas.dc, 8, 0, c.style));
        EXPECT_EQ(GetPixel(canvas.dc, 9, 3), c.corner) << c.style << " " << c.background;
        EXPECT_EQ(GetPixel(canvas.dc, 20, 3), canvas.Shown(c.body)) << c.style;
        EXPECT_EQ(GetPixel(canvas.dc, 2, 3), kBlue);  // left of the image: untouched
    }
    Canvas canvas;
    EXPECT_FALSE(ImageList_Draw(masked, 1, canvas.dc, 0, 0, ILD_NORMAL));
    ImageList_Destroy(masked);
    ImageList_Destroy(plain);
    DeleteObject(strip);
}
