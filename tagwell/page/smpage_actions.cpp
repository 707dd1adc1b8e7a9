// Save, Load, Load Default Setting and the switches of the page.
#include "components.h"
#include "page_ids.h"
#include "paths.h"
#include "profile.h"
#include "smpage.h"
#include "statusvalues.h"
#include "taglist.h"
#include "win32.h"

namespace {

// Name of the shipped list of default settings, appended to InstallDirectory(); OnLoadDefault
// reads the file name of a game's default settings from it.
constexpr const char* kDefaultList = "\\default\\vyxsmgr.ini";

std::string Bracketed(const std::string& name) { return "<" + name + ">"; }

// A copy of a file taken before it is rewritten, to put back when the
// rewrite fails; the copy goes with the object.
class FileBackup {
public:
    // The copy lies beside the file as path + ".bak", and an older copy there is overwritten. An
    // empty path, or a file that cannot be copied, leaves m_held false, so Restore and the
    // destructor then do nothing.
    explicit FileBackup(std::string path) : m_path(std::move(path)), m_copy(m_path + ".bak") {
        m_held = !m_path.empty() && CopyFileA(m_path.c_str(), m_copy.c_str(), FALSE) != 0;
    }
    ~FileBackup() {
        if (m_held) DeleteFileA(m_copy.c_str());
    }
    void Restore() const {
        if (m_held) CopyFileA(m_copy.c_str(), m_path.c_str(), FALSE);
    }

private:
    std::string m_path, m_copy;
    bool m_held = false;
};

}  // namespace

std::string CSMPage::SelectedName() const {
    if (const GameTag* game = SelectedGame()) return game->name;
    if (const NormalTag* normal = SelectedNormal()) return normal->name;
    return RowText(RowOf(m_selected));
}

std::string CSMPage::SelectedFilePath() const {
    std::string file;
    if (const GameTag* game = SelectedGame()) file = game->settingFile;
    if (const NormalTag* normal = SelectedNormal()) file = normal->settingFile;
    return file.empty() ? std::string() : ProfileDirectory() + "\\" + file;
}

