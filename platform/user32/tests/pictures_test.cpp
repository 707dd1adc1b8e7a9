/*
 * Loads a bitmap and an icon from resources and checks their sizes, a pixel of the bitmap, and the
 * icon's picture record. It then checks that DestroyIcon refuses a bitmap, that destroying an icon
 * drops its record, and the errors for resources that are absent or of the wrong kind.
 */
#include <gtest/gtest.h>

#include "testing/test_machine.h"
#include "user32/resources/pictures.h"
#include "win32.h"

using vyx::testing::TestMachine;
using vyx::user32::ResourcePicture;

TEST(ResourcePictures, BitmapsAndIconsKeepTheirPixels) {
    TestMachine m;
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(212));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // (0, 1) is the bottom-left pixel.
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));  // the bottom row is stored first
    SelectObject(dc, old);
    DeleteDC(dc);

    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(100));
    ASSERT_NE(icon, nullptr);
    const ResourcePicture* i = vyx::user32::ResourcePictureOf(icon);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->kind, ResourcePicture::Icon);
    EXPECT_EQ(i->width, 32);  // the standard size among 16 and 32
    EXPECT_EQ(i->height, 32);

    // The sentinel shows that the failing call set the error itself.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(bitmap)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(DestroyIcon(icon));
    // Once destroyed the icon has no picture record.
    EXPECT_EQ(vyx::user32::ResourcePictureOf(icon), nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));

    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // 212 is a bitmap resource, not an icon, so nothing loads.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(212)), nullptr);
}
