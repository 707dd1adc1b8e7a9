/*
 * Fills a tree with the document's root and its subfolders two levels down and, when the selection
 * changes, has the frame's list view show the chosen folder's entries. Each tree item carries the
 * index of its full path in paths_, which Refill rebuilds together with the items, so the two stay
 * in step. The list view reads a folder through the same ListFolder and reports the count on the
 * frame's status bar. Both views reach the frame through FrameOf, which expects each view to sit
 * in a splitter pane directly inside the main frame.
 */
#include "folder_views.h"

#include "folder_document.h"
#include "main_frame.h"

namespace {

// Two levels below the root are enough to browse; deeper ones are not read.
constexpr int kDepth = 2;

CMainFrame* FrameOf(const CWindowBase& view) {
    // The view sits in a splitter pane; the splitter sits in the frame.
    return dynamic_cast<CMainFrame*>(CWindowBase::FromHandle(::GetParent(view.GetParent())));
}

}  // namespace

BOOL CFolderTreeView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    return CTreeViewWindow::PreCreateWindow(cs);
}

void CFolderTreeView::OnInitialUpdate() { Refill(); }

// The root item gets index 0, matching paths_[0], and its children are read at depth 1.
void CFolderTreeView::Refill() {
    auto* document = dynamic_cast<CFolderDocument*>(Document());
    if (!document) return;
    DeleteAllItems();
    paths_.clear();
    paths_.push_back(document->Root());
    HTREEITEM root = InsertItem(document->Root().c_str(), TVI_ROOT, 0);
    AddFolders(root, document->Root(), 1);
    Expand(root);
    SelectItem(root);
}

// Depth 1 is the root's children. Folders at depth kDepth are added, but their own subfolders are
// not read.
void CFolderTreeView::AddFolders(HTREEITEM parent, const std::string& folder, int depth) {
    for (const FolderEntry& entry : CFolderDocument::ListFolder(folder)) {
        if (!entry.isFolder) continue;
        std::string path = folder + (folder.back() == '\\' ? "" : "\\") + entry.name;
        paths_.push_back(path);
        // paths_ grows before the insert, so its last index is this item's path.
        HTREEITEM item = InsertItem(entry.name.c_str(), parent, paths_.size() - 1);
        if (depth < kDepth) AddFolders(item, path, depth + 1);
    }
}

// Built once and chained to the tree view's map. The tree's own TVN_SELCHANGEDA notification is
// routed back to OnSelectionChanged.
const CMessageMap* CFolderTreeView::MessageMap() const {
    static const CMessageMap map(CTreeViewWindow::MessageMap(), {
        CMessageMap::ReflectedNotify(TVN_SELCHANGEDA, &CFolderTreeView::OnSelectionChanged),
    });
    return &map;
}

void CFolderTreeView::OnSelectionChanged(NMHDR*, LRESULT*) {
    LPARAM index = ItemData(SelectedItem());
    CMainFrame* frame = FrameOf(*this);
    // An index outside paths_, or a view that is not placed in the frame, is ignored.
    if (!frame || index < 0 || static_cast<size_t>(index) >= paths_.size()) return;
    if (CFileListView* list = frame->ListView()) list->ShowFolder(paths_[index]);
}

BOOL CFileListView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS;
    return CListViewWindow::PreCreateWindow(cs);
}

void CFileListView::OnInitialUpdate() {
    InsertColumn(0, "Name", 200);
    InsertColumn(1, "Size", 80);
}

// Rows follow ListFolder's order, folders first, with "Folder" in place of a size. The status then
// reads, for example, "C:\: 12 items".
void CFileListView::ShowFolder(const std::string& folder) {
    DeleteAllItems();
    int row = 0;
    for (const FolderEntry& entry : CFolderDocument::ListFolder(folder)) {
        InsertItem(row, entry.name.c_str());
        // The temporary string from std::to_string lives to the end of the statement, so its c_str
        // stays valid for the call.
        SetItemText(row, 1, entry.isFolder ? "Folder" : std::to_string(entry.size).c_str());
        ++row;
    }
    if (CMainFrame* frame = FrameOf(*this))
        frame->ShowStatus(folder + ": " + std::to_string(row) + " items");
}
