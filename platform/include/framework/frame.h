// Frame windows: a top-level or child window that lays out its bars and its
// client (one view or a splitter) and routes commands to the active view
// first. Frames are made on the heap and delete themselves with their window.
#pragma once

#include "framework/bars.h"
#include "framework/view.h"
#include "framework/window.h"

// The identifier of the frame's client window (a view or a splitter), and of
// a splitter's first pane; pane (row, col) is kPaneFirstId + row * 16 + col.
inline constexpr UINT kPaneFirstId = 0xE900;
// The command that closes a frame (the "Exit" of a program's File menu).
inline constexpr UINT kCommandAppExit = 0xE141;

class CFrameWindow : public CWindowBase {
public:
    // Creates the frame; with a context, its client view is made and given
    // the document. A child frame is a frame with WS_CHILD and a parent. A
    // frame that cannot be made is deleted: the caller lets go of it.
    BOOL CreateFrame(LPCSTR title, DWORD style, const RECT& rect, HWND parent = nullptr,
                     CCreateContext* context = nullptr);
    // Creates the frame from resource `resourceId` of a module: the title is
    // the first line of that string, and the menu and the accelerators of that
    // identifier are the frame's when the module has them.
    BOOL LoadFrame(HINSTANCE resources, UINT resourceId, DWORD style, HWND parent = nullptr,
                   CCreateContext* context = nullptr);
    ~CFrameWindow() override;

    HACCEL Accelerators() const { return accelerators_; }
    // The frame's accelerators turn key messages into commands.
    BOOL PreTranslateMessage(MSG& msg) override;

    CViewWindow* ActiveView() const { return activeView_; }
    void SetActiveView(CViewWindow* view) { activeView_ = view; }
    // Runs the first update of every view below the frame and shows it.
    void InitialUpdateFrame(BOOL makeVisible = TRUE);
    // Places the docked bars and fills the rest with the client window.
    void RecalcLayout();
    // Docks a bar at the edge it was made for.
    void AddBar(CBarWindow* bar);
    // The edges at which this frame takes bars (CBarWindow::kDock...): the
    // edges of the frame's client area.
    void EnableDocking(DWORD edges) { dockEdges_ = edges; }
    // Moves one of the frame's bars to `edge`; FALSE when the bar or the
    // frame does not allow that edge. Bars that cannot move (a status bar)
    // stay outermost; at one edge, bars stand in the order they were made,
    // the first outermost.
    BOOL DockControlBar(CBarWindow* bar, CBarWindow::Edge edge);
    // TRUE: closing this frame ends the program's message loop.
    void SetEndsProgram(BOOL ends) { endsProgram_ = ends; }

protected:
    // Makes the client; default: the context's view filling the frame.
    virtual BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context);
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnSize(UINT kind, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    // Commands without a control go to the active view first; kCommandAppExit
    // that nobody took closes the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    CCreateContext* context_ = nullptr;
    CViewWindow* activeView_ = nullptr;
    CBarWindow* bars_[4] = {};
    int barCount_ = 0;
    DWORD dockEdges_ = 0;
    BOOL endsProgram_ = FALSE;
    HACCEL accelerators_ = nullptr;
    bool creating_ = false;
};
