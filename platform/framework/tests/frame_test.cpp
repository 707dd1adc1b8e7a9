/*
 * Checks frame windows: a child frame whose client is a static splitter holding two views, and a
 * top-level frame with a tool bar and status bar docked around one view. Views and frames push
 * what they hear into g_heard, cleared before each checked stretch, so the tests see the order of
 * initial updates and which handler took a command. Frames are made with new; the gone flag shows
 * that destroying the parent window deletes the frame object. WindowRectIn turns screen rectangles
 * into a parent's client coordinates so positions can be compared with layout numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework.h"
#include "testing/test_machine.h"

using vyx::testing::TestMachine;

namespace {

std::vector<std::string> g_heard;

class CNamedView : public CViewWindow {
public:
    void OnInitialUpdate() override { g_heard.push_back("initial update"); }
    void OnRefresh() { g_heard.push_back("view refresh"); }

protected:
    const CMessageMap* MessageMap() const override {
        static const CMessageMap map(nullptr, {CMessageMap::Command(200, &CNamedView::OnRefresh)});
        return &map;
    }
};

// A frame split into two panes, as the value view is.
class CSplitFrame : public CFrameWindow {
public:
    CStaticSplitter splitter;
    bool* gone = nullptr;
    // gone must be set before the frame can be destroyed; the splitter test sets it right after
    // new.
    ~CSplitFrame() override { *gone = true; }
    void OnAbout() { g_heard.push_back("frame about"); }

protected:
    BOOL OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        // One row of two columns; pane ids start at kPaneFirstId and go along the row.
        if (!splitter.CreateStatic(Handle(), 1, 2, kPaneFirstId)) return FALSE;
        // The right column's 200 width is not kept: the last column takes whatever the frame
        // leaves.
        if (!splitter.CreateView(0, 0, MakeView<CNamedView>, SIZE{150, 400}, context)) return FALSE;
        if (!splitter.CreateView(0, 1, MakeView<CNamedView>, SIZE{200, 400}, context)) return FALSE;
        // The right pane becomes active, so it is offered commands before the frame.
        SetActiveView(splitter.Pane(0, 1));
        return TRUE;
    }
    const CMessageMap* MessageMap() const override {
        // Both ids reach OnAbout here, but id 200 is first taken by the active view, so only 201
        // gets this far.
        static const CMessageMap map(nullptr, {
            CMessageMap::Command(200, &CSplitFrame::OnAbout),
            CMessageMap::Command(201, &CSplitFrame::OnAbout),
        });
        return &map;
    }
};

// Example: a child whose screen rectangle is 110,220 to 260,520 in a parent whose client origin is
// at 100,200 comes back as 10,20 to 160,320.
RECT WindowRectIn(HWND window, HWND parent) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(parent, &corner);
    return RECT{corner.x, corner.y, corner.x + r.right - r.left, corner.y + r.bottom - r.top};
}

}  // namespace

TEST(Splitter, TwoViewsInAChildFrame) {
    TestMachine m;
    g_heard.clear();
    CWindowBase pageObject;
    ASSERT_TRUE(pageObject.CreateEx(0, nullptr, "page", WS_POPUP, RECT{0, 0, 600, 500}, nullptr, 0));
    HWND page = pageObject.Handle();
    bool gone = false;
    auto* frame = new CSplitFrame;
    frame->gone = &gone;
    // The frame is 500 by 300, which the checks below expect the splitter to fill: the right pane
    // ends at 500 and both are 300 high.
    ASSERT_TRUE(frame->CreateFrame("", WS_CHILD | WS_VISIBLE, RECT{10, 20, 510, 320}, page));
    frame->InitialUpdateFrame();
    // One initial update per view, from InitialUpdateFrame.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"initial update", "initial update"}));

    CViewWindow* left = frame->splitter.Pane(0, 0);
    CViewWindow* right = frame->splitter.Pane(0, 1);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(GetParent(*left), frame->splitter.Handle());
    EXPECT_EQ(GetDlgCtrlID(*left), int(kPaneFirstId));
    EXPECT_EQ(GetDlgCtrlID(*right), int(kPaneFirstId + 1));
    RECT l = WindowRectIn(*left, frame->splitter), r = WindowRectIn(*right, frame->splitter);
    EXPECT_EQ(l.left, 0);
    EXPECT_EQ(l.right, 150);
    // The right pane starts past the left pane's 150 pixels and the bar between them.
    EXPECT_EQ(r.left, 150 + CStaticSplitter::kBarWidth);
    EXPECT_EQ(r.right, 500) << "the last column takes the rest";
    EXPECT_EQ(r.bottom - r.top, 300);

    // Commands: the active view first, then the frame.
    g_heard.clear();
    // Id 200 is answered by the active view alone, id 201 by the frame, so each send adds one
    // entry.
    SendMessageA(*frame, WM_COMMAND, MAKEWPARAM(200, 0), 0);
    SendMessageA(*frame, WM_COMMAND, MAKEWPARAM(201, 0), 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"view refresh", "frame about"}));

    // The frame and its views go with the page.
    DestroyWindow(page);
    EXPECT_TRUE(gone);
}

namespace {

class CMainLikeFrame : public CFrameWindow {
public:
    CToolBarWindow toolBar;
    CStatusBarWindow statusBar;

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWindow::OnCreate(cs) == -1) return -1;
        if (!toolBar.Create(Handle()) || !statusBar.Create(Handle())) return -1;
        // A 0 is a separator, so the buttons' indexes 0, 1 and 2 hold 200, separator and 201.
        toolBar.SetButtons({200, 0, 201});
        statusBar.SetPaneCount(4);
        return 0;
    }
};

}  // namespace

TEST(Frame, DocksBarsAroundTheViewAndEndsTheProgram) {
    TestMachine m;
    g_heard.clear();
    auto* frame = new CMainLikeFrame;
    // Only a view maker and no document.
    CCreateContext context{MakeView<CNamedView>, nullptr};
    ASSERT_TRUE(frame->CreateFrame("Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, &context));
    // With this set, closing the frame is expected to leave WM_QUIT in the queue.
    frame->SetEndsProgram(TRUE);
    frame->InitialUpdateFrame();
    EXPECT_TRUE(IsWindowVisible(*frame));
    ASSERT_NE(frame->ActiveView(), nullptr);

    RECT client{};
    GetClientRect(*frame, &client);
    RECT tool = WindowRectIn(frame->toolBar, *frame);
    RECT status = WindowRectIn(frame->statusBar, *frame);
    RECT view = WindowRectIn(*frame->ActiveView(), *frame);
    // Top to bottom: tool bar, view and status bar, touching with no gaps.
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(view.top, tool.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(status.bottom, client.bottom);

    EXPECT_TRUE(frame->statusBar.SetPaneText(2, "NUM"));
    // Four panes have indexes 0 to 3, so index 4 is refused.
    EXPECT_FALSE(frame->statusBar.SetPaneText(4, "none"));
    EXPECT_EQ(frame->statusBar.PaneText(2), "NUM");

    // Pressing button 0 sends command 200, which the active view answers with "view refresh".
    EXPECT_TRUE(frame->toolBar.PressButton(0));
    EXPECT_FALSE(frame->toolBar.PressButton(1)) << "a separator";
    EXPECT_EQ(g_heard, (std::vector<std::string>{"initial update", "view refresh"}));

    SendMessageA(*frame, WM_CLOSE, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
