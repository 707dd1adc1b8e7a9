/*
 * Checks the framework's graphics wrappers: GDI object classes that own one handle, and device
 * context classes that remember what their selections replaced. The tests see a brush's handle
 * deleted with its last owner and passed on by a move, and a pen's deleted when another is
 * attached or kept after Detach; GetObjectType returning 0 is how a deleted handle shows.
 * CClientDC, CDC and CWindowDC are made on a plain window, and CFilledWindow paints through
 * CPaintDC so the last test can read its colour back from the screen and see the window validated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "framework.h"
#include "testing/test_machine.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

constexpr COLORREF kPainted = RGB(0, 128, 0);

// Paints its whole client area through a paint context.
class CFilledWindow : public CWindowBase {
public:
    int paints = 0;

protected:
    void OnPaint() override {
        // The paint context is what validates the window: after this paint GetUpdateRect is
        // expected to find nothing.
        CPaintDC dc(*this);
        RECT client{};
        GetClientRect(*this, &client);
        CBrush brush;
        brush.CreateSolidBrush(kPainted);
        dc.FillRect(client, brush);
        ++paints;
    }
};

// The screen context is released after the one read.
COLORREF ScreenPixel(POINT at) {
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace

TEST(GraphicsObjects, OwnTheirHandleAndHandItOver) {
    TestMachine m;
    HGDIOBJ handle = nullptr;
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
        handle = brush.Handle();
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
        CBrush moved(std::move(brush));
        // The moved-from brush holds nothing, so only one owner deletes the handle.
        EXPECT_EQ(brush.Handle(), nullptr);
        EXPECT_EQ(moved.Handle(), handle);
    }
    EXPECT_EQ(GetObjectType(handle), 0u) << "deleted with its last owner";

    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    HGDIOBJ first = pen.Handle();
    // Attaching another handle deletes the one held; Detach gives it up.
    EXPECT_TRUE(pen.Attach(CreatePen(PS_SOLID, 2, RGB(9, 9, 9))));
    EXPECT_EQ(GetObjectType(first), 0u);
    HGDIOBJ kept = pen.Detach();
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_PEN));
    // After Detach nothing is held, so DeleteObject fails and the test deletes the kept pen
    // itself.
    EXPECT_FALSE(pen.DeleteObject());
    DeleteObject(kept);

    CBitmap bitmap;
    // 4 by 3, one plane, one bit per pixel, no initial bits.
    ASSERT_TRUE(bitmap.CreateBitmap(4, 3, 1, 1, nullptr));
    BITMAP info{};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    // No bitmap 4242 exists in the module, so loading fails.
    EXPECT_FALSE(CBitmap().LoadBitmap(GetModuleHandleA(nullptr), 4242));

    LOGPALETTE palette{0x300, 1, {{10, 20, 30, 0}}};
    CPalette owned;
    ASSERT_TRUE(owned.CreatePalette(&palette));
    PALETTEENTRY entry{};
    EXPECT_EQ(owned.GetEntries(0, 1, &entry), 1u);
    EXPECT_EQ(entry.peGreen, 20);

    LOGFONTA wanted{};
    // A negative height asks GDI for a character height rather than a cell height.
    wanted.lfHeight = -11;
    std::strcpy(wanted.lfFaceName, "MS Sans Serif");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(wanted));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
}

TEST(DeviceContexts, GiveBackWhatTheyReplaced) {
    TestMachine m;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GraphicsTestWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "GraphicsTestWindow", "dc", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                  80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CBrush red, blue;
    red.CreateSolidBrush(RGB(255, 0, 0));
    blue.CreateSolidBrush(RGB(0, 0, 255));
    HDC seen = nullptr;
    HGDIOBJ original = nullptr;
    {
        CClientDC dc(window);
        ASSERT_NE(dc.Handle(), nullptr);
        seen = dc.Handle();
        original = GetCurrentObject(dc, OBJ_BRUSH);
        dc.SelectObject(red);
        // Two selections in a row; RestoreObjects is expected to go back to the brush the first
        // one replaced, not to red.
        dc.SelectObject(blue);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), blue.Handle());
        dc.RestoreObjects();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original) << "the first one replaced";
        dc.SelectObject(red);
    }
    EXPECT_NE(seen, nullptr);

    // A memory context made here is deleted here, with the bitmap let go first.
    CBitmap bitmap;
    {
        CClientDC screen(window);
        bitmap.CreateCompatibleBitmap(screen, 8, 8);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(screen));
        memory.SelectObject(bitmap);
        memory.FillRect(RECT{0, 0, 8, 8}, red);
        EXPECT_EQ(memory.GetPixel(3, 3), RGB(255, 0, 0));
        // A CDC already holding a context refuses a second.
        EXPECT_FALSE(memory.CreateCompatibleDC(screen)) << "one context per object";
    }
    // Succeeds only because the memory context, with the bitmap selected, is gone.
    EXPECT_TRUE(bitmap.DeleteObject());
    CWindowDC whole(window);
    EXPECT_NE(whole.Handle(), nullptr);
    DestroyWindow(window);
}

TEST(DeviceContexts, PaintContextPaintsTheClientAreaAndValidatesIt) {
    TestMachine m(DescriptionBuilder().Set("screen", "bits_per_pixel", "32"));
    CFilledWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                RECT{40, 30, 200, 150}, nullptr, 0));
    // UpdateWindow paints at once, so the count is already 1 here.
    ASSERT_TRUE(UpdateWindow(window));
    EXPECT_EQ(window.paints, 1);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(ScreenPixel(origin), kPainted);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "the paint context validated the window";
    // Nothing is invalid any more, so no second paint happens.
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(window.paints, 1) << "nothing left to paint";
    window.DestroyWindow();
}
