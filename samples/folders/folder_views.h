// The two views of the splitter. The tree shows the document's folder and
// the folders below it; choosing one shows its contents in the list.
#pragma once

#include <string>
#include <vector>

#include "framework.h"

class CFolderTreeView : public CTreeViewWindow {
public:
    // Fills the tree anew from the document's folder.
    void Refill();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
    const CMessageMap* MessageMap() const override;

private:
    // The tree's own notice, reflected back to it by the framework.
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void AddFolders(HTREEITEM parent, const std::string& folder, int depth);

    std::vector<std::string> paths_;  // item data: an index into this
};

class CFileListView : public CListViewWindow {
public:
    void ShowFolder(const std::string& folder);

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
};
