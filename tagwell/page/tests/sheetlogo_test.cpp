// The logo in the sheet: its rectangle beside the OK button, its drawing
// with the top-left pixel's colour left out, and what it passes on to the
// registered pages.
#include <gtest/gtest.h>

#include <vector>

#include "sheetlogo.h"
#include "testing/screen.h"
#include "testing/test_machine.h"

using namespace vyx::testing;

namespace {

// A sheet-shaped window: OK at (250,260)-(325,283), the page at
// (7,30)-(390,250), the sheet's client 400 x 300 from the screen's corner.
struct Sheet {
    Sheet() {
        window = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ok = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 250, 260, 75, 23, window,
                             HMENU(UINT_PTR(IDOK)), nullptr, nullptr);
        page = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 7, 30, 383, 220, window,
                               nullptr, nullptr, nullptr);
    }
    ~Sheet() { DestroyWindow(window); }
    HWND window, ok, page;
};

// A w x h bitmap: magenta at the top-left, red elsewhere.
HBITMAP Logo(int w, int h) {
    std::vector<DWORD> pixels(size_t(w) * h, 0x00FF0000);
    pixels[0] = 0x00FF00FF;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::copy(pixels.begin(), pixels.end(), static_cast<DWORD*>(bits));
    return bitmap;
}

}  // namespace

TEST(SheetLogo, RectangleBesideTheOkButton) {
    TestMachine m;
    Sheet sheet;
    struct Case {
        SIZE logo;
        RECT expected;
        const char* what;
    } cases[] = {
        {{140, 25}, {7, 259, 147, 284}, "centred on the button row"},
        {{300, 25}, {7, 259, 249, 284}, "cut one pixel left of the button"},
        {{140, 40}, {7, 251, 147, 291}, "just below the page"},
        // Centred it would start at 241, inside the page: the top moves to 5
        // below the page, the bottom stays where the centred logo would end,
        // cut by the sheet's edge.
        {{140, 60}, {7, 255, 147, 300}, "taller than the room under the page"},
    };
    for (const Case& c : cases) {
        RECT r = SheetLogo::LogoRectangle(sheet.window, sheet.page, c.logo);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
}

TEST(SheetLogo, DrawsWithoutItsTransparentColourAndForwardsToPages) {
    TestMachine m(AtDepth(32));
    Sheet sheet;
    HBITMAP logo = Logo(20, 10);
    {
        SheetLogo sheetLogo(logo);
        DeleteObject(logo);  // the object keeps its own copy
        ASSERT_TRUE(sheetLogo.RegisterPage(sheet.page));
        sheetLogo.SetVisible(1);
        InvalidateRect(sheet.window, nullptr, TRUE);
        UpdateWindow(sheet.window);
        PumpMessages();
        const RECT& r = sheetLogo.Rectangle();
        HDC screen = GetDC(nullptr);
        COLORREF corner = GetPixel(screen, r.left, r.top);
        COLORREF inside = GetPixel(screen, r.left + 1, r.top);
        COLORREF below = GetPixel(screen, r.left + 1, r.top + 9);
        ReleaseDC(nullptr, screen);
        EXPECT_NE(corner, RGB(255, 0, 255));
        EXPECT_EQ(inside, RGB(255, 0, 0));
        EXPECT_EQ(below, RGB(255, 0, 0));

        // The pages hear of moves, display changes and the palette messages
        // that only the top-level sheet is sent.
        struct Heard {
            static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
                if (msg == WM_USER + 1 || msg == WM_MOVE || msg == WM_QUERYNEWPALETTE ||
                    msg == WM_PALETTECHANGED)
                    messages().push_back(msg);
                return CallWindowProcA(previous(), w, msg, wp, lp);
            }
            static std::vector<UINT>& messages() { static std::vector<UINT> m; return m; }
            static WNDPROC& previous() { static WNDPROC p; return p; }
        };
        Heard::previous() = reinterpret_cast<WNDPROC>(
            SetWindowLongA(sheet.page, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Heard::Proc)));
        SendMessageA(sheet.window, WM_DISPLAYCHANGE, 8, MAKELPARAM(640, 480));
        SendMessageA(sheet.window, WM_MOVE, 0, 0);
        SendMessageA(sheet.window, WM_QUERYNEWPALETTE, 0, 0);
        SendMessageA(sheet.window, WM_PALETTECHANGED, 0, 0);
        EXPECT_EQ(Heard::messages(), (std::vector<UINT>{WM_USER + 1, WM_MOVE, WM_QUERYNEWPALETTE,
                                                        WM_PALETTECHANGED}));
    }
}
