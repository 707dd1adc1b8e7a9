// The page's tag list: selection, the tag buttons and the reload another
// process asks for.
#include "keepaside.h"
#include "page_ids.h"
#include "paths.h"
#include "smpage.h"
#include "tagdialogs.h"
#include "taglist.h"
#include "win32.h"

void CSMPage::ShowStoredTrees() {
    if (!m_valueView || !m_tags) return;
    ComponentRoots roots;
    for (int i = 0; i < kComponentCount; ++i) roots[i] = m_tags->Root(i);
    m_valueView->ShowComponentTrees(&roots);
}

void CSMPage::DetachValueView() {
    if (m_valueView) m_valueView->ShowComponentTrees(nullptr);
}

int CSMPage::RowOf(const TagItemData* data) const {
    int count = ListView_GetItemCount(m_list);
    for (int row = 0; row < count; ++row) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (ListView_GetItem(m_list, &item) && reinterpret_cast<TagItemData*>(item.lParam) == data)
            return row;
    }
    return -1;
}

void CSMPage::OnSelectionChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED)) return;
    auto* data = reinterpret_cast<TagItemData*>(change->lParam);
    if (!data) return;
    HandlerScope scope(*this);
    m_selected = data;
    data->row = change->iItem;
    SetEnableTagLabel(change->iItem);
    InvalidateRect(Handle(), nullptr, TRUE);
    RefreshSelectedTag();
}

