// Frame windows: creation of the client, layout of bars and client, command
// routing to the active view, and the end of the frame.
#include "framework/frame.h"

#include <cstring>

#include "framework/bars.h"

BOOL CFrameWindow::CreateFrame(LPCSTR title, DWORD style, const RECT& rect, HWND parent,
                               CCreateContext* context) {
    context_ = context;
    creating_ = true;
    BOOL created = CreateEx(0, nullptr, title, style, rect, parent, 0);
    creating_ = false;
    context_ = nullptr;
    if (!created) delete this;
    return created;
}

BOOL CFrameWindow::LoadFrame(HINSTANCE resources, UINT resourceId, DWORD style, HWND parent,
                             CCreateContext* context) {
    char title[256] = "";
    LoadStringA(resources, resourceId, title, sizeof title);
    if (char* newline = std::strchr(title, '\n')) *newline = '\0';
    RECT place{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    if (!CreateFrame(title, style, place, parent, context)) return FALSE;
    if (!(style & WS_CHILD))
        if (HMENU menu = LoadMenuA(resources, MAKEINTRESOURCEA(resourceId))) SetMenu(Handle(), menu);
    accelerators_ = LoadAcceleratorsA(resources, MAKEINTRESOURCEA(resourceId));
    return TRUE;
}

CFrameWindow::~CFrameWindow() {
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

BOOL CFrameWindow::PreTranslateMessage(MSG& msg) {
    return accelerators_ && TranslateAcceleratorA(Handle(), accelerators_, &msg);
}

int CFrameWindow::OnCreate(CREATESTRUCTA* cs) {
    return OnCreateClient(cs, context_) ? 0 : -1;
}

BOOL CFrameWindow::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    if (!context || !context->view) return TRUE;
    CViewWindow* view = context->view();
    if (!view) return FALSE;
    view->SetDocument(context->document);
    RECT client{};
    GetClientRect(Handle(), &client);
    if (!view->CreateView(Handle(), kPaneFirstId, client)) return FALSE;
    activeView_ = view;
    return TRUE;
}

void CFrameWindow::InitialUpdateFrame(BOOL makeVisible) {
    // Every view below the frame, splitter panes included, in window order.
    EnumChildWindows(
        Handle(),
        [](HWND child, LPARAM) -> BOOL {
            if (auto* view = dynamic_cast<CViewWindow*>(FromHandle(child))) view->OnInitialUpdate();
            return TRUE;
        },
        0);
    RecalcLayout();
    if (makeVisible) ShowWindow(SW_SHOW);
}

void CFrameWindow::AddBar(CBarWindow* bar) {
    if (barCount_ < static_cast<int>(std::size(bars_))) bars_[barCount_++] = bar;
    RecalcLayout();
}

BOOL CFrameWindow::DockControlBar(CBarWindow* bar, CBarWindow::Edge edge) {
    bool mine = false;
    for (int i = 0; i < barCount_; ++i) mine = mine || bars_[i] == bar;
    if (!mine || !bar->CanDockAt(edge) || !(dockEdges_ & CBarWindow::EdgeBit(edge))) return FALSE;
    bar->edge_ = edge;
    bar->OnDocked();
    RecalcLayout();
    return TRUE;
}

void CFrameWindow::RecalcLayout() {
    using Edge = CBarWindow::Edge;
    RECT r{};
    GetClientRect(Handle(), &r);
    // Each bar takes a strip of what the bars before it left: bars that stay
    // where they were made (a status bar) outermost, then the movable ones at
    // the top and bottom, so that these span the frame, then those at the
    // sides between them.
    auto rank = [](const CBarWindow* bar) {
        return !bar->IsMovable() ? 0 : bar->IsVertical() ? 2 : 1;
    };
    for (int k = 0; k < 3 * barCount_; ++k) {
        CBarWindow* bar = bars_[k % barCount_];
        if (!bar->Handle() || rank(bar) != k / barCount_) continue;
        int b = bar->Breadth();
        switch (bar->DockEdge()) {
            case Edge::Top:
                MoveWindow(*bar, r.left, r.top, r.right - r.left, b, TRUE);
                r.top += b;
                break;
            case Edge::Bottom:
                MoveWindow(*bar, r.left, r.bottom - b, r.right - r.left, b, TRUE);
                r.bottom -= b;
                break;
            case Edge::Left:
                MoveWindow(*bar, r.left, r.top, b, r.bottom - r.top, TRUE);
                r.left += b;
                break;
            case Edge::Right:
                MoveWindow(*bar, r.right - b, r.top, b, r.bottom - r.top, TRUE);
                r.right -= b;
                break;
        }
    }
    if (HWND client = GetDlgItem(kPaneFirstId))
        MoveWindow(client, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void CFrameWindow::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWindow::OnClose() { DestroyWindow(); }

void CFrameWindow::OnDestroy() {
    // The menu goes with the window.
    if (HMENU menu = GetMenu(Handle())) {
        SetMenu(Handle(), nullptr);
        DestroyMenu(menu);
    }
    if (endsProgram_) PostQuitMessage(0);
}

BOOL CFrameWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menu, accelerator and tool bar commands go to the active view first.
    if (!lParam && activeView_ && activeView_->HandleCommand(wParam, lParam)) return TRUE;
    if (CWindowBase::OnCommand(wParam, lParam)) return TRUE;
    if (lParam || LOWORD(wParam) != kCommandAppExit) return FALSE;
    PostMessageA(Handle(), WM_CLOSE, 0, 0);
    return TRUE;
}

// A frame refused during its creation is deleted by CreateFrame, in one place.
void CFrameWindow::PostNcDestroy() {
    if (!creating_) delete this;
}
