/*
 * Runs the Setting Manager page. Construction takes the device's colour depth and makes a TagList
 * only when CurrentDeviceName() is non-empty. OnInitDialog stores the page's handle in the status
 * values, sets texts and layout, loads pictures, adds one list row per game tag and then per
 * normal tag, and places the value tree below the list. Each row owns a heap TagItemData;
 * DeleteRows frees them when the page is destroyed. HandlerScope postpones a requested
 * ReloadTagList until the outermost handler returns.
 */
#include "smpage.h"

#include "helppopup.h"
#include "page_ids.h"
#include "paths.h"
#include "sheetlogo.h"
#include "shellext.h"
#include "skin.h"
#include "startup.h"
#include "statusvalues.h"
#include "taglist.h"

namespace {

// These are indexes into the IDB_ROW_IMAGES strip loaded by PrepareTagList.
constexpr int kRowImageGame = 0, kRowImageNormal = 1;
// Room the page reads a row's text into: 31 characters.
constexpr int kRowTextRoom = 32;

RECT RectInPage(HWND page, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    RECT p{};
    GetWindowRect(page, &p);
    // Offsets are taken from the page window's top-left corner.
    return RECT{r.left - p.left, r.top - p.top, r.right - p.left, r.bottom - p.top};
}

void MoveTo(HWND control, const RECT& r) {
    MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

CSMPage::CSMPage(std::string deviceName)
    : CPropertyPageWindow(TagwellInstance(), IDD_SMPAGE), m_deviceName(std::move(deviceName)) {
    m_colourDepth = DeviceColourDepth(CurrentDeviceName());
    // Without a TagList, DoModal returns 3 without showing the page, and FillRows adds no rows.
    if (!CurrentDeviceName().empty()) m_tags = std::make_unique<TagList>();
}

CSMPage::CSMPage(CVyxSheet& sheet) : CSMPage(sheet.DeviceName()) { m_sheet = &sheet; }

CSMPage::~CSMPage() {
    if (m_helpPopup) m_helpPopup->DestroyWindow();
}

INT_PTR CSMPage::DoModal() { return m_tags ? CPropertyPageWindow::DoModal() : 3; }

std::string CSMPage::LoadText(UINT id) const {
    char text[512] = "";
    // Text longer than 511 characters is truncated; a missing string leaves the result empty.
    LoadStringA(TagwellInstance(), id, text, sizeof text);
    return text;
}

// String `id` with "%1" replaced by `insert`, in a system-modal box of the page.
static std::string Formatted(const std::string& format, const std::string& insert) {
    char text[1024] = "";
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(insert.c_str())};
    // %1 takes inserts[0]: "Delete %1?" with "Race" becomes "Delete Race?". If formatting fails,
    // the unformatted string is shown instead.
    if (!FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, format.c_str(),
                        0, 0, text, sizeof text, reinterpret_cast<va_list*>(inserts)))
        return format;
    return text;
}

int CSMPage::Ask(UINT id, const std::string& insert) {
    return MessageBoxA(Handle(), Formatted(LoadText(id), insert).c_str(), m_caption.c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL);
}

void CSMPage::Tell(UINT id, const std::string& insert, UINT icon) {
    MessageBoxA(Handle(), Formatted(LoadText(id), insert).c_str(), m_caption.c_str(),
                MB_OK | icon | MB_SYSTEMMODAL);
}

BOOL CSMPage::OnInitDialog() {
    CPropertyPageWindow::OnInitDialog();
    StatusValues status(m_context);
    // The handle is stored as a DWORD; OnDestroy overwrites it with 0xFFFFFFFF.
    status.WriteNumber(kSMPageHandle, DWORD(reinterpret_cast<UINT_PTR>(Handle())));
    m_list = GetDlgItem(IDC_TAG_LIST);
    m_caption = LoadText(IDS_CAPTION);
    SetControlTexts();
    if (AddDeleteDisabled()) LayOutWithoutAddDelete();
    CheckDefaultList();
    ::SetDlgItemTextA(Handle(), IDC_VALUES_LABEL, LoadText(IDS_VALUES_LABEL).c_str());
    ::SetDlgItemTextA(Handle(), IDC_SAVE, LoadText(IDS_SAVE).c_str());
    ::SetDlgItemTextA(Handle(), IDC_LOAD, LoadText(IDS_LOAD).c_str());
    // The column and image list must exist before FillRows. CreateValueView runs after the layout
    // so that it measures Rename where it ends up.
    LoadPictures();
    ReadEnableSM();
    PrepareTagList();
    FillRows();
    CreateValueView();
    // With rows present, the first row is selected; otherwise the page starts with no selection.
    if (ListView_GetItemCount(m_list) > 0) {
        SelectRow(0);
        SetEnableTagLabel(0);
    } else {
        ClearSelection();
    }
    return TRUE;
}

