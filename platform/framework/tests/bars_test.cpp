// Where a tool bar's buttons, a status bar's panes and a splitter's bars lie,
// and what a press on a button in each state does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework.h"
#include "testing/test_machine.h"

using vyx::testing::TestMachine;

namespace {

// Holds the command ids the frame received, in order. MakeFrame clears it after creation, so each
// test sees only its own commands.
std::vector<UINT> g_commands;

// A frame with a tool bar, a status bar and a client split into a 150-pixel left pane and a right
// pane that takes the rest. It records each command id before the normal handling.
class CBarsFrame : public CFrameWindow {
public:
    CToolBarWindow toolBar;
    CStatusBarWindow statusBar;
    CStaticSplitter splitter;

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWindow::OnCreate(cs) == -1) return -1;
        return toolBar.Create(Handle()) && statusBar.Create(Handle()) ? 0 : -1;
    }
    BOOL OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        return splitter.CreateStatic(Handle(), 1, 2, kPaneFirstId) &&
               splitter.CreateView(0, 0, MakeView<CViewWindow>, SIZE{150, 0}, context) &&
               splitter.CreateView(0, 1, MakeView<CViewWindow>, SIZE{0, 0}, context);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        g_commands.push_back(LOWORD(wParam));
        return CFrameWindow::OnCommand(wParam, lParam);
    }
};

// Creates and shows a 400 by 300 frame, then empties g_commands so that commands sent during
// creation don't count.
CBarsFrame* MakeFrame(DWORD style) {
    auto* frame = new CBarsFrame;
    if (!frame->CreateFrame("Bars", style, RECT{0, 0, 400, 300})) return nullptr;
    frame->InitialUpdateFrame();
    g_commands.clear();
    return frame;
}

int Width(const RECT& r) { return r.right - r.left; }

}  // namespace

TEST(ToolBar, ButtonsSitSideBySideAndOnlyUsableOnesSendTheirCommand) {
    TestMachine m;
    CBarsFrame* frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(frame, nullptr);
    CToolBarWindow& bar = frame->toolBar;
    bar.SetButtons({200, 0, 201, 202});
    // The first button starts 4 pixels in and is the 16-pixel image width plus the margin wide.
    // The separator (id 0) has its own fixed width, and the buttons after it follow with no gaps.
    EXPECT_EQ(bar.ButtonRect(0).left, 4);
    EXPECT_EQ(Width(bar.ButtonRect(0)), 16 + CToolBarWindow::kButtonMargin);
    EXPECT_EQ(Width(bar.ButtonRect(1)), CToolBarWindow::kSeparatorWidth);
    EXPECT_EQ(bar.ButtonRect(2).left, bar.ButtonRect(1).right);
    EXPECT_EQ(bar.ButtonRect(3).left, bar.ButtonRect(2).right);
    // Index 4 is past the four buttons, so ButtonRect gives an empty rectangle.
    EXPECT_EQ(Width(bar.ButtonRect(4)), 0) << "no such button";
    EXPECT_FALSE(bar.SetButtonState(1, CToolBarWindow::kChecked)) << "a separator has no state";

    // Each state is set on button 2 (id 201), which is then pressed. Checked and pressed buttons
    // still send their command; any state that includes kDisabled sends nothing, and PressButton
    // returns FALSE.
    struct Case {
        UINT state;
        bool sends;
    } cases[] = {
        {0, true},
        {CToolBarWindow::kChecked, true},
        {CToolBarWindow::kPressed, true},
        {CToolBarWindow::kDisabled, false},
        {CToolBarWindow::kDisabled | CToolBarWindow::kChecked, false},
    };
    for (const Case& c : cases) {
        g_commands.clear();
        ASSERT_TRUE(bar.SetButtonState(2, c.state));
        EXPECT_EQ(bar.ButtonState(2), c.state);
        EXPECT_EQ(bar.PressButton(2), c.sends ? TRUE : FALSE) << c.state;
        EXPECT_EQ(g_commands, c.sends ? std::vector<UINT>{201} : std::vector<UINT>{}) << c.state;
    }
    // Replacing the buttons resets their states.
    bar.SetButtons({200});
    EXPECT_EQ(bar.ButtonState(0), 0u) << "new buttons start usable";
    DestroyWindow(*frame);
}

TEST(ToolBar, ImagesOfAnotherSizeMakeTheBarFitThem) {
    TestMachine m;
    CBarsFrame* frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(frame, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 24);
    ReleaseDC(nullptr, screen);
    // A 48 by 24 strip holds two 24 by 24 images; images 30 pixels high don't fit, and a null
    // bitmap is refused.
    ASSERT_TRUE(frame->toolBar.SetBitmap(strip, SIZE{24, 24}));
    EXPECT_FALSE(frame->toolBar.SetBitmap(strip, SIZE{24, 30})) << "taller than the strip";
    EXPECT_FALSE(frame->toolBar.SetBitmap(nullptr, SIZE{24, 24}));
    DeleteObject(strip);
    RECT bar{};
    GetWindowRect(frame->toolBar, &bar);
    // The bar grows to the image height plus the margin plus 4 pixels, both in its window and in
    // Height().
    EXPECT_EQ(bar.bottom - bar.top, 24 + CToolBarWindow::kButtonMargin + 4);
    EXPECT_EQ(frame->toolBar.Height(), 24 + CToolBarWindow::kButtonMargin + 4);
    DestroyWindow(*frame);
}

