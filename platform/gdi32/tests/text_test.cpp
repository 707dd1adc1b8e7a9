/*
 * Checks font objects, the choice of face, enumeration, metrics and text drawing inside a
 * TestMachine. Canvas wraps a white DIB section of a chosen depth in a memory context. Use swaps
 * in a new font and frees the one before it. Ink reads every pixel to find the box of
 * non-background ones, and Extent measures a string. Most tests draw text and then compare the
 * inked box against extents and metrics.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

LOGFONTA Font(LONG height, const char* face, LONG weight = FW_NORMAL, BYTE family = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = family;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A white 32-bit (or `bits`-deep) bitmap in a memory context, with a font.
struct Canvas {
    Canvas(int width, int height, int bits = 32) : w(width), h(height) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = {
            sizeof(BITMAPINFOHEADER), width, -height, 1, WORD(bits), BI_RGB, 0, 0, 0, 0, 0};
        // A grey ramp makes index 0 black and index 255 white. The 1-bit and 4-bit cases below
        // rewrite the entries their depth uses, so that their highest index is white too: for 4
        // bits, 15 * 17 = 255.
        for (int i = 0; i < 256; ++i) info.colors[i] = {BYTE(i), BYTE(i), BYTE(i), 0};  // greys
        if (bits == 1) info.colors[1] = {255, 255, 255, 0};
        if (bits == 4)
            for (int i = 0; i < 16; ++i)
                info.colors[i] = {BYTE(i * 17), BYTE(i * 17), BYTE(i * 17), 0};
        void* pixels = nullptr;
        bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                  &pixels, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        // The bitmap the context came with is kept so it can be selected back before the context
        // is deleted.
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The DIB section is deselected first, so the context no longer holds it when it is deleted.
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        if (font) DeleteObject(font);
    }
    // The new font is selected before the previous one is deleted, so the font being deleted is
    // never the selected one. The canvas owns whichever font it made last.
    void Use(const LOGFONTA& lf) {
        HFONT made = CreateFontIndirectA(&lf);
        SelectObject(dc, made);
        if (font) DeleteObject(font);
        font = made;
    }
    // The box of pixels that are not `background`; empty when none.
    RECT Ink(COLORREF background = kWhite) const {
        // Starts inverted, with left at w and right at 0, so any ink pixel pulls the edges in.
        // With no ink, left stays at or past right, which tests read as empty through left <
        // right.
        RECT r{w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (GetPixel(dc, x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    SIZE Extent(const std::string& s) const {
        SIZE size{};
        GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &size);
        return size;
    }
    int w, h;
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
    HFONT font = nullptr;
};

// Edges compare inclusively, so a box equal to outer counts as inside.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The buffer starts empty, so a failed call yields an empty string.
std::string Face(HDC dc) {
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    return face;
}

}  // namespace

TEST(Text, FontObjectsDescribeThemselves) {
    TestMachine m;
    LOGFONTA lf = Font(-13, "Arial", FW_BOLD);
    lf.lfItalic = 1;
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
    LOGFONTA back{};
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), int(sizeof back));
    // Font zero-fills the LOGFONTA, so the whole structure, including the bytes after the name,
    // must come back byte for byte.
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    // A null buffer of size zero asks only for the size needed.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), int(sizeof(LOGFONTA)));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);

    for (int stock : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
        SCOPED_TRACE(stock);
        HGDIOBJ object = GetStockObject(stock);
        EXPECT_EQ(GetObjectType(object), DWORD(OBJ_FONT));
        EXPECT_EQ(GetObjectA(object, sizeof back, &back), int(sizeof back));
        EXPECT_NE(back.lfFaceName[0], '\0');
        // DeleteObject reports success on a stock font, yet the handle still names a font
        // afterwards.
        EXPECT_TRUE(DeleteObject(object));  // stock objects stay
        EXPECT_EQ(GetObjectType(object), DWORD(OBJ_FONT));
    }
}

TEST(Text, SelectingFontsAndTheirFaces) {
    // With the fonts section removed, the machine lists no faces. Only rows marked always present,
    // or matched by code page, can be chosen by name; every other request falls back by family and
    // pitch.
    TestMachine m(DescriptionBuilder().RemoveSection("fonts"));
    Canvas c(8, 8);
    // A fresh context holds the stock system font.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Face(c.dc), "System");
    // Tahoma is neither listed nor always present, and its family is 0, so ChooseFace ends at
    // Arial. FF_ROMAN leads to Times New Roman, and FF_MODERN or fixed pitch leads to Courier New,
    // even though neither face is listed.
    struct Case {
        const char* asked;
        BYTE family;
        const char* drawn;
    } cases[] = {
        {"MS Shell Dlg", 0, "MS Shell Dlg"},  // the system's own faces are always there
        {"Tahoma", 0, "Arial"},               // not in the machine's font list
        {"No Such Face", FF_ROMAN, "Times New Roman"},
        {"No Such Face", FF_MODERN | FIXED_PITCH, "Courier New"},
        {"", 0, "Arial"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.asked);
        c.Use(Font(-12, k.asked, FW_NORMAL, k.family));
        EXPECT_EQ(Face(c.dc), k.drawn);
    }
    char small[4] = "xxx";
    // A 4-byte buffer takes three characters and the terminator. The return value counts the
    // copied characters without the terminator.
    EXPECT_EQ(GetTextFaceA(c.dc, sizeof small, small), 3);
    EXPECT_STREQ(small, "Ari");
    // With no buffer, the return value is the length the name needs, terminator included.
    EXPECT_EQ(GetTextFaceA(c.dc, 0, nullptr), int(std::strlen("Arial")) + 1);
}

namespace {

struct Family {
    std::string face, style, full;
    DWORD type;
    LONG weight;
    DWORD flags;
};

// For this enumeration, the plain pointer types carry an ENUMLOGFONTA and a NEWTEXTMETRICA, which
// give the style name, full name and ntmFlags. The list parameter carries the vector. Returning 0
// once 100 entries are held stops the enumeration.
int CALLBACK Collect(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM list) {
    auto* e = reinterpret_cast<const ENUMLOGFONTA*>(font);
    auto* ntm = reinterpret_cast<const NEWTEXTMETRICA*>(metrics);
    auto* out = reinterpret_cast<std::vector<Family>*>(list);
    out->push_back({font->lfFaceName, reinterpret_cast<const char*>(e->elfStyle),
                    reinterpret_cast<const char*>(e->elfFullName), type, metrics->tmWeight,
                    ntm->ntmFlags});
    return out->size() < 100 ? 1 : 0;
}

std::vector<std::string> Faces(const std::vector<Family>& list) {
    std::vector<std::string> faces;
    for (const Family& f : list) faces.push_back(f.face);
    return faces;
}

}  // namespace

TEST(Text, FontFamiliesAreTheMachinesFaces) {
    TestMachine m;  // its font list: MS Sans Serif, Tahoma, Verdana, Arial, Courier New
    std::vector<Family> all;
    EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, Collect, LPARAM(&all)), 1);
    // The expected order is the face table's order. The alias names MS Shell Dlg and Helv are left
    // out, as are faces that are neither listed nor always present. Small Fonts, System, Courier,
    // Fixedsys and Terminal appear without being listed.
    EXPECT_EQ(Faces(all), (std::vector<std::string>{"MS Sans Serif", "Arial", "Small Fonts",
                                                    "Tahoma", "Verdana", "System", "Courier New",
                                                    "Courier", "Fixedsys", "Terminal"}));
    // Only the four listed outline faces report TRUETYPE_FONTTYPE. MS Sans Serif is listed but
    // reports as raster, like the unlisted system faces.
    for (const Family& f : all)
        EXPECT_EQ(f.type, f.face == "Arial" || f.face == "Tahoma" || f.face == "Verdana" ||
                                  f.face == "Courier New"
                              ? DWORD(TRUETYPE_FONTTYPE)
                              : DWORD(RASTER_FONTTYPE))
            << f.face;

    std::vector<Family> arial;
    // The name matches in lower case too. The four styles must arrive in the order that the checks
    // on indexes 0, 1 and 3 rely on.
    EnumFontFamiliesA(nullptr, "arial", Collect, LPARAM(&arial));
    ASSERT_EQ(arial.size(), 4u);
    EXPECT_EQ(arial[0].style, "Regular");
    EXPECT_EQ(arial[0].full, "Arial");
    EXPECT_EQ(arial[3].full, "Arial Bold Italic");
    EXPECT_EQ(arial[3].flags, DWORD(NTM_BOLD | NTM_ITALIC));
    EXPECT_EQ(arial[1].weight, FW_BOLD);

    std::vector<Family> none;
    // An absent face enumerates nothing, yet the call still returns 1.
    EXPECT_EQ(EnumFontFamiliesA(nullptr, "Times New Roman", Collect, LPARAM(&none)), 1);
    EXPECT_TRUE(none.empty());  // not in this machine's font list
    std::vector<Family> raster;
    EnumFontFamiliesA(nullptr, "System", Collect, LPARAM(&raster));
    EXPECT_EQ(raster.size(), 1u);
    // The callback stops the enumeration by returning 0.
    std::vector<Family> stopped(99);
    EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, Collect, LPARAM(&stopped)), 0);
    EXPECT_EQ(stopped.size(), 100u);
}

TEST(Text, MetricsAreConsistent) {
    TestMachine m;
    struct Case {
        LOGFONTA font;
        bool fixed;
    } cases[] = {
        {Font(-11, "MS Sans Serif"), false},   {Font(-16, "Arial"), false},
        {Font(20, "Times New Roman"), false},  {Font(-13, "Courier New"), true},
        {Font(-12, "Tahoma", FW_BOLD), false}, {Font(16, "System", FW_BOLD), false},
        {Font(-12, "Verdana"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.font.lfFaceName);
        Canvas c(8, 8);
        c.Use(k.font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // A negative lfHeight asks for the character height, so the cell minus internal leading
        // must equal it; a positive one asks for the whole cell. For example, MS Sans Serif at -11
        // with its 13/11 ratio gets an 11-pixel em in a 13-pixel cell.
        LONG asked = k.font.lfHeight < 0 ? tm.tmHeight - tm.tmInternalLeading : tm.tmHeight;
        EXPECT_EQ(asked, std::abs(k.font.lfHeight));
        EXPECT_GE(tm.tmWeight, k.font.lfWeight);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        // In TEXTMETRIC, a set TMPF_FIXED_PITCH bit means variable pitch, so a clear bit means
        // fixed.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, k.fixed);
        EXPECT_EQ(c.Extent("Hg").cy, tm.tmHeight);
        // Extents must add up with no adjustment between a and b.
        EXPECT_EQ(c.Extent("ab").cx, c.Extent("a").cx + c.Extent("b").cx);
        EXPECT_EQ(c.Extent("").cx, 0);
        // Narrow and wide letters measure the same only in a fixed-pitch font.
        EXPECT_EQ(c.Extent("iii").cx == c.Extent("MMM").cx, k.fixed);
    }
}

TEST(Text, WeightsAndSizes) {
    TestMachine m;
    Canvas c(100, 30);
    c.Use(Font(-12, "Arial"));
    SIZE normal = c.Extent("Hello");
    // Redraws Hello on a freshly whitened canvas at the given weight and counts the pure black
    // pixels. Use frees the previously selected font.
    auto inkOf = [&](LONG weight) {
        c.Use(Font(-12, "Arial", weight));
        RECT all{0, 0, c.w, c.h};
        FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutA(c.dc, 0, 0, "Hello", 5);
        int black = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) black += GetPixel(c.dc, x, y) == 0;
        return black;
    };
    // Bold must ink more than a quarter more pixels than normal weight.
    EXPECT_GT(inkOf(FW_BOLD), inkOf(FW_NORMAL) * 5 / 4);
    c.Use(Font(-24, "Arial"));
    EXPECT_GT(c.Extent("Hello").cx, normal.cx * 3 / 2);
    c.Use(Font(-12, "MS Sans Serif"));
    int fit = -1, extents[5] = {};
    SIZE size{};
    // The widest allowed extent is exactly the width of Hel, so three characters fit. The extents
    // are running widths: entry 2 is the width of Hel and entry 4 the width of the whole string.
    ASSERT_TRUE(GetTextExtentExPointA(c.dc, "Hello", 5, c.Extent("Hel").cx, &fit, extents, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(extents[2], c.Extent("Hel").cx);
    EXPECT_EQ(extents[4], size.cx);
}

// Text changes pixels only inside its cell box, in the text colour (and, when
// opaque, the background colour).
TEST(Text, DrawsInsideItsBoxInItsColours) {
    TestMachine m;
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode);
        Canvas c(120, 40);
        c.Use(Font(-16, "Arial"));
        SetTextColor(c.dc, RGB(255, 0, 0));
        SetBkColor(c.dc, RGB(0, 0, 255));
        SetBkMode(c.dc, mode);
        ASSERT_TRUE(TextOutA(c.dc, 10, 5, "Hgjy", 4));
        SIZE size = c.Extent("Hgjy");
        RECT box{10, 5, 10 + size.cx, 5 + size.cy};
        RECT ink = c.Ink();
        EXPECT_TRUE(Inside(ink, box));
        // Transparent text inks only its glyphs, a strict part of the cell. Opaque text fills the
        // whole cell with blue, so only then does the ink box equal the cell.
        EXPECT_EQ(std::memcmp(&ink, &box, sizeof box) == 0, mode == OPAQUE);
        int red = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                COLORREF p = GetPixel(c.dc, x, y);
                red += p == RGB(255, 0, 0);
                bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                // Each pixel must be text red or the background expected at that spot: blue inside
                // the cell when opaque, white everywhere else.
                COLORREF back = mode == OPAQUE && inBox ? RGB(0, 0, 255) : kWhite;
                EXPECT_TRUE(p == back || p == RGB(255, 0, 0));
            }
        // Some glyph pixels must actually be red.
        EXPECT_GT(red, 20);
    }
}

TEST(Text, AlignmentMovesTheReferencePoint) {
    TestMachine m;
    struct Case {
        UINT align;
        int x, y;  // where the cell's top left lands for a reference point of (60, 20)
    } cases[] = {{TA_LEFT | TA_TOP, 60, 20},
                 {TA_RIGHT | TA_TOP, 60 - 1, 20},
                 {TA_CENTER | TA_BOTTOM, 60 - 2, 20 - 1},
                 {TA_LEFT | TA_BASELINE, 60, 20 - 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.align);
        Canvas c(120, 60);
        c.Use(Font(-16, "Arial"));
        // A black opaque background inks the whole cell, so the box Ink finds is the cell itself,
        // and its edges show where the alignment put it.
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, 0);
        TEXTMETRICA tm{};
        GetTextMetricsA(c.dc, &tm);
        SIZE size = c.Extent("Ab");
        // Each case uses a new canvas, so the previous alignment returned is the default TA_LEFT |
        // TA_TOP.
        EXPECT_EQ(SetTextAlign(c.dc, k.align), UINT(TA_LEFT | TA_TOP));
        EXPECT_EQ(GetTextAlign(c.dc), k.align);
        TextOutA(c.dc, 60, 20, "Ab", 2);
        // The expected box from the metrics: the constants above only say which.
        int left = k.x == 60 ? 60 : k.x == 59 ? 60 - size.cx : 60 - size.cx / 2;
        int top = k.y == 20 ? 20 : k.y == 19 ? 20 - tm.tmHeight : 20 - tm.tmAscent;
        RECT ink = c.Ink();
        EXPECT_EQ(ink.left, left);
        EXPECT_EQ(ink.top, top);
        EXPECT_EQ(ink.right, left + size.cx);
    }
}

TEST(Text, ExtTextOutFillsAndClipsToItsRectangle) {
    TestMachine m;
    Canvas c(100, 40);
    c.Use(Font(-20, "Times New Roman"));
    SetBkMode(c.dc, TRANSPARENT);
    SetBkColor(c.dc, RGB(0, 255, 0));
    RECT clip{20, 10, 40, 25};
    // Transparent mode leaves the green unused. ETO_CLIPPED cuts the text, which starts at (5,5)
    // and runs wider than the rectangle, to (20,10)-(40,25).
    ASSERT_TRUE(ExtTextOutA(c.dc, 5, 5, ETO_CLIPPED, &clip, "WWWWWW", 6, nullptr));
    RECT ink = c.Ink();
    EXPECT_TRUE(Inside(ink, clip));
    // Some of the text must still fall inside the rectangle.
    EXPECT_LT(ink.left, ink.right);

    Canvas o(100, 40);
    SetBkColor(o.dc, RGB(0, 255, 0));
    // ETO_OPAQUE with no text only fills the rectangle with the background colour, so the ink box
    // is exactly that rectangle.
    ASSERT_TRUE(ExtTextOutA(o.dc, 0, 0, ETO_OPAQUE, &clip, nullptr, 0, nullptr));
    ink = o.Ink();
    EXPECT_EQ(std::memcmp(&ink, &clip, sizeof clip), 0);
    EXPECT_EQ(GetPixel(o.dc, 30, 15), RGB(0, 255, 0));

    // Given advances place the characters: "ii" with wide steps spans them.
    Canvas d(100, 40);
    d.Use(Font(-16, "Arial"));
    // The first advance places the second i at x = 30, so the ink must reach at least that far.
    const INT steps[] = {30, 30};
    ExtTextOutA(d.dc, 0, 0, 0, nullptr, "ii", 2, steps);
    EXPECT_GE(d.Ink().right, 30);
    EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "x", 1, nullptr));
}

TEST(Text, UnderlineAndStrikeOutDrawLines) {
    TestMachine m;
    for (bool underline : {true, false}) {
        Canvas c(100, 40);
        LOGFONTA lf = Font(-16, "Arial");
        lf.lfUnderline = underline;
        lf.lfStrikeOut = !underline;
        c.Use(lf);
        SetBkMode(c.dc, TRANSPARENT);
        // Dots leave gaps between them, so only the underline or the strike-out line can fill a
        // whole row across the text width.
        TextOutA(c.dc, 0, 0, "....", 4);
        TEXTMETRICA tm{};
        GetTextMetricsA(c.dc, &tm);
        EXPECT_EQ(tm.tmUnderlined, BYTE(underline));
        int width = c.Extent("....").cx, longest = 0;
        for (int y = 0; y < c.h; ++y) {
            int run = 0;
            // Counts the black pixels of each row within the text's extent; longest keeps the best
            // row.
            for (int x = 0; x < width; ++x) run += GetPixel(c.dc, x, y) == 0;
            longest = std::max(longest, run);
        }
        EXPECT_EQ(longest, width);  // one row is solid across the text
    }
}

// Colours reach every depth, through the colour table of indexed bitmaps.
TEST(Text, DrawsAtEveryDepth) {
    TestMachine m;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        // The canvas colour tables make index 0 black at the indexed depths, so text colour 0
        // lands on the pure black that the count below looks for.
        Canvas c(60, 30, bits);
        c.Use(Font(-16, "Courier New", FW_BOLD));
        SetBkMode(c.dc, TRANSPARENT);
        SetTextColor(c.dc, 0);
        TextOutA(c.dc, 2, 2, "XX", 2);
        RECT ink = c.Ink();
        EXPECT_LT(ink.left, ink.right);
        // All ink stays inside the cell of XX drawn at (2,2).
        EXPECT_TRUE(Inside(ink, RECT{2, 2, 2 + c.Extent("XX").cx, 2 + c.Extent("XX").cy}));
        int black = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) black += GetPixel(c.dc, x, y) == 0;
        EXPECT_GT(black, 20);
    }
}

TEST(Text, DoubleByteCharactersStayWhole) {
    TestMachine m(
        DescriptionBuilder().Set("machine", "codepage", "932").Set("machine", "language", "0x411"));
    // Under code page 932, each two-byte string below makes one character.
    Canvas c(120, 40);
    c.Use(Font(-16, "MS Sans Serif"));
    const std::string a = "\x82\xa0", i = "\x82\xa2";  // two kana
    SIZE one = c.Extent(a), two = c.Extent(a + i);
    EXPECT_GT(one.cx, 8);  // a full-width glyph, not two narrow ones
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_EQ(c.Extent(a + "x").cx, one.cx + c.Extent("x").cx);
    int fit = -1, extents[4] = {};
    SIZE size{};
    // There is room for one and a half characters. Fit counts bytes, so 2 means the first
    // character alone, and both of its bytes share its extent in entries 0 and 1.
    GetTextExtentExPointA(c.dc, (a + i).c_str(), 4, one.cx + one.cx / 2, &fit, extents, &size);
    EXPECT_EQ(fit, 2);  // never half of the second character
    EXPECT_EQ(extents[0], one.cx);
    EXPECT_EQ(extents[1], one.cx);
    EXPECT_EQ(extents[3], two.cx);
    SetBkMode(c.dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(c.dc, 0, 0, (a + i).c_str(), 4));
    RECT ink = c.Ink();
    EXPECT_GT(ink.right, one.cx);                    // both characters drawn
    // DecodeAnsi treats a lead byte with no byte after it as a character of its own, so the text
    // still draws.
    EXPECT_TRUE(TextOutA(c.dc, 0, 20, "x\x82", 2));  // a lead byte at the end
    EXPECT_EQ(Face(c.dc), "MS Sans Serif");
    c.Use(Font(-16, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"));  // the Japanese name
    EXPECT_EQ(Face(c.dc), "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
}
