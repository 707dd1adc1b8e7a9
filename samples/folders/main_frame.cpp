/*
 * Builds the main window from the inside out: first the splitter with its two views during the
 * client step, then the tool bar and the one-pane status bar. The views are found again through
 * the splitter's panes. The frame's two commands reach OnRefresh and OnAbout through its message
 * map.
 */
#include "main_frame.h"

#include "folder_views.h"
#include "resource_ids.h"

// Returning -1 makes the window's creation fail.
int CMainFrame::OnCreate(CREATESTRUCTA* cs) {
    // The frame's own creation makes the client (OnCreateClient) first.
    if (CFrameWindow::OnCreate(cs) == -1) return -1;
    if (!toolBar_.Create(Handle()) || !statusBar_.Create(Handle())) return -1;
    toolBar_.LoadToolBar(GetModuleHandleA(nullptr), kIdMainFrame);
    statusBar_.SetPaneCount(1);
    return 0;
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    // One row, two columns: the tree keeps 180 pixels, the list takes the rest.
    if (!splitter_.CreateStatic(Handle(), 1, 2, kPaneFirstId)) return FALSE;
    if (!splitter_.CreateView(0, 0, MakeView<CFolderTreeView>, SIZE{180, 0}, context)) return FALSE;
    if (!splitter_.CreateView(0, 1, MakeView<CFileListView>, SIZE{0, 0}, context)) return FALSE;
    // The list, pane (0,1), becomes the frame's active view.
    SetActiveView(splitter_.Pane(0, 1));
    return TRUE;
}

// Null when pane (0,0) holds no CFolderTreeView.
CFolderTreeView* CMainFrame::TreeView() const {
    return dynamic_cast<CFolderTreeView*>(splitter_.Pane(0, 0));
}

CFileListView* CMainFrame::ListView() const {
    return dynamic_cast<CFileListView*>(splitter_.Pane(0, 1));
}

void CMainFrame::ShowStatus(const std::string& text) { statusBar_.SetPaneText(0, text); }

const CMessageMap* CMainFrame::MessageMap() const {
    // Built once and chained to the base map, which receives any command not listed here.
    static const CMessageMap map(CFrameWindow::MessageMap(), {
        CMessageMap::Command(kCommandRefresh, &CMainFrame::OnRefresh),
        CMessageMap::Command(kCommandAbout, &CMainFrame::OnAbout),
    });
    return &map;
}

void CMainFrame::OnRefresh() {
    if (CFolderTreeView* tree = TreeView()) tree->Refill();
}

void CMainFrame::OnAbout() {
    CDialogWindow about(GetModuleHandleA(nullptr), kIdAboutDialog, this);
    about.DoModal();
}
