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
    const ResourcePicture* p = vyx::user32::ResourcePictureOf(bitmap);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, ResourcePicture::Bitmap);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 2);
    ASSERT_EQ(p->data.size(), 56u);
    EXPECT_EQ(p->data[40 + 2], 255);  // bottom row first: red in BGR order

    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(100));
    ASSERT_NE(icon, nullptr);
    const ResourcePicture* i = vyx::user32::ResourcePictureOf(icon);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->kind, ResourcePicture::Icon);
    EXPECT_EQ(i->width, 32);  // the standard size among 16 and 32
    EXPECT_EQ(i->height, 32);

    SetLastError(0xdeadbeef);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(bitmap)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(vyx::user32::ResourcePictureOf(icon), nullptr);
    EXPECT_TRUE(vyx::user32::ReleaseResourcePicture(bitmap));

    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(212)), nullptr);
}
