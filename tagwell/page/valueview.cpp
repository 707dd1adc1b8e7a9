/*
 * Fills and drives the two panes of the setting-value view. The tree pane makes one item for each
 * node that has children and stores the node pointer in it. When the selection changes, it asks
 * the registered frame's list pane to list that node's leaf children with their value texts.
 * CTreeFrame creates both panes in a static one-row, two-column splitter and passes new component
 * roots to both at once. m_suppress keeps the tree's own deletions from reaching the list, and
 * reports go only to the frame in g_registered, which the frame clears as its window goes.
 */
#include "valueview.h"

#include <cstring>

#include "page_ids.h"
#include "paths.h"
#include "skin.h"
#include "startup.h"

namespace {

// Items the page never offers: the hot key is not set from here.
constexpr const char* kHiddenItem = "Define hotkey";
// Image index of the plain item icon, which LoadIcons adds right after the four root icons, so
// indices 0 to 3 are root icons and 4 is every deeper group.
constexpr int kOtherItemImage = 4;

// Set by Register and read through Registered; PostNcDestroy clears it only when it still points
// at the frame being destroyed.
CTreeFrame* g_registered = nullptr;

// A substring test: a node is hidden when the phrase appears anywhere in its text, not only when
// the text equals it.
bool IsHidden(const SettingNode* node) {
    return std::strstr(SettingNode::Text(node->itemName), kHiddenItem) != nullptr;
}

// The root icons in image order (display mode, 3D, gamma, video): the value
// naming a file, and the resource used without it.
struct RootIcon {
    const char* value;
    int resource;
};
// Position in this array is both the image index and the component index held in m_rootIndex, so
// root i shows image i.
constexpr RootIcon kRootIcons[] = {{"DispMode_IconFile", IDI_DISPLAY_MODE},
                                   {"3D_IconFile", IDI_3D},
                                   {"Gamma_IconFile", IDI_GAMMA},
                                   {"VIDEO_IconFile", IDI_VIDEO}};

HICON ResourceIcon(int id) {
    return static_cast<HICON>(
        LoadImageA(TagwellInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
}

}  // namespace

BOOL CMyTreeView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= WS_BORDER;
    return CTreeViewWindow::PreCreateWindow(cs);
}

void CMyTreeView::OnInitialUpdate() {
    LONG style = GetWindowLongA(Handle(), GWL_STYLE);
    SetWindowLongA(Handle(), GWL_STYLE, style | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    CTreeViewWindow::OnInitialUpdate();
    m_suppress = 0;
    m_context.Open(CurrentDeviceName().c_str());
    // The list starts empty and grows one image at a time; LoadIcons must add the root icons
    // before the item icon for kOtherItemImage to hold.
    m_icons.reset(ImageList_Create(16, 16, ILC_MASK, 0, 1));
    LoadIcons();
    TreeView_SetImageList(Handle(), m_icons.get(), TVSIL_NORMAL);
}

void CMyTreeView::LoadIcons() {
    // The icon file values are read under this key; when a value is absent or its file fails to
    // load, the icon stays null and the built-in resource is used.
    std::string key = UtilityKey(DriverKeyCopy());
    for (const RootIcon& root : kRootIcons) {
        char path[512] = "";
        HICON icon = nullptr;
        if (m_context.ReadValueString(root.value, path, sizeof path, key.c_str()))
            icon = static_cast<HICON>(
                LoadImageA(nullptr, path, IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_SHARED));
        // Icons loaded from a file are shared and not destroyed here; only the resource icon is
        // destroyed, after ImageList_AddIcon has copied it.
        bool own = !icon;
        if (own) icon = ResourceIcon(root.resource);
        ImageList_AddIcon(m_icons.get(), icon);
        if (own) DestroyIcon(icon);
    }
    HICON item = ResourceIcon(IDI_TREE_ITEM);
    ImageList_AddIcon(m_icons.get(), item);
    DestroyIcon(item);
}

void CMyTreeView::ShowRoots(const ComponentRoots* roots) {
    // m_suppress is raised around the deletion so the selection changes it fires are not passed on
    // to the list pane.
    m_rootIndex = 0;
    m_suppress = 1;
    DeleteAllItems();
    m_suppress = 0;
    if (!roots) return;
    for (const SettingNode* root : *roots) {
        // Reset for each root so that root's first node with children gets image m_rootIndex; the
        // index advances even past a null root, so with roots {A, null, C, D}, C still gets image
        // 2.
        m_firstLevel = 0;
        if (root) InsertNode(root, TVI_ROOT);
        ++m_rootIndex;
    }
}

// Only nodes with children get an item (the roots and the item groups); a
// hidden node takes its whole branch with it.
void CMyTreeView::InsertNode(const SettingNode* node, HTREEITEM parent) {
    for (; node; node = node->nextSibling) {
        if (!node->firstChild) continue;
        int image = m_firstLevel ? kOtherItemImage : m_rootIndex;
        // Set before the hidden test, so a hidden first node still uses up the root image and
        // later siblings get image 4.
        m_firstLevel = 1;
        if (IsHidden(node)) continue;
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        insert.item.pszText = const_cast<LPSTR>(SettingNode::Text(node->itemName));
        insert.item.iImage = insert.item.iSelectedImage = image;
        // OnSelectionChanged reads the node back from here, so the nodes must outlive the tree
        // items.
        insert.item.lParam = reinterpret_cast<LPARAM>(node);
        HTREEITEM item = TreeView_InsertItem(Handle(), &insert);
        // Children are added only under an item that was inserted; a failed insert drops its whole
        // branch.
        if (item) InsertNode(node->firstChild, item);
    }
}

const CMessageMap* CMyTreeView::MessageMap() const {
    static const CMessageMap map(CTreeViewWindow::MessageMap(), {
        CMessageMap::ReflectedNotify(TVN_SELCHANGEDA, &CMyTreeView::OnSelectionChanged),
    });
    return &map;
}

void CMyTreeView::OnSelectionChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    auto* node = reinterpret_cast<const SettingNode*>(change->itemNew.lParam);
    CTreeFrame* frame = CTreeFrame::Registered();
    // Frame is null when none is registered or the registered one has been destroyed.
    if (m_suppress || !node || !frame || !frame->ListPane()) return;
    frame->ListPane()->ShowNodeItems(node);
}

BOOL CMyListView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= LVS_REPORT | WS_BORDER;
    return CListViewWindow::PreCreateWindow(cs);
}

