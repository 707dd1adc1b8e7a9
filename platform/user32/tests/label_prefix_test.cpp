// Control labels with & prefixes: the marked letter underlined, "&&" a
// literal &, static text with SS_NOPREFIX shown as given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Size of each control's window and of the screen area read back; Compare divides pixel indices by
// kWidth to find their row.
constexpr int kWidth = 120, kHeight = 24;

// Class name, style bits added to WS_POPUP | WS_VISIBLE, and label.
struct Control {
    const char* cls;
    DWORD style;
    const char* text;
};

// The screen's pixels of the control, painted alone at the screen's corner.
std::vector<COLORREF> PictureOf(const Control& c) {
    HWND control = CreateWindowExA(0, c.cls, c.text, WS_POPUP | WS_VISIBLE | c.style, 0, 0, kWidth,
                                   kHeight, nullptr, nullptr, nullptr, nullptr);
    // Lets the control paint before its pixels are read; it is destroyed before the next picture,
    // so the pictures do not overlap.
    PumpMessages();
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    DestroyWindow(control);
    return pixels;
}

enum class Differ { Not, ByAnUnderline };

// Whether the pictures differ only by a run of pixels on one row.
Differ Compare(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    std::vector<int> changed;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(int(i));
    if (changed.empty()) return Differ::Not;
    // The first and last changed indices share a row, and no unchanged pixel lies between them:
    // indices 1210 to 1216 are 7 pixels on row 10, since 1210 / 120 = 10.
    bool oneRow = changed.front() / kWidth == changed.back() / kWidth;
    bool run = changed.back() - changed.front() + 1 == int(changed.size());
    // Any other change fails the test here, though the result is still ByAnUnderline.
    EXPECT_TRUE(oneRow && run) << changed.size() << " pixels changed over several places";
    return Differ::ByAnUnderline;
}

}  // namespace

// Each case paints a control with prefixed text and a reference showing the same letters without a
// marked one, at 32-bit depth, and expects the pictures equal or differing by one underline.
TEST(LabelPrefixes, MarkedLetterUnderlinedDoubledAmpersandLiteral) {
    TestMachine machine(AtDepth(32));
    struct Case {
        Control shown, reference;
        Differ differ;
    } cases[] = {
        {{"Static", SS_LEFT, "&Name"}, {"Static", SS_LEFT | SS_NOPREFIX, "Name"},
         Differ::ByAnUnderline},
        {{"Static", SS_LEFT, "&&Name"}, {"Static", SS_LEFT | SS_NOPREFIX, "&Name"}, Differ::Not},
        {{"Static", SS_CENTER, "Na&me"}, {"Static", SS_CENTER, "Name"}, Differ::ByAnUnderline},
        {{"Button", BS_PUSHBUTTON, "&Save"}, {"Button", BS_PUSHBUTTON, "Save"},
         Differ::ByAnUnderline},
        {{"Button", BS_AUTOCHECKBOX, "&Read only"}, {"Button", BS_AUTOCHECKBOX, "Read only"},
         Differ::ByAnUnderline},
        {{"Button", BS_AUTORADIOBUTTON, "&Left"}, {"Button", BS_AUTORADIOBUTTON, "Left"},
         Differ::ByAnUnderline},
        {{"Button", BS_GROUPBOX, "&Colours"}, {"Button", BS_GROUPBOX, "Colours"},
         Differ::ByAnUnderline},
    };
    for (const Case& c : cases) {
        // Tags failures with the label shown.
        SCOPED_TRACE(c.shown.text);
        EXPECT_EQ(Compare(PictureOf(c.shown), PictureOf(c.reference)), c.differ);
    }
}