void CSMPage::SetControlTexts() {
    static constexpr struct {
        int control;
        UINT text;
    } kTexts[] = {{IDC_TAGS_LABEL, IDS_TAGS_LABEL},     {IDC_ENABLE_SM, IDS_ENABLE_SM},
                  {IDC_AUTO_RESTORE, IDS_AUTO_RESTORE}, {IDC_STATUS_LABEL, IDS_STATUS_LABEL},
                  {IDC_ADD_NORMAL, IDS_ADD_NORMAL},     {IDC_DELETE, IDS_DELETE},
                  {IDC_RENAME, IDS_RENAME},             {IDC_ADD_GAME, IDS_ADD_GAME},
                  {IDC_LOAD_DEFAULT, IDS_LOAD_DEFAULT}};
    for (const auto& t : kTexts) ::SetDlgItemTextA(Handle(), t.control, LoadText(t.text).c_str());
}

// Rename takes Add Normal Tag's place, widened to its own right edge; Load
// Default Setting takes Rename's old row.
void CSMPage::LayOutWithoutAddDelete() {
    HWND add = GetDlgItem(IDC_ADD_NORMAL), rename = GetDlgItem(IDC_RENAME);
    RECT a = RectInPage(Handle(), add), r = RectInPage(Handle(), rename);
    // For example, with Add at (10,100)-(80,123) and Rename at (90,130)-(160,153), Rename moves to
    // (10,100)-(160,123) and Load Default to (10,130)-(160,153).
    MoveTo(rename, RECT{a.left, a.top, r.right, a.bottom});
    MoveTo(GetDlgItem(IDC_LOAD_DEFAULT), RECT{a.left, r.top, r.right, r.bottom});
    for (int id : {IDC_ADD_NORMAL, IDC_ADD_GAME, IDC_DELETE}) ::ShowWindow(GetDlgItem(id), SW_HIDE);
}

