// Views: the windows inside a frame or a splitter pane that show a document.
// Views are made on the heap by a factory and delete themselves with their
// window; the first update runs once the frame is complete.
#pragma once

#include <string>

#include "framework/window.h"

class CDocumentBase;
class CViewWindow;

using CViewFactory = CViewWindow* (*)();
template <class T>
CViewWindow* MakeView() {
    return new T;
}

// What a frame needs to make its client: the view to make and its document.
struct CCreateContext {
    CViewFactory view = nullptr;
    CDocumentBase* document = nullptr;
};

class CViewWindow : public CWindowBase {
public:
    CDocumentBase* Document() const { return document_; }
    void SetDocument(CDocumentBase* document) { document_ = document; }
    // The first update, after the frame and all its panes exist.
    virtual void OnInitialUpdate() {}
    // Makes the view as a visible child with the given identifier. A view
    // that cannot be made is deleted: the caller lets go of it.
    BOOL CreateView(HWND parent, UINT id, const RECT& rect);

protected:
    void PostNcDestroy() override;

private:
    CDocumentBase* document_ = nullptr;
    bool creating_ = false;
};

// A view whose window is a control of a given class (tree, list).
class CControlView : public CViewWindow {
public:
    explicit CControlView(LPCSTR controlClass) : controlClass_(controlClass) {}

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

private:
    LPCSTR controlClass_;
};

// The common controls' tree and list: the styles a view adds before creation
// (PreCreateWindow) or at its first update (ModifyStyle) stay the caller's.
class CTreeViewWindow : public CControlView {
public:
    CTreeViewWindow() : CControlView("SysTreeView32") {}

    // Thin calls on the tree control.
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, LPARAM data = 0,
                         HTREEITEM after = TVI_LAST) const;
    BOOL DeleteAllItems() const { return TreeView_DeleteAllItems(Handle()); }
    BOOL Expand(HTREEITEM item, UINT code = TVE_EXPAND) const {
        return TreeView_Expand(Handle(), item, code);
    }
    BOOL SelectItem(HTREEITEM item) const { return TreeView_SelectItem(Handle(), item); }
    HTREEITEM SelectedItem() const { return TreeView_GetSelection(Handle()); }
    // The item's data; -1 when there is no such item.
    LPARAM ItemData(HTREEITEM item) const;
    std::string ItemText(HTREEITEM item) const;
};

class CListViewWindow : public CControlView {
public:
    CListViewWindow() : CControlView("SysListView32") {}

    // Thin calls on the list control (report columns, rows, cells).
    int InsertColumn(int index, LPCSTR heading, int width) const;
    int InsertItem(int index, LPCSTR text, LPARAM data = 0) const;
    void SetItemText(int item, int subItem, LPCSTR text) const;
    std::string ItemText(int item, int subItem) const;
    BOOL DeleteAllItems() const { return ListView_DeleteAllItems(Handle()); }
    int ItemCount() const { return ListView_GetItemCount(Handle()); }
};