TEST(StatusBar, TheFirstPaneTakesWhatTheOthersAndTheSizeGripLeave) {
    TestMachine m;
    // Runs with and without WS_THICKFRAME, which decides whether the status bar has a size grip.
    for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_OVERLAPPED | WS_CAPTION)}) {
        CBarsFrame* frame = MakeFrame(style);
        ASSERT_NE(frame, nullptr);
        CStatusBarWindow& bar = frame->statusBar;
        bar.SetPaneCount(3);
        bar.SetPaneText(0, "Ready");
        bar.SetPaneText(2, "CAP");
        EXPECT_TRUE(bar.SetPaneWidth(1, 40));
        EXPECT_FALSE(bar.SetPaneWidth(0, 40)) << "the first pane takes the rest";
        EXPECT_FALSE(bar.SetPaneWidth(3, 40));
        RECT client{};
        GetClientRect(bar, &client);
        bool grip = style & WS_THICKFRAME;
        EXPECT_EQ(bar.HasSizeGrip(), grip ? TRUE : FALSE);
        RECT first = bar.PaneRect(0), fixed = bar.PaneRect(1), last = bar.PaneRect(2);
        // With a grip, the last pane ends 14 pixels short of the right edge: the 12-pixel grip
        // plus the 2-pixel gap.
        EXPECT_EQ(last.right, client.right - (grip ? 14 : 0));
        // A pane without a set width is as wide as its text plus padding and edges, so "CAP" comes
        // out wider than 8.
        EXPECT_GT(Width(last), 8) << "as wide as its text";
        // Panes sit 2 pixels apart. The first one runs from 0 up to the gap before the fixed pane,
        // and it starts 2 pixels below the bar's top.
        EXPECT_EQ(fixed.right, last.left - 2);
        EXPECT_EQ(Width(fixed), 40);
        EXPECT_EQ(first.left, 0);
        EXPECT_EQ(first.right, fixed.left - 2);
        EXPECT_EQ(first.top, 2);
        EXPECT_EQ(first.bottom, client.bottom);
        EXPECT_EQ(Width(bar.PaneRect(3)), 0);
        DestroyWindow(*frame);
    }
}

TEST(Splitter, BarsLieBetweenThePanes) {
    TestMachine m;
    CBarsFrame* frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(frame, nullptr);
    RECT client{};
    GetClientRect(frame->splitter, &client);
    // With two columns there is a single vertical bar. It starts where the 150-pixel left pane
    // ends and spans the splitter's full height.
    ASSERT_EQ(frame->splitter.Bars().size(), 1u);
    RECT bar = frame->splitter.Bars()[0];
    EXPECT_EQ(bar.left, 150);
    EXPECT_EQ(bar.right, 150 + CStaticSplitter::kBarWidth);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, client.bottom);
    DestroyWindow(*frame);
}

