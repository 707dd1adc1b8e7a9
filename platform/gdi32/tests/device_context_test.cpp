/*
 * Tests display device contexts: which driver and device names open a context, the sizes each
 * context reports, the colour capabilities at each screen depth, and that a deleted context stops
 * working. TwoDisplays builds a 16-bit, 120-dpi machine with a second adapter driving an 800 by
 * 600 monitor and a third adapter with no monitor.
 */
#include <gtest/gtest.h>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

DescriptionBuilder TwoDisplays() {
    // Monitor 2 spans x 1024 to 1824 and y 0 to 600, so its context reports 800 by 600.
    return DescriptionBuilder()
        .Set("screen", "bits_per_pixel", "16")
        .Set("screen", "dpi", "120")
        .Set("adapter 2", "description", "Second")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 1824 600")
        .Set("adapter 3", "description", "Spare");
}

}  // namespace

TEST(DeviceContext, DisplayNamesAndTheirCapabilities) {
    TestMachine m(TwoDisplays());
    struct Case {
        const char* driver;
        const char* device;
        int width, height;  // 0: no device context
    } cases[] = {
        {"DISPLAY", nullptr, 1024, 768},
        {"Display", nullptr, 1024, 768},
        {"\\\\.\\DISPLAY1", nullptr, 1024, 768},
        {"\\\\.\\display2", nullptr, 800, 600},
        {nullptr, "\\\\.\\DISPLAY2", 800, 600},
        {"DISPLAY", "\\\\.\\DISPLAY2", 800, 600},
        {"\\\\.\\DISPLAY3", nullptr, 1024, 768},  // no monitor: the screen's size
        {"\\\\.\\DISPLAY9", nullptr, 0, 0},
        {"printer", nullptr, 0, 0},
        {nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(null)") + " " +
                     (c.device ? c.device : "(null)"));
        SetLastError(0xdeadbeef);
        // Names match regardless of case, and a device name wins over the "DISPLAY" driver. An
        // unknown display number, a driver that is not a display, or two null names all fail.
        HDC dc = CreateDCA(c.driver, c.device, nullptr, nullptr);
        // A width of zero marks a case that must fail.
        if (!c.width) {
            EXPECT_EQ(dc, nullptr);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
            continue;
        }
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        // Every display reports the screen's depth and dpi from the description, whichever monitor
        // it shows.
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
        // An unknown capability index answers 0.
        EXPECT_EQ(GetDeviceCaps(dc, 9999), 0);
        EXPECT_TRUE(DeleteDC(dc));
    }
}

// Palette-aware code asks these before it realises a palette: only a
// palettized screen has RC_PALETTE, a palette size and reserved entries.
TEST(DeviceContext, ColourCapabilitiesFollowTheDepth) {
    struct Case {
        const char* bits;
        bool palette;
        int sizePalette, reserved, colorRes;
    } cases[] = {{"8", true, 256, 20, 18}, {"16", false, 0, 0, 16}, {"32", false, 0, 0, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Each depth gets a fresh machine, because the screen depth comes from the machine
        // description.
        TestMachine m(DescriptionBuilder().Set("screen", "bits_per_pixel", c.bits));
        HDC screen = GetDC(nullptr);
        HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        // The screen context from GetDC and a context created for DISPLAY must report the same
        // capabilities.
        for (HDC dc : {screen, display}) {
            int raster = GetDeviceCaps(dc, RASTERCAPS);
            EXPECT_EQ((raster & RC_PALETTE) != 0, c.palette);
            EXPECT_EQ(raster & (RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP),
                      RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP);
            EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizePalette);
            EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), c.reserved);
            EXPECT_EQ(GetDeviceCaps(dc, COLORRES), c.colorRes);
        }
        ReleaseDC(nullptr, screen);
        DeleteDC(display);
    }
}

TEST(DeviceContext, DeletedContextsAreGone) {
    TestMachine m;
    HDC first = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC second = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(DeleteDC(first));
    SetLastError(0xdeadbeef);
    // A second delete finds no context and reports ERROR_INVALID_HANDLE.
    EXPECT_FALSE(DeleteDC(first));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    // A deleted context answers 0, while the live one still reports the default machine's 32 bits.
    EXPECT_EQ(GetDeviceCaps(first, BITSPIXEL), 0);
    EXPECT_EQ(GetDeviceCaps(second, BITSPIXEL), 32);
    EXPECT_TRUE(DeleteDC(second));
}