void CSMPage::RefreshSelectedTag() {
    if (!m_selected || !m_tags) return;
    // Loading frees the trees the view shows; a box the load raises must
    // not find the view on them.
    DetachValueView();
    if (!m_tags->LoadTagSettings(m_selected->isGame, m_selected->slot)) {
        DropSelectedTag();
        return;
    }
    bool game = m_selected->isGame != 0;
    const GameTag* tag = SelectedGame();
    for (int id : {IDC_ENABLE_TAG, IDC_AUTO_RESTORE}) EnableWindow(GetDlgItem(id), game);
    if (tag) {
        ::CheckDlgButton(Handle(), IDC_ENABLE_TAG, tag->enable ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(Handle(), IDC_AUTO_RESTORE, tag->autoRestore ? BST_CHECKED : BST_UNCHECKED);
    }
    EnableWindow(GetDlgItem(IDC_LOAD_DEFAULT), game && m_defaultFilePresent);
    ShowStoredTrees();
}

// A tag whose settings cannot be loaded leaves the list; its setting file is
// kept aside first, so a file that was only unreadable for a moment is not
// lost when the slot is used again.
void CSMPage::DropSelectedTag() {
    std::string file;
    if (const GameTag* game = SelectedGame()) file = game->settingFile;
    if (const NormalTag* normal = SelectedNormal()) file = normal->settingFile;
    std::string path = ProfileDirectory() + "\\" + file;
    if (!file.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        KeepFileAside(path);
    m_tags->RemoveTag(m_selected->isGame, m_selected->slot);
    RemoveSelectedRow();
}

void CSMPage::RemoveSelectedRow() {
    int row = RowOf(m_selected);
    TagItemData* gone = m_selected;
    m_selected = nullptr;
    if (row >= 0) ListView_DeleteItem(m_list, row);
    delete gone;
    if (ListView_GetItemCount(m_list) > 0) {
        SelectRow(0);
        return;
    }
    ClearSelection();
}

void CSMPage::ClearSelection() {
    m_selected = nullptr;
    SetEnableTagLabel(-1);
    for (int id : {IDC_ENABLE_TAG, IDC_AUTO_RESTORE, IDC_LOAD_DEFAULT})
        EnableWindow(GetDlgItem(id), FALSE);
    DetachValueView();
}

// A refusal before anything is written: a name some row holds (any case)
// or one the store would not keep. `except` is a row whose own name may
// change case.
bool CSMPage::NameRefused(const std::string& name, int except) {
    int count = ListView_GetItemCount(m_list);
    for (int row = 0; row < count; ++row) {
        std::string text = RowText(row);
        if (lstrcmpiA(text.c_str(), name.c_str()) != 0) continue;
        if (row == except && text != name) continue;
        Tell(IDS_EXISTS, name, MB_ICONWARNING);
        return true;
    }
    if (TagNameProblem(name.c_str())) {
        Tell(IDS_BAD_NAME, name, MB_ICONWARNING);
        return true;
    }
    return false;
}

void CSMPage::OnAddNormalTag() {
    HandlerScope scope(*this);
    AddTagDialog dialog;
    if (dialog.DoModal() != IDOK || !m_tags) return;
    std::string name = dialog.Name();
    if (name.empty() || NameRefused(name, -1)) return;
    int slot = -1;
    if (!m_tags->AddTag(false, name.c_str(), name.c_str(), true, &slot) || slot < 0) return;
    int row = InsertRow(ListView_GetItemCount(m_list), name, 0, slot);
    m_selected = row >= 0 ? RowData(row) : nullptr;
    DetachValueView();
    // A normal tag keeps what could be captured, even when a component
    // took no part.
    m_tags->CaptureCurrentSettings(CurrentDeviceName().c_str(), false, slot);
    ShowStoredTrees();
    SelectRow(FindRow(name));
}

void CSMPage::OnAddAutoDetectTag() {
    HandlerScope scope(*this);
    char path[MAX_PATH] = "*.exe", title[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = "Exe Files (*.exe)\0*.exe\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrDefExt = "exe";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn) || !m_tags) return;
    std::string exe = title;
    int found = 0, existing = -1;
    if (TagList::FindGameTagByExe(false, exe.c_str(), &found, &existing) && found) {
        Tell(IDS_EXISTS, exe, MB_ICONWARNING);
        return;
    }
    int slot = -1;
    if (!m_tags->AddTag(true, exe.c_str(), exe.c_str(), true, &slot) || slot < 0) return;
    DetachValueView();
    if (!m_tags->CaptureCurrentSettings(CurrentDeviceName().c_str(), true, slot)) {
        m_tags->RemoveTag(true, slot);
        // The capture replaced trees the view may still have shown.
        if (m_selected) RefreshSelectedTag();
        return;
    }
    int row = InsertRow(0, exe, 1, slot);
    m_selected = row >= 0 ? RowData(row) : nullptr;
    ShowStoredTrees();
    SelectRow(FindRow(exe));
}

void CSMPage::OnDeleteTag() {
    HandlerScope scope(*this);
    if (!m_selected) {
        Tell(IDS_NO_TAG, "", MB_ICONWARNING);
        return;
    }
    if (Ask(IDS_ASK_DELETE, SelectedName()) != IDYES || !m_selected) return;
    m_tags->RemoveTag(m_selected->isGame, m_selected->slot);
    RemoveSelectedRow();
}

void CSMPage::OnRenameTag() {
    HandlerScope scope(*this);
    if (!m_selected) {
        Tell(IDS_NO_TAG, "", MB_ICONWARNING);
        return;
    }
    int row = RowOf(m_selected);
    RenameTagDialog::SetNameToRename(RowText(row));
    RenameTagDialog dialog;
    if (dialog.DoModal() != IDOK || !m_selected) return;
    std::string name = dialog.Name();
    row = RowOf(m_selected);
    if (name.empty() || row < 0 || NameRefused(name, row)) return;
    if (!m_tags->RenameTag(m_selected->isGame, m_selected->slot, name.c_str())) return;
    ListView_SetItemText(m_list, row, 0, const_cast<LPSTR>(name.c_str()));
    SetEnableTagLabel(RowOf(m_selected));
}

LRESULT CSMPage::OnReloadTags(WPARAM, LPARAM) {
    // Sent from another process, it may arrive inside a box of a handler
    // that still uses the selected tag: the reload then waits for it.
    if (m_handlerDepth > 0) {
        m_reloadPending = true;
        return 0;
    }
    ReloadTagList();
    return 0;
}

void CSMPage::ReloadTagList() {
    HandlerScope scope(*this);
    DetachValueView();
    DeleteRows();
    if (m_tags) m_tags->LoadLists();
    FillRows();
    int count = ListView_GetItemCount(m_list);
    if (count == 0) {
        ClearSelection();
        return;
    }
    SelectRow(count - 1);
    SetEnableTagLabel(RowOf(m_selected));
}