namespace {

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void MoveMouse(HWND window, POINT at) {
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// Returns the tip window's text while it is visible and "(none)" otherwise, so a hidden tip and a
// missing tip window read the same.
std::string TipShown(const CToolBarWindow& bar) {
    HWND tip = bar.ToolTipWindow();
    char text[64] = "";
    if (tip) GetWindowTextA(tip, text, sizeof text);
    return tip && IsWindowVisible(tip) ? text : "(none)";
}

// Where a child window lies in its frame's client area.
RECT PlaceIn(HWND frame, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // Both corners are converted, so the result keeps the child's size.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : corners) ScreenToClient(frame, &p);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A vector lets EXPECT_EQ compare all four sides at once and print them on a mismatch.
std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST(ToolBar, TipsShowTheCommandStringsTipBelowTheButtonUnderTheMouse) {
    TestMachine m;
    CBarsFrame* frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(frame, nullptr);
    CToolBarWindow& bar = frame->toolBar;
    // 57601 and 57665 have tips, 57666 a prompt only, 300 no string at all.
    ASSERT_TRUE(bar.LoadToolBar(GetModuleHandleA(nullptr), 128));
    bar.SetButtons({57601, 0, 57665, 57666, 300});
    MoveMouse(bar, CentreOf(bar.ButtonRect(0)));
    // Before EnableToolTips, no tip shows, even over a button that has a tip string.
    EXPECT_EQ(TipShown(bar), "(none)") << "tips are off until enabled";

    bar.EnableToolTips(TRUE);
    // Each move shows the tip of the button under the pointer. No tip shows over the separator,
    // over a button without a tip string or past the last button. Going back to button 2 after the
    // separator must show its tip again.
    struct Case {
        POINT at;
        const char* tip;
    } cases[] = {
        {CentreOf(bar.ButtonRect(0)), "Open"},
        {CentreOf(bar.ButtonRect(2)), "Exit"},
        {CentreOf(bar.ButtonRect(1)), "(none)"},  // a separator
        {CentreOf(bar.ButtonRect(2)), "Exit"},
        {CentreOf(bar.ButtonRect(3)), "(none)"},
        {CentreOf(bar.ButtonRect(4)), "(none)"},
        {{bar.ButtonRect(4).right + 20, 5}, "(none)"},  // beyond the buttons
    };
    for (const Case& c : cases) {
        MoveMouse(bar, c.at);
        EXPECT_EQ(TipShown(bar), c.tip) << c.at.x << "," << c.at.y;
    }

    MoveMouse(bar, CentreOf(bar.ButtonRect(0)));
    HWND tip = bar.ToolTipWindow();
    ASSERT_NE(tip, nullptr);
    // The tip's left edge is expected at the button's bottom-left corner in screen coordinates,
    // with its top below that point.
    POINT under{bar.ButtonRect(0).left, bar.ButtonRect(0).bottom};
    ClientToScreen(bar, &under);
    RECT place{};
    GetWindowRect(tip, &place);
    EXPECT_EQ(place.left, under.x);
    EXPECT_GT(place.top, under.y) << "below the button, clear of the pointer";
    EXPECT_EQ(GetParent(tip), frame->Handle()) << "owned by the frame, no window of its own";
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(TipShown(bar), "(none)") << "a press hides the tip";
    // The pointer goes back over a button, so a tip is showing when the frame is destroyed.
    MoveMouse(bar, CentreOf(bar.ButtonRect(0)));
    DestroyWindow(*frame);
    EXPECT_FALSE(IsWindow(tip)) << "the tip goes with its bar";
}

TEST(ToolBar, DocksAtEveryEdgeItAndTheFrameAllowAndTheClientTakesTheRest) {
    TestMachine m;
    CBarsFrame* frame = MakeFrame(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(frame, nullptr);
    CToolBarWindow& bar = frame->toolBar;
    bar.SetButtons({200, 0, 201});
    using Edge = CBarWindow::Edge;
    EXPECT_FALSE(frame->DockControlBar(&bar, Edge::Left)) << "neither allows it yet";
    frame->EnableDocking(CBarWindow::kDockAny);
    EXPECT_FALSE(frame->DockControlBar(&bar, Edge::Left)) << "the bar does not allow it";
    // The status bar is refused even though the frame now allows docking.
    EXPECT_FALSE(frame->DockControlBar(&frame->statusBar, Edge::Top));
    bar.EnableDocking(CBarWindow::kDockAny);

    RECT client{};
    GetClientRect(*frame, &client);
    // 16 x 15 images: standing, the bar is as wide as a button is; lying, as high.
    const int wide = 16 + CToolBarWindow::kButtonMargin + 4;
    const int high = 15 + CToolBarWindow::kButtonMargin + 4;
    const int rest = client.bottom - 20;  // above the status bar, which stays outermost
    struct Case {
        Edge edge;
        RECT bar;    // in the frame's client area
        RECT panes;  // the splitter's place
    } cases[] = {
        {Edge::Left, {0, 0, wide, rest}, {wide, 0, client.right, rest}},
        {Edge::Right, {client.right - wide, 0, client.right, rest},
         {0, 0, client.right - wide, rest}},
        {Edge::Bottom, {0, rest - high, client.right, rest}, {0, 0, client.right, rest - high}},
        {Edge::Top, {0, 0, client.right, high}, {0, high, client.right, rest}},
    };
    // The same bar is moved to each edge in turn. Each time it sits at that edge above the status
    // bar, the splitter fills the rest, and the status bar keeps the bottom 20 pixels across the
    // whole frame.
    for (const Case& c : cases) {
        ASSERT_TRUE(frame->DockControlBar(&bar, c.edge)) << int(c.edge);
        EXPECT_EQ(bar.DockEdge(), c.edge);
        EXPECT_EQ(Sides(PlaceIn(*frame, bar)), Sides(c.bar)) << int(c.edge);
        EXPECT_EQ(Sides(PlaceIn(*frame, frame->splitter)), Sides(c.panes)) << int(c.edge);
        EXPECT_EQ(Sides(PlaceIn(*frame, frame->statusBar)),
                  Sides({0, rest, client.right, client.bottom}))
            << "the status bar spans the frame";
    }
    // Docked at the left, the buttons stand in a column starting 2 pixels in, and the separator
    // takes kSeparatorWidth of height.
    ASSERT_TRUE(frame->DockControlBar(&bar, Edge::Left));
    EXPECT_EQ(bar.ButtonRect(0).left, 2) << "standing buttons, one below the other";
    EXPECT_EQ(bar.ButtonRect(1).top, bar.ButtonRect(0).bottom);
    EXPECT_EQ(bar.ButtonRect(2).top - bar.ButtonRect(1).top, CToolBarWindow::kSeparatorWidth);
    // ButtonFromPoint gives the index of the button under a point, or -1 when no button is there.
    EXPECT_EQ(bar.ButtonFromPoint(CentreOf(bar.ButtonRect(2))), 2);
    EXPECT_EQ(bar.ButtonFromPoint({100, 100}), -1);
    DestroyWindow(*frame);
}
