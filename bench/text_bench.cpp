// Text as dialogs draw it, with the glyph cache warm: one 40-character line
// through TextOutA, and a paragraph broken into lines by DrawTextA.
#include <benchmark/benchmark.h>

#include <cstring>

#include "testing/test_machine.h"
#include "win32.h"

namespace {

// Exactly 40 characters, which the static_assert in BM_TextOutLine checks against the hard-coded
// count.
constexpr char kLine[] = "Setting Manager: load the tag you saved.";
constexpr char kParagraph[] =
    "A tag holds the settings of the display mode, 3D, gamma and video. Load a tag to put "
    "its settings back; save the current configuration under a new name to keep it. Game "
    "tags start with their game and give the desktop its own settings back when the game "
    "ends, so every game can run in the mode that suits it best.";

// A 32-bit memory bitmap with 8-point MS Sans Serif selected.
struct Canvas {
    // The negative height makes the DIB top-down. A font height of −11 asks for an 11-pixel
    // character height rather than cell height.
    Canvas(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        oldBitmap = SelectObject(dc, bitmap);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                           "MS Sans Serif");
        oldFont = SelectObject(dc, font);
    }
    ~Canvas() {
        // The original bitmap and font are selected back first, so the font and bitmap are no
        // longer selected in the DC when they are deleted.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ oldBitmap, oldFont;
    HFONT font;
};

void BM_TextOutLine(benchmark::State& state) {
    vyx::testing::TestMachine machine;
    Canvas c(320, 20);
    static_assert(sizeof kLine - 1 == 40);
    // This untimed call warms the glyph cache, so the loop measures only the warm path.
    TextOutA(c.dc, 0, 0, kLine, 40);  // fills the glyph cache
    for (auto _ : state) benchmark::DoNotOptimize(TextOutA(c.dc, 0, 0, kLine, 40));
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_TextOutLine);

void BM_DrawTextParagraph(benchmark::State& state) {
    vyx::testing::TestMachine machine;
    Canvas c(300, 200);
    RECT box{0, 0, 300, 200};
    // An untimed first draw warms the cache. Inside the loop, each call gets a fresh copy of the
    // box, so every call starts from the same rectangle.
    DrawTextA(c.dc, kParagraph, -1, &box, DT_WORDBREAK);
    for (auto _ : state) {
        RECT r = box;
        benchmark::DoNotOptimize(DrawTextA(c.dc, kParagraph, -1, &r, DT_WORDBREAK));
    }
    // A length of −1 makes DrawTextA read up to the terminator, so strlen counts the same
    // characters that were drawn.
    state.SetItemsProcessed(state.iterations() * int64_t(std::strlen(kParagraph)));
}
BENCHMARK(BM_DrawTextParagraph);

}  // namespace

BENCHMARK_MAIN();
