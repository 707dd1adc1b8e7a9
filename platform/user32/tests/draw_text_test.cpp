/*
 * Checks DrawTextA, the tabbed-text calls and GetDialogBaseUnits. Canvas gives each test a white,
 * top-down 32-bit DIB in a memory DC with a small font selected. A test either asks DT_CALCRECT
 * for a rectangle and compares it with GetTextExtentPoint32A widths of the expected lines, or
 * draws and scans the bitmap for non-white pixels with Ink. Each test declares its TestMachine
 * before any Canvas, so every Canvas is destroyed while the machine still exists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Ink counts every pixel that is not exactly this value as drawn, so text and backgrounds must
// never be pure white.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white 32-bit bitmap in a memory context drawing in 8-point MS Sans Serif.
struct Canvas {
    Canvas(int width, int height) : w(width), h(height) {
        BITMAPINFO info{};
        // A negative biHeight makes the DIB top-down, so pixel row 0 is the top and GetPixel
        // coordinates match drawing coordinates.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pixels = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // A negative height asks for 11-pixel characters measured without internal leading; width
        // 0 lets the font choose its own.
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                           "MS Sans Serif");
        oldFont = SelectObject(dc, font);
        // TRANSPARENT leaves the white under the glyphs untouched, so Ink finds only glyph pixels;
        // AlignsAndClips switches to OPAQUE to see the whole cell instead.
        SetBkMode(dc, TRANSPARENT);
        // Read after the font is selected, so tm describes this font; the tests take line height,
        // ascent and average width from it.
        GetTextMetricsA(dc, &tm);
    }
    // Restores the original bitmap and font before deleting anything, so no object is deleted
    // while still selected into the DC.
    ~Canvas() {
        SelectObject(dc, oldFont);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(font);
    }
    // Pixel width of the bytes of s in the selected font; Extent("") is 0, which the empty-text
    // case relies on.
    int Extent(const std::string& s) const {
        SIZE size{};
        GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &size);
        return size.cx;
    }
    // Bounding box of all non-white pixels, right and bottom exclusive. It starts inverted as {w,
    // h, 0, 0} so the first pixel found sets every side: a lone pixel at (3, 4) gives {3, 4, 4,
    // 5}, and a blank canvas leaves left greater than right. It makes w * h GetPixel calls.
    RECT Ink() const {
        RECT r{w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (GetPixel(dc, x, y) != kWhite) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    int w, h;
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old, oldFont;
    HFONT font;
    TEXTMETRICA tm{};
};

}  // namespace

// DT_CALCRECT measures: the lines the text breaks into and the widest of them.
TEST(DrawText, MeasuresLines) {
    TestMachine m;
    // Ten by ten is enough here, since DT_CALCRECT draws nothing and the Canvas only supplies the
    // DC and font.
    Canvas c(10, 10);
    const int line = c.tm.tmHeight;
    // "alpha beta gamma" is wider than this, so the word-break case must put "gamma" on a second
    // line.
    const int two = c.Extent("alpha beta") + 1;  // room for two words, not three
    struct Case {
        const char* text;
        UINT format;
        int width;           // of the rectangle given
        int lines;           // expected
        std::string widest;  // the widest line as drawn
    } cases[] = {
        {"alpha beta gamma", DT_SINGLELINE, 10, 1, "alpha beta gamma"},
        {"alpha beta gamma", DT_WORDBREAK, two, 2, "alpha beta"},
        {"alpha\nbeta gamma", 0, 500, 2, "beta gamma"},
        {"alpha\r\nbeta", DT_WORDBREAK, 500, 2, "alpha"},
        {"alpha\nbeta", DT_SINGLELINE, 500, 1, "alpha\nbeta"},
        {"&File", 0, 500, 1, "File"},
        {"a&&b", 0, 500, 1, "a&b"},
        {"&File", DT_NOPREFIX, 500, 1, "&File"},
        {"alphabetagamma", DT_WORDBREAK, 30, 0, ""},  // a long word breaks between letters
        {"", 0, 100, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Each rectangle starts at (5, 7) with a distant bottom. DT_CALCRECT must keep left and
        // top, set right to the widest line and set bottom to top plus the returned height.
        RECT r{5, 7, 5 + k.width, 1000};
        int height = DrawTextA(c.dc, k.text, -1, &r, k.format | DT_CALCRECT);
        if (k.lines) {
            EXPECT_EQ(height, k.lines * line);
            // "&File" measures as "File" and "a&&b" as "a&b". Under DT_SINGLELINE the '\n' stays
            // in the one line and is measured with the rest.
            EXPECT_EQ(r.right - r.left, c.Extent(k.widest));
        } else {
            EXPECT_GT(height, 2 * line);
            EXPECT_LE(r.right - r.left, 30);
        }
        EXPECT_EQ(r.bottom - r.top, height);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 7);
    }
    RECT r{0, 0, 100, 100};
    // A count of 5 takes only "alpha", so the result is one line as wide as that word.
    EXPECT_EQ(DrawTextA(c.dc, "alpha beta", 5, &r, DT_CALCRECT), line);  // counts bytes
    EXPECT_EQ(r.right, c.Extent("alpha"));
    // With no rectangle, DrawTextA returns 0.
    EXPECT_EQ(DrawTextA(c.dc, "x", 1, nullptr, 0), 0);
}

TEST(DrawText, TabsAndEllipsis) {
    TestMachine m;
    Canvas c(10, 10);
    RECT r{0, 0, 500, 100};
    // With no stops given, DT_EXPANDTABS places one every eight average character widths. "a" ends
    // before the first stop, so the width is that stop plus "b".
    DrawTextA(c.dc, "a\tb", -1, &r, DT_EXPANDTABS | DT_CALCRECT);
    EXPECT_EQ(r.right, 8 * c.tm.tmAveCharWidth + c.Extent("b"));
    int narrow = c.Extent("alpha b...");
    // The rectangle is exactly as wide as "alpha b...", so the calculated right edge must equal
    // the width of that shortened text.
    r = {0, 0, narrow, 100};
    DrawTextA(c.dc, "alpha beta gamma", -1, &r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(r.right, c.Extent("alpha b..."));
    r = {0, 0, 500, 100};
    DrawTextA(c.dc, "alpha", -1, &r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(r.right, c.Extent("alpha"));  // what fits keeps its end
}

// The ellipsis after the last word that fits, or in the middle of a path
// keeping the file's name: each shortened line fits its rectangle.
TEST(DrawText, WordAndPathEllipses) {
    TestMachine m;
    Canvas c(10, 10);
    struct Case {
        const char* text;
        UINT format;
        std::string fits;   // the shortened text, to be measured in the width
        std::string shown;  // the text it becomes
    } cases[] = {
        {"alpha beta gamma", DT_WORD_ELLIPSIS, "alpha beta ga", "alpha beta..."},
        {"alphabetagamma", DT_WORD_ELLIPSIS, "alphabeta...", "alphabeta..."},  // one word: cut
        {"C:\\Program Files\\Vyx\\utility\\vyxudisp.dll", DT_PATH_ELLIPSIS,
         "C:\\Program...\\vyxudisp.dll", "C:\\Program...\\vyxudisp.dll"},
        {"C:\\Program Files\\Vyx\\a_rather_long_file_name.txt", DT_PATH_ELLIPSIS,
         "...\\a_rather_lo", "...\\a_rather..."},  // even the name is too long
        {"no path here at all", DT_PATH_ELLIPSIS, "no path h...", "no path h..."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // The rectangle is as wide as the fits text, and shown must be no wider. For "alpha beta
        // ga" the word ellipsis yields "alpha beta...", cut at the last whole word rather than
        // mid-word.
        RECT r{0, 0, c.Extent(k.fits), 100};
        LONG width = r.right;
        // DT_SINGLELINE keeps each text on one line, so only the ellipsis can shorten it.
        DrawTextA(c.dc, k.text, -1, &r, k.format | DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(r.right, c.Extent(k.shown));
        EXPECT_LE(r.right, width);
    }
}

TEST(DrawText, TabbedTextStopsAtTheStopsGiven) {
    TestMachine m;
    Canvas c(400, 30);
    // The expected widths hold only while "a" and each "b" end before the next stop.
    int a = c.Extent("a"), b = c.Extent("b"), height = c.tm.tmHeight;
    INT stops[] = {40, 100};
    INT every[] = {30};
    struct Case {
        const char* text;
        int tabCount;
        const INT* tabStops;
        int width;
    } cases[] = {
        {"a\tb", 0, nullptr, 8 * c.tm.tmAveCharWidth + b},
        {"a\tb\tb", 1, every, 60 + b},
        {"a\tb\tb", 2, stops, 100 + b},
        {"a\tb\tb\tb", 2, stops, 100 + 2 * b},  // past the last stop: no further
        {"a", 2, stops, a},
    };
    // A single stop of 30 repeats every 30 pixels: "a\tb\tb" puts the first b at 30 and the second
    // at 60, giving 60 + b. With stops 40 and 100 the second b starts at 100. A third tab finds no
    // stop left, so the last b follows the previous one directly, giving 100 + 2b.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        DWORD extent = GetTabbedTextExtentA(c.dc, k.text, int(std::strlen(k.text)), k.tabCount,
                                            k.tabStops);
        // The low word is the width and the high word the font's height.
        EXPECT_EQ(LOWORD(extent), k.width);
        EXPECT_EQ(HIWORD(extent), height);
    }
    // Drawn from x = 10 with stops measured from 0: "b" starts at the stop 40.
    LONG drawn = TabbedTextOutA(c.dc, 10, 0, "a\tb", 3, 2, stops, 0);
    // The returned width is counted from the starting x, not from 0, so it is 30 + b.
    EXPECT_EQ(LOWORD(drawn), 40 - 10 + b);
    RECT ink = c.Ink();
    // The checks allow ranges because glyph ink need not fill a character's whole cell.
    EXPECT_TRUE(ink.left >= 10 && ink.left < 10 + a) << ink.left;
    EXPECT_GE(ink.right, 40 + 1);
    EXPECT_LE(ink.right, 40 + b);
}

// Drawn text lands where its alignment puts it and never leaves the rectangle.
TEST(DrawText, AlignsAndClips) {
    TestMachine m;
    // The box is 160 by 40, so centring puts the cell at 20 + (160 - width) / 2 and 10 + (40 -
    // height) / 2.
    const RECT box{20, 10, 180, 50};
    struct Case {
        UINT format;
        int left, top;  // of the text's cell: -1 for "centred"
    } cases[] = {
        {DT_SINGLELINE, 20, 10},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 0, 0},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        // Each case gets a fresh canvas, so ink from one alignment cannot show up in the next.
        Canvas c(200, 60);
        // OPAQUE with a black background paints the whole text cell, so Ink returns the cell:
        // tmHeight tall and Extent("Wide") wide.
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, 0);  // the cell shows as a black box
        RECT r = box;
        DrawTextA(c.dc, "Wide", -1, &r, k.format);
        int width = c.Extent("Wide"), height = c.tm.tmHeight;
        RECT ink = c.Ink();
        // The case values are codes: 20 or 10 mean the box's near edge, 0 the far edge (DT_RIGHT,
        // DT_BOTTOM), and -1 centred. For a width of 30, centred gives 20 + 65 = 85.
        int left = k.left == 20 ? 20 : k.left == 0 ? 180 - width : 20 + (160 - width) / 2;
        int top = k.top == 10 ? 10 : k.top == 0 ? 50 - height : 10 + (40 - height) / 2;
        EXPECT_EQ(ink.left, left);
        EXPECT_EQ(ink.top, top);
        EXPECT_EQ(ink.right - ink.left, width);
        EXPECT_EQ(ink.bottom - ink.top, height);
    }
    Canvas c(200, 60);
    // The 20 by 10 box is far too small for either line. All ink must stay inside it, and the last
    // check requires that some was drawn.
    RECT r{20, 10, 40, 20};
    // With flags 0 there is no word break, so only clipping cuts the long first line.
    DrawTextA(c.dc, "WWWWWWWW\nWWWW", -1, &r, 0);
    RECT ink = c.Ink();
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 40);
    EXPECT_LE(ink.bottom, 20);
    EXPECT_LT(ink.left, ink.right);
}

TEST(DrawText, UnderlinesThePrefixedCharacter) {
    TestMachine m;
    Canvas c(100, 30);
    RECT r{0, 0, 100, 30};
    DrawTextA(c.dc, "a&bc", -1, &r, DT_SINGLELINE);
    // One row below the baseline, the underline of "b" runs from the end of "a" to the end of
    // "ab". It is drawn in the default black text colour, which is 0.
    int y = c.tm.tmAscent + 1, from = c.Extent("a"), to = c.Extent("ab");
    for (int x = from; x < to; ++x) EXPECT_EQ(GetPixel(c.dc, x, y), 0u) << x;
    // The row is white just past "b", so only the prefixed character is underlined.
    EXPECT_EQ(GetPixel(c.dc, to + 1, y), kWhite);

    Canvas hidden(100, 30);
    DrawTextA(hidden.dc, "a&bc", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // With DT_NOPREFIX all four characters, "&" included, are drawn, so the ink reaches further
    // right than "abc".
    EXPECT_GT(hidden.Ink().right, c.Ink().right);  // "&" is drawn
}

TEST(DrawText, DoubleByteLinesBreakBetweenCharacters) {
    // Under code page 932 the bytes below form two-byte characters for both DrawTextA and
    // GetTextExtentPoint32A.
    TestMachine m(DescriptionBuilder().Set("machine", "codepage", "932"));
    Canvas c(10, 10);
    const std::string kana = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6";  // four characters, no spaces
    int one = c.Extent("\x82\xa0");
    // There is room for two characters plus one pixel and no space to break at, so the text splits
    // between characters into two lines of two, the widest exactly 2 * one wide.
    RECT r{0, 0, 2 * one + 1, 100};
    int height = DrawTextA(c.dc, kana.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 2 * c.tm.tmHeight);
    EXPECT_EQ(r.right, 2 * one);
}

TEST(DrawText, DialogBaseUnitsComeFromTheFont) {
    TestMachine m;
    // The low word is the horizontal unit and the high word the vertical one: 8 and 16 on a
    // default machine.
    LONG units = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(units), 8);
    EXPECT_EQ(HIWORD(units), 16);
}
