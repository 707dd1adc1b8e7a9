/*
 * Builds Magnivue's main frame, a pop-up with no caption or frame. Creating it adds a flat tool
 * bar and a status bar of four panes, writes the zoom key's values (its own handle in
 * HWndMagnivue, 0 in the others) and then loads the zoom hook module. Closing it sets HWndMagnivue
 * back to 0 before the framework closes the window. The message map sends the About command to a
 * modal dialog.
 */
#include "main_frame.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "resource_ids.h"
#include "zoom_key.h"
#include "zoom_module.h"

using namespace magnivue;

namespace {

// Texts longer than 63 characters are cut short, and because the buffer starts as "", a missing
// resource gives an empty text.
std::string LoadText(UINT id) {
    char text[64] = "";
    LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    // No caption and no frame: the window is never meant to be seen.
    cs.style = static_cast<LONG>(WS_POPUP);
    return CFrameWindow::PreCreateWindow(cs);
}

BOOL CMainFrame::CreateBars() {
    HINSTANCE resources = GetModuleHandleA(nullptr);
    // If either bar fails to create, OnCreate returns -1, and so does the frame's creation.
    if (!toolBar_.Create(Handle()) || !toolBar_.LoadToolBar(resources, kIdMainFrame)) return FALSE;
    toolBar_.SetFlat(TRUE);
    toolBar_.EnableToolTips(TRUE);
    if (!statusBar_.Create(Handle())) return FALSE;
    statusBar_.SetPaneCount(4);
    const UINT texts[] = {kIdReady, kIdIndicatorCaps, kIdIndicatorNum, kIdIndicatorScroll};
    // The first pane gets the idle text and the other three get the indicator texts, in that
    // order.
    for (size_t i = 0; i < std::size(texts); ++i) statusBar_.SetPaneText(i, LoadText(texts[i]));
    toolBar_.EnableDocking(CBarWindow::kDockAny);
    EnableDocking(CBarWindow::kDockAny);
    return DockControlBar(&toolBar_, CBarWindow::Edge::Top);
}

int CMainFrame::OnCreate(CREATESTRUCTA* cs) {
    if (CFrameWindow::OnCreate(cs) == -1 || !CreateBars()) return -1;
    {
        // This key is scoped so its handle closes before the module loads. Failed writes are
        // ignored and do not stop creation.
        ZoomKey key;
        // Window handles are machine-wide values that fit in 32 bits.
        DWORD self = static_cast<DWORD>(reinterpret_cast<uintptr_t>(Handle()));
        key.Write(kHWndSelector, 0);
        key.Write(kHWndMagnivue, self);
        key.Write(kHWndMouseHook, 0);
        key.Write(kHWndMsgTrap, 0);
        key.Write(kQueryZoom, 0);
    }
    // Loaded for good: the process exists to keep it loaded.
    LoadZoomModule();
    // A second key zeroes the two hook handles after the load, so they read 0 whatever was written
    // to them during it.
    ZoomKey key;
    key.Write(kHWndMouseHook, 0);
    key.Write(kHWndMsgTrap, 0);
    return 0;
}

void CMainFrame::OnClose() {
    // The handle is withdrawn before the framework's close runs, so HWndMagnivue reads 0 once the
    // window is gone.
    ZoomKey().Write(kHWndMagnivue, 0);
    CFrameWindow::OnClose();
}

const CMessageMap* CMainFrame::MessageMap() const {
    static const CMessageMap map(CFrameWindow::MessageMap(), {
        CMessageMap::Command(kCommandAbout, &CMainFrame::OnAbout),
    });
    return &map;
}

void CMainFrame::OnAbout() {
    CDialogWindow about(GetModuleHandleA(nullptr), kIdAboutDialog, this);
    about.DoModal();
}
