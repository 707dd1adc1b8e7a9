// Pictures of a frame with a menu bar, a raised and a flat tool bar with
// buttons in each state, a status bar and a split client, at 8 and 32 bits
// per pixel, against the expected ones in goldens/.
#include <gtest/gtest.h>

#include <string>

#include "framework.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"

using namespace vyx::testing;

namespace {

// Holds every bar kind shown in the pictures. There are two tool bars from image resource 129, the
// second one flat, each with buttons 1, 3 and 4 checked, disabled and pressed. There is also a
// two-pane status bar, and a client split into a 90-pixel left pane and a right pane that takes
// the rest.
class CShapesFrame : public CFrameWindow {
public:
    CToolBarWindow toolBar, flatBar;
    CStatusBarWindow statusBar;
    CStaticSplitter splitter;

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWindow::OnCreate(cs) == -1) return -1;
        if (!toolBar.Create(Handle()) || !flatBar.Create(Handle(), CToolBarWindow::kDefaultId + 2) ||
            !statusBar.Create(Handle()))
            return -1;
        flatBar.SetFlat(TRUE);
        for (CToolBarWindow* bar : {&toolBar, &flatBar}) {
            bar->LoadToolBar(GetModuleHandleA(nullptr), 129);
            bar->SetButtonState(1, CToolBarWindow::kChecked);
            bar->SetButtonState(3, CToolBarWindow::kDisabled);
            bar->SetButtonState(4, CToolBarWindow::kPressed);
        }
        statusBar.SetPaneCount(2);
        statusBar.SetPaneText(0, "Ready");
        statusBar.SetPaneText(1, "NUM");
        return 0;
    }
    BOOL OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        // The right pane's width of 0 does not matter, because the last column takes whatever
        // remains.
        return splitter.CreateStatic(Handle(), 1, 2, kPaneFirstId) &&
               splitter.CreateView(0, 0, MakeView<CViewWindow>, SIZE{90, 0}, context) &&
               splitter.CreateView(0, 1, MakeView<CViewWindow>, SIZE{0, 0}, context);
    }
};

}  // namespace

class BarPictures : public ::testing::TestWithParam<int> {};

// Each run uses the screen depth given by the suite parameter and names its golden after it, for
// example frame_bars_8.
TEST_P(BarPictures, FrameWithMenuToolAndStatusBars) {
    TestMachine machine(AtDepth(GetParam()));
    auto* frame = new CShapesFrame;
    ASSERT_TRUE(frame->LoadFrame(GetModuleHandleA(nullptr), 129, WS_OVERLAPPEDWINDOW));
    // A fixed size and position make the captured window area comparable with the golden pixel for
    // pixel.
    SetWindowPos(*frame, nullptr, 10, 10, 260, 170, SWP_NOZORDER);
    frame->InitialUpdateFrame();
    // Pumping lets the pending paint messages draw the window before the screen is captured.
    PumpMessages();
    RECT area{};
    GetWindowRect(*frame, &area);
    ExpectScreenMatchesGolden(area, "frame_bars_" + std::to_string(GetParam()));
    DestroyWindow(*frame);
}

// Both depths run the same test, each against its own golden.
INSTANTIATE_TEST_SUITE_P(Depths, BarPictures, ::testing::Values(32, 8));

namespace {

// A flat tool bar docked at the frame's left edge, with tooltips.
class CDockedFrame : public CFrameWindow {
public:
    CToolBarWindow toolBar;
    CStatusBarWindow statusBar;

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWindow::OnCreate(cs) == -1) return -1;
        if (!toolBar.Create(Handle()) || !statusBar.Create(Handle())) return -1;
        toolBar.LoadToolBar(GetModuleHandleA(nullptr), 129);
        toolBar.SetFlat(TRUE);
        toolBar.EnableToolTips(TRUE);
        toolBar.EnableDocking(CBarWindow::kDockAny);
        // Docking needs both the bar and the frame to allow the edge; if DockControlBar fails,
        // creation fails with it.
        EnableDocking(CBarWindow::kDockAny);
        statusBar.SetPaneCount(1);
        statusBar.SetPaneText(0, "Ready");
        return DockControlBar(&toolBar, CBarWindow::Edge::Left) ? 0 : -1;
    }
};

}  // namespace

TEST(BarPictures, ToolBarDockedAtTheLeftShowingATip) {
    TestMachine machine(AtDepth(32));
    auto* frame = new CDockedFrame;
    ASSERT_TRUE(frame->LoadFrame(GetModuleHandleA(nullptr), 129, WS_OVERLAPPEDWINDOW));
    SetWindowPos(*frame, nullptr, 10, 10, 220, 170, SWP_NOZORDER);
    frame->InitialUpdateFrame();
    // Moving the mouse to the centre of button 1 is what brings up its tip for the picture.
    RECT button = frame->toolBar.ButtonRect(1);
    SendMessageA(frame->toolBar, WM_MOUSEMOVE, 0,
                 MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    PumpMessages();
    RECT area{};
    GetWindowRect(*frame, &area);
    ExpectScreenMatchesGolden(area, "frame_docked_tip_32");
    DestroyWindow(*frame);
}
