// Palette messages: a window being activated is asked to realize its palette,
// and a realization that changed the system palette is told to every
// top-level window, on palettized screens only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "message_log.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

HWND SpyWindow(int x) {
    RegisterSpyClass();
    return CreateWindowExA(0, "Spy", "", WS_POPUP | WS_VISIBLE, x, 0, 40, 40, nullptr, nullptr,
                           nullptr, nullptr);
}

int CountOf(UINT message) {
    const auto& log = MessageLog();
    return int(std::count_if(log.begin(), log.end(),
                             [&](const Logged& l) { return l.message == message; }));
}

// Four colours the halftone palette lacks, shifted by `shade`.
HPALETTE OddColours(BYTE shade) {
    struct {
        WORD version, count;
        PALETTEENTRY entries[4];
    } palette{0x300, 4, {}};
    for (BYTE i = 0; i < 4; ++i) palette.entries[i] = {BYTE(shade + 13 * i), 7, BYTE(201 - i), 0};
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

}  // namespace

TEST(PaletteMessages, AnActivatedWindowIsAskedToRealizeOnAPalettizedScreenOnly) {
    for (int bits : {8, 16, 32}) {
        TestMachine machine(AtDepth(bits));
        MessageLog().clear();
        HWND window = SpyWindow(0);
        PumpMessages();
        EXPECT_EQ(GetActiveWindow(), window);
        EXPECT_EQ(CountOf(WM_QUERYNEWPALETTE), bits == 8 ? 1 : 0) << bits << " bits per pixel";
        DestroyWindow(window);
    }
}

TEST(PaletteMessages, ARealizationThatChangedTheSystemPaletteIsToldToEveryTopLevelWindow) {
    TestMachine machine(AtDepth(8));
    HWND first = SpyWindow(0), second = SpyWindow(50);
    PumpMessages();
    HDC dc = GetDC(first);
    HPALETTE palette = OddColours(30);
    SelectPalette(dc, palette, FALSE);
    MessageLog().clear();
    EXPECT_EQ(RealizePalette(dc), 4u);
    PumpMessages();
    WPARAM by = reinterpret_cast<WPARAM>(first);
    ExpectSequence({{&second, WM_PALETTECHANGED, by}, {&first, WM_PALETTECHANGED, by}},
                   "first realization");

    // Nothing changes: realizing again, or new colours in the background.
    MessageLog().clear();
    EXPECT_EQ(RealizePalette(dc), 0u);
    HPALETTE other = OddColours(90);
    SelectPalette(dc, other, TRUE);
    EXPECT_EQ(RealizePalette(dc), 0u);
    PumpMessages();
    EXPECT_EQ(CountOf(WM_PALETTECHANGED), 0);

    // A screen context realizes for no window.
    ReleaseDC(first, dc);
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, other, FALSE);
    EXPECT_EQ(RealizePalette(screen), 4u);
    PumpMessages();
    EXPECT_EQ(CountOf(WM_PALETTECHANGED), 2);
    EXPECT_EQ(MessageLog().back().wParam, WPARAM(0));
    ReleaseDC(nullptr, screen);
    DeleteObject(palette);
    DeleteObject(other);
}