void CMyListView::OnInitialUpdate() {
    InsertColumn(0, "Item Name", 150);
    InsertColumn(1, "Value", 1000);
    CListViewWindow::OnInitialUpdate();
}

void CMyListView::ShowNodeItems(const SettingNode* node) {
    DeleteAllItems();
    if (!node) return;
    for (const SettingNode* child = node->firstChild; child; child = child->nextSibling) {
        // Groups are left to the tree, and hidden leaves are skipped.
        if (child->firstChild || IsHidden(child)) continue;
        int row = InsertItem(ItemCount(), SettingNode::Text(child->itemName));
        // A failed insert gives a negative row, and no value is set for it.
        if (row >= 0) SetItemText(row, 1, SettingNode::Text(child->valueText));
    }
}

CTreeFrame* CTreeFrame::Create(HWND parent, const RECT& rect) {
    auto* frame = new CTreeFrame;
    if (!frame->CreateFrame("", WS_CHILD | WS_VISIBLE, rect, parent)) return nullptr;
    // Runs the panes' initial updates, which set up the tree icons and the list columns.
    frame->InitialUpdateFrame(TRUE);
    return frame;
}

BOOL CTreeFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    if (!m_splitter.CreateStatic(Handle(), 1, 2, kPaneFirstId)) return FALSE;
    if (!m_splitter.CreateView(0, 0, MakeView<CMyTreeView>, SIZE{150, 400}, context)) return FALSE;
    if (!m_splitter.CreateView(0, 1, MakeView<CMyListView>, SIZE{200, 400}, context)) return FALSE;
    // A pane of another type casts to null, and creation then fails.
    m_tree = dynamic_cast<CMyTreeView*>(m_splitter.Pane(0, 0));
    m_list = dynamic_cast<CMyListView*>(m_splitter.Pane(0, 1));
    return m_tree && m_list;
}

int CTreeFrame::ShowComponentTrees(const ComponentRoots* roots) {
    if (m_tree) m_tree->ShowRoots(roots);
    // Index 0 is the Display component; a null first root empties the list.
    if (m_list) m_list->ShowNodeItems(roots ? (*roots)[0] : nullptr);
    return 1;
}

void CTreeFrame::PostNcDestroy() {
    // The panes went with their windows; no one may report to this frame now.
    if (g_registered == this) g_registered = nullptr;
    CFrameWindow::PostNcDestroy();
}

CTreeFrame* CTreeFrame::Registered() { return g_registered; }
// Each call replaces the previous frame; passing null stops all selection reports.
void CTreeFrame::Register(CTreeFrame* frame) { g_registered = frame; }
