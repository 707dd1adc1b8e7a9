// The view of a tag's stored setting values below the page's list: a frame
// split into a tree of the component roots and their item groups, and a list
// of the items of the group chosen in the tree, with their values. It only
// shows what the store's trees hold; it never changes them.
#pragma once

#include <array>

#include "components.h"
#include "devicecontext.h"
#include "framework.h"
#include "handles.h"
#include "settingnode.h"

class CMyListView;

using ComponentRoots = std::array<SettingNode*, kComponentCount>;

class CMyTreeView : public CTreeViewWindow {
public:
    // Refills the tree from the roots (null: empties it).
    void ShowRoots(const ComponentRoots* roots);

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
    const CMessageMap* MessageMap() const override;

private:
    void InsertNode(const SettingNode* node, HTREEITEM parent);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void LoadIcons();

    DisplayDeviceContext m_context;
    int m_suppress = 0;  // 1 while deleting items: their selection changes are not reported
    UniqueImageList m_icons;
    int m_rootIndex = 0;
    int m_firstLevel = 0;
};

class CMyListView : public CListViewWindow {
public:
    // Lists the leaf children of node: name and value text.
    void ShowNodeItems(const SettingNode* node);

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
};

class CTreeFrame : public CFrameWindow {
public:
    // A visible child of `parent` in `rect`, its panes made and updated.
    // Heap-made; deletes itself with its window (null when it cannot be made).
    static CTreeFrame* Create(HWND parent, const RECT& rect);

    // The tree from the roots, and the list with the first root's items;
    // null empties both panes. Returns 1.
    int ShowComponentTrees(const ComponentRoots* roots);

    CMyTreeView* TreePane() const { return m_tree; }
    CMyListView* ListPane() const { return m_list; }

    // The frame the tree pane reports its selections to: the one made last.
    static CTreeFrame* Registered();
    static void Register(CTreeFrame* frame);

protected:
    BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    void PostNcDestroy() override;

private:
    CStaticSplitter m_splitter;
    CMyTreeView* m_tree = nullptr;
    CMyListView* m_list = nullptr;
};