void CSMPage::CheckDefaultList() {
    HWND button = GetDlgItem(IDC_LOAD_DEFAULT);
    // Without an install directory, the button is disabled and m_defaultFilePresent stays 0.
    if (InstallDirectory().empty()) {
        EnableWindow(button, FALSE);
        return;
    }
    std::string list = InstallDirectory() + "\\default\\vyxsmgr.ini";
    m_defaultFilePresent = GetFileAttributesA(list.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
    EnableWindow(button, m_defaultFilePresent);
}

void CSMPage::ReadEnableSM() {
    StatusValues status(m_context);
    DWORD enabled = 0;
    // A missing value is created as 0, so the check box starts cleared.
    if (!status.ReadNumber(kEnableSM, enabled)) {
        status.WriteNumber(kEnableSM, 0);
        enabled = 0;
    }
    ::CheckDlgButton(Handle(), IDC_ENABLE_SM, enabled ? BST_CHECKED : BST_UNCHECKED);
}

void CSMPage::PrepareTagList() {
    // The strip holds 16-pixel-wide images, and white is their mask colour.
    m_rowImages.reset(ImageList_LoadImageA(TagwellInstance(), MAKEINTRESOURCEA(IDB_ROW_IMAGES), 16,
                                           0, RGB(255, 255, 255), IMAGE_BITMAP, 0));
    ListView_SetImageList(m_list, m_rowImages.get(), LVSIL_SMALL);
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    // The width of 1000 lets the single column span the whole list.
    column.cx = 1000;
    column.pszText = const_cast<LPSTR>("TagName");
    ListView_InsertColumn(m_list, 0, &column);
    LONG style = GetWindowLongA(m_list, GWL_STYLE);
    // With LVS_SORTASCENDING set, the list view inserts each row in name order and ignores the
    // requested index. As a result, a row's index can differ from the position stored in its
    // TagItemData.
    SetWindowLongA(m_list, GWL_STYLE, style | LVS_SORTASCENDING | LVS_REPORT);
}

int CSMPage::InsertRow(int position, const std::string& name, int isGame, int slot) {
    auto* data = new TagItemData{isGame, position, slot};
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = position;
    item.pszText = const_cast<LPSTR>(name.c_str());
    item.iImage = isGame ? kRowImageGame : kRowImageNormal;
    item.lParam = reinterpret_cast<LPARAM>(data);
    int row = ListView_InsertItem(m_list, &item);
    // No row owns the data when insertion fails, so it is freed here.
    if (row < 0) delete data;
    return row;
}

void CSMPage::FillRows() {
    if (!m_tags) return;
    int position = 0;
    // The running position numbers the game tags first and the normal tags after them.
    for (const GameTag& tag : m_tags->GameTags()) InsertRow(position++, tag.name, 1, tag.slot);
    for (const NormalTag& tag : m_tags->NormalTags()) InsertRow(position++, tag.name, 0, tag.slot);
}

// The rows go first, their data after, so nothing the list reports on the
// way can reach freed data.
void CSMPage::DeleteRows() {
    std::vector<TagItemData*> data;
    int count = ListView_GetItemCount(m_list);
    for (int row = 0; row < count; ++row) data.push_back(RowData(row));
    // m_selected points into the data freed below, so it is cleared first.
    m_selected = nullptr;
    ListView_DeleteAllItems(m_list);
    for (TagItemData* d : data) delete d;
}

void CSMPage::CreateValueView() {
    RECT label = RectInPage(Handle(), GetDlgItem(IDC_VALUES_LABEL));
    RECT rename = RectInPage(Handle(), GetDlgItem(IDC_RENAME));
    RECT save = RectInPage(Handle(), GetDlgItem(IDC_SAVE));
    // For example, with the label's bottom at 40, Save's top at 200 and Rename's right edge at
    // 160, the tree spans from the label's left edge to 160, and from 45 to 193.
    RECT place{label.left, label.bottom + 5, rename.right, save.top - 7};
    m_valueView = CTreeFrame::Create(Handle(), place);
    CTreeFrame::Register(m_valueView);
}

std::string CSMPage::RowText(int row) const {
    char text[256] = "";
    ListView_GetItemText(m_list, row, 0, text, sizeof text);
    return text;
}

void CSMPage::SetEnableTagLabel(int row) {
    // With no row the insert is a single space. Otherwise, a row named "Racing" gives " ->
    // Racing", with the name cut to 31 characters.
    std::string name = " ";
    if (row >= 0) {
        char text[kRowTextRoom] = "";
        ListView_GetItemText(m_list, row, 0, text, sizeof text);
        name = std::string(" -> ") + text;
    }
    ::SetDlgItemTextA(Handle(), IDC_ENABLE_TAG, Formatted(LoadText(IDS_ENABLE_TAG), name).c_str());
}

TagItemData* CSMPage::RowData(int row) const {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return ListView_GetItem(m_list, &item) ? reinterpret_cast<TagItemData*>(item.lParam) : nullptr;
}

int CSMPage::FindRow(const std::string& name) const {
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = name.c_str();
    // The search starts at index -1, so every row is searched. The match is on the whole string,
    // and the result is -1 when no row matches.
    return ListView_FindItem(m_list, -1, &find);
}

void CSMPage::SelectRow(int row) {
    // Changing the row's state raises LVN_ITEMCHANGED, which the message map passes to
    // OnSelectionChanged.
    ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(m_list, row, FALSE);
}

const GameTag* CSMPage::SelectedGame() const {
    if (!m_selected || !m_selected->isGame || !m_tags) return nullptr;
    // The selected row is matched to its tag by slot, so a null result means the tag is no longer
    // in the list.
    for (const GameTag& tag : m_tags->GameTags())
        if (tag.slot == m_selected->slot) return &tag;
    return nullptr;
}

const NormalTag* CSMPage::SelectedNormal() const {
    if (!m_selected || m_selected->isGame || !m_tags) return nullptr;
    for (const NormalTag& tag : m_tags->NormalTags())
        if (tag.slot == m_selected->slot) return &tag;
    return nullptr;
}

void CSMPage::OnDestroy() {
    CPropertyPageWindow::OnDestroy();
    StatusValues status(m_context);
    // This replaces the handle written in OnInitDialog.
    status.WriteNumber(kSMPageHandle, 0xFFFFFFFF);
    if (m_valueView) m_valueView->DestroyWindow();
    m_valueView = nullptr;
    m_background.Release();
    // The rows' data is freed last, after the tree and background are released.
    DeleteRows();
}

CSMPage::HandlerScope::HandlerScope(CSMPage& page) : m_page(page) { ++m_page.m_handlerDepth; }

CSMPage::HandlerScope::~HandlerScope() {
    // Only the outermost scope, with the depth back at 0, runs a reload, and only if one was
    // requested.
    if (--m_page.m_handlerDepth > 0 || !m_page.m_reloadPending) return;
    m_page.m_reloadPending = false;
    m_page.ReloadTagList();
}

const CMessageMap* CSMPage::MessageMap() const {
    // The map is built once and chains to the base page's map for messages not listed here.
    static const CMessageMap map(CPropertyPageWindow::MessageMap(), {
        CMessageMap::Command(IDC_ADD_NORMAL, &CSMPage::OnAddNormalTag),
        CMessageMap::Command(IDC_ADD_GAME, &CSMPage::OnAddAutoDetectTag),
        CMessageMap::Command(IDC_DELETE, &CSMPage::OnDeleteTag),
        CMessageMap::Command(IDC_RENAME, &CSMPage::OnRenameTag),
        CMessageMap::Command(IDC_SAVE, &CSMPage::OnSave),
        CMessageMap::Command(IDC_LOAD, &CSMPage::OnLoad),
        CMessageMap::Command(IDC_LOAD_DEFAULT, &CSMPage::OnLoadDefault),
        CMessageMap::Command(IDC_ENABLE_TAG, &CSMPage::OnEnableTag),
        CMessageMap::Command(IDC_AUTO_RESTORE, &CSMPage::OnAutoRestore),
        CMessageMap::Command(IDC_APPLY, &CSMPage::OnApplyTagStatus),
        CMessageMap::Command(IDC_ENABLE_SM, &CSMPage::OnEnableSM),
        CMessageMap::Notify(IDC_TAG_LIST, LVN_ITEMCHANGED, &CSMPage::OnSelectionChanged),
        CMessageMap::Message(SMMSG_RELOAD_TAGS, &CSMPage::OnReloadTags),
        CMessageMap::Message(WM_USER + 1, &CSMPage::OnDisplayModeChanged),
    });
    return &map;
}