// Re-checks m_selected after the question box, so a selection cleared while the box was open ends
// the save.
void CSMPage::OnSave() {
    HandlerScope scope(*this);
    if (!m_selected) {
        Tell(IDS_NO_TAG, "", MB_ICONWARNING);
        return;
    }
    if (Ask(IDS_ASK_SAVE, Bracketed(RowText(RowOf(m_selected)))) == IDNO || !m_selected) return;
    // A failed capture leaves the tag's file as it was.
    FileBackup backup(SelectedFilePath());
    // Like the load in RefreshSelectedTag, the capture replaces the trees the view shows, so the
    // view lets go of them first.
    DetachValueView();
    int captured = m_tags->CaptureCurrentSettings(CurrentDeviceName().c_str(),
                                                  m_selected->isGame, m_selected->slot);
    // On failure the old file is copied back and the tag's settings are loaded from it again, so
    // the trees in memory match the file on disk.
    if (!captured) {
        backup.Restore();
        m_tags->LoadTagSettings(m_selected->isGame, m_selected->slot);
    }
    // Runs on success and failure alike, because DetachValueView left the view empty.
    ShowStoredTrees();
    Tell(captured ? IDS_SAVE_DONE : IDS_SAVE_FAILED, "",
         captured ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void CSMPage::OnLoad() {
    HandlerScope scope(*this);
    if (!m_selected) {
        Tell(IDS_NO_TAG, "", MB_ICONWARNING);
        return;
    }
    if (Ask(IDS_ASK_LOAD, Bracketed(RowText(RowOf(m_selected)))) != IDYES || !m_selected) return;
    bool applied = m_tags->ApplyToSystem(CurrentDeviceName().c_str()) != 0;
    Tell(applied ? IDS_LOAD_DONE : IDS_LOAD_FAILED, "",
         applied ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void CSMPage::OnLoadDefault() {
    HandlerScope scope(*this);
    if (!m_selected) {
        Tell(IDS_NO_TAG, "", MB_ICONWARNING);
        return;
    }
    // Only a game tag can have a default. For a normal tag, game is null, the lookup is skipped,
    // shipped stays -1 and the warning follows.
    const GameTag* game = SelectedGame();
    std::string text = Bracketed(RowText(RowOf(m_selected)));
    int found = 0, shipped = -1;
    if (game) TagList::FindGameTagByExe(true, game->exe.c_str(), &found, &shipped);
    if (shipped < 0) {
        Tell(IDS_NO_DEFAULT, text, MB_ICONWARNING);
        return;
    }
    if (Ask(IDS_ASK_DEFAULT, text) == IDNO || !m_selected) return;
    std::string folder = InstallDirectory() + "\\default\\";
    char file[128] = "";
    // A missing key reads as "Error", and a name of 127 or more characters is cut to fit the
    // buffer.
    ProfileReadString("GameSetting", SlotKey("Set", shipped), "Error", file, sizeof file,
                      (InstallDirectory() + kDefaultList).c_str());
    std::string path = folder + file;
    DetachValueView();
    bool loaded = m_tags->LoadSettingsFromFile(path.c_str()) != 0;
    if (loaded) {
        // The shipped roots' identifiers go with the tag.
        for (int i = 0; i < kComponentCount; ++i) {
            // Each component's section in the default file may carry a "000ID" key. The value -1
            // marks it absent and leaves that root's identifier as loaded.
            int id = int(GetPrivateProfileIntA(ComponentName(i), "000ID", -1, path.c_str()));
            if (id != -1) m_tags->Root(i)->identifier = id;
        }
    }
    // Nothing is written unless the load worked. The loaded trees are then saved for the selected
    // slot.
    bool saved = loaded && m_tags->SaveComponentTrees(true, m_selected->slot, nullptr, 0) != 0;
    Tell(saved ? IDS_LOAD_DONE : IDS_LOAD_FAILED, "", saved ? MB_ICONINFORMATION : MB_ICONWARNING);
    // Reloads the tag from its stored settings and shows the trees in the view again, since it was
    // detached at the load.
    RefreshSelectedTag();
}

// Writes the game tag's switches, each from its check box or as stored.
void CSMPage::WriteGameStatus(bool enableFromCheck, bool autoFromCheck) {
    // Reads the stored switches first and writes nothing when they cannot be read. Each flag takes
    // its check box or keeps the stored value, and the hot key always keeps its stored value. For
    // example, OnEnableTag writes the Enable box with the stored auto-restore setting.
    if (!m_selected || !m_selected->isGame || !m_tags) return;
    int enable = 1, autoRestore = 1;
    char hotKey = 'A';
    if (!m_tags->GetGameTagStatus(m_selected->slot, &enable, &autoRestore, &hotKey)) return;
    if (enableFromCheck) enable = ::IsDlgButtonChecked(Handle(), IDC_ENABLE_TAG) == BST_CHECKED;
    if (autoFromCheck)
        autoRestore = ::IsDlgButtonChecked(Handle(), IDC_AUTO_RESTORE) == BST_CHECKED;
    m_tags->UpdateGameTagStatus(m_selected->slot, enable != 0, autoRestore != 0, hotKey);
}

void CSMPage::OnEnableTag() { WriteGameStatus(true, false); }
void CSMPage::OnAutoRestore() { WriteGameStatus(false, true); }
void CSMPage::OnApplyTagStatus() { WriteGameStatus(true, true); }

void CSMPage::OnEnableSM() {
    HandlerScope scope(*this);
    // By now the click has already toggled the box. If the restart is refused, the box is flipped
    // back, and if it is accepted, the new state is written as 1 or 0 and Windows is rebooted.
    UINT state = ::IsDlgButtonChecked(Handle(), IDC_ENABLE_SM);
    if (Ask(IDS_RESTART, "") != IDYES) {
        ::CheckDlgButton(Handle(), IDC_ENABLE_SM, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    StatusValues status(m_context);
    status.WriteNumber(kEnableSM, state == BST_CHECKED ? 1 : 0);
    ExitWindowsEx(EWX_REBOOT, 0);
}
