#include "framework/view.h"

BOOL CViewWindow::CreateView(HWND parent, UINT id, const RECT& rect) {
    creating_ = true;
    BOOL created = CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
    creating_ = false;
    if (!created) delete this;
    return created;
}

// A view refused during its creation is deleted by CreateView, in one place.
void CViewWindow::PostNcDestroy() {
    if (!creating_) delete this;
}

BOOL CControlView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.lpszClass = controlClass_;
    return TRUE;
}
