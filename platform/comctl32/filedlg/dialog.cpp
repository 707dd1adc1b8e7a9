// The open dialog's procedure. The lists follow the folder, the chosen type
// (or a pattern typed into the name box) and the drive; OK takes the name
// box: a folder is entered, a pattern filters, a file is checked as the
// caller's flags ask and, when it passes, ends the dialog.
#include <cstring>

#include "comctl32/filedlg/file_dialog.h"

namespace vyx::comctl32::filedlg {
namespace {

// The FileDialog that Init stored; null before WM_INITDIALOG.
FileDialog* StateOf(HWND dialog) { return reinterpret_cast<FileDialog*>(GetWindowLongA(dialog, DWL_USER)); }

std::string ItemText(HWND dialog, int id) {
    char text[MAX_PATH] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A negative index, as when nothing is selected, gives an empty string.
std::string SelectedText(HWND dialog, int id, UINT getSel, UINT getText) {
    LRESULT at = SendDlgItemMessageA(dialog, id, getSel, 0, 0);
    char text[MAX_PATH] = "";
    if (at >= 0) SendDlgItemMessageA(dialog, id, getText, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return at >= 0 ? text : "";
}

void Fill(HWND dialog, int id, UINT reset, UINT add, const std::vector<std::string>& texts) {
    SendDlgItemMessageA(dialog, id, reset, 0, 0);
    for (const std::string& t : texts) SendDlgItemMessageA(dialog, id, add, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

void Refresh(HWND dialog, FileDialog& d) {
    // A typed pattern wins, then the chosen type's patterns, and *.* when the filter gave no
    // types.
    std::string patterns = !d.typed.empty() ? d.typed
                           : d.types.empty() ? std::string("*.*")
                                             : d.types[d.type].patterns;
    Fill(dialog, lst1, LB_RESETCONTENT, LB_ADDSTRING, ListFolder(d.folder, patterns, false));
    std::vector<std::string> folders = ListFolder(d.folder, "", true);
    // At a root, Parent returns the folder itself, so no .. entry is offered.
    if (Parent(d.folder) != d.folder) folders.insert(folders.begin(), "..");
    Fill(dialog, lst2, LB_RESETCONTENT, LB_ADDSTRING, folders);
    SetDlgItemTextA(dialog, stc1, d.folder.c_str());
    // The first two characters name the drive, as C:, which is then selected among the drive box's
    // entries.
    std::string drive = d.folder.substr(0, 2);
    SendDlgItemMessageA(dialog, cmb2, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drive.c_str()));
}

void Enter(HWND dialog, FileDialog& d, const std::string& folder) {
    d.folder = folder;
    Refresh(dialog, d);
}

// Splits lpstrFile into the name after its last backslash and picks the start folder:
// lpstrInitialDir if it is a folder, then the folder of lpstrFile, then the current directory.
std::string StartFolder(const OPENFILENAMEA& ofn, std::string& name) {
    std::string given = ofn.lpstrFile ? ofn.lpstrFile : "";
    size_t slash = given.find_last_of('\\');
    name = slash == std::string::npos ? given : given.substr(slash + 1);
    if (ofn.lpstrInitialDir && IsFolder(ofn.lpstrInitialDir)) return ofn.lpstrInitialDir;
    // A root keeps its backslash: C:\a.txt gives C:\, while C:\docs\a.txt gives C:\docs.
    if (slash != std::string::npos && IsFolder(given.substr(0, slash + 1))) return given.substr(0, slash == 2 ? 3 : slash);
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof current, current);
    return current;
}

void Init(HWND dialog, FileDialog& d) {
    // Stored first, so every later message finds the state.
    SetWindowLongA(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(&d));
    d.types = ParseFilter(d.ofn->lpstrFilter);
    // nFilterIndex counts from 1: a value of 2 picks the second type, and 0 or a value past the
    // list picks the first.
    int index = static_cast<int>(d.ofn->nFilterIndex) - 1;
    d.type = index >= 0 && index < static_cast<int>(d.types.size()) ? index : 0;
    for (const FileType& t : d.types)
        SendDlgItemMessageA(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.label.c_str()));
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(d.type), 0);
    Fill(dialog, cmb2, CB_RESETCONTENT, CB_ADDSTRING, Drives());
    std::string name;
    d.folder = StartFolder(*d.ofn, name);
    SetDlgItemTextA(dialog, edt1, name.c_str());
    CheckDlgButton(dialog, chx1, (d.ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    Refresh(dialog, d);
}

void Complain(HWND dialog, const std::string& what, const char* advice) {
    std::string text = what + "\n" + advice;
    char caption[256] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    MessageBoxA(dialog, text.c_str(), caption, MB_OK | MB_ICONWARNING);
}

bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

void Accept(HWND dialog, FileDialog& d) {
    std::string text = ItemText(dialog, edt1);
    // An empty name box falls back to the selected file.
    if (text.empty()) text = SelectedText(dialog, lst1, LB_GETCURSEL, LB_GETTEXT);
    if (text.empty()) return;
    // A wildcard makes the text the file pattern and keeps the dialog open.
    if (text.find_first_of("*?") != std::string::npos) {
        d.typed = text;
        return Refresh(dialog, d);
    }
    // A leading backslash takes the current folder's drive: in D:\work, \x.txt becomes D:\x.txt.
    std::string path = IsAbsolute(text) ? (text[0] == '\\' ? d.folder.substr(0, 2) + text : text) : Join(d.folder, text);
    if (IsFolder(path)) {
        SetDlgItemTextA(dialog, edt1, "");
        // A bare drive such as C: is entered as its root, C:\.
        return Enter(dialog, d, path.size() == 2 ? path + "\\" : path);
    }
    size_t slash = path.find_last_of('\\');
    std::string name = path.substr(slash + 1);
    const char* ext = d.ofn->lpstrDefExt;
    // The default extension is added only to a name that has no dot and does not exist as given:
    // with txt, notes becomes notes.txt.
    if (ext && *ext && name.find('.') == std::string::npos && !Exists(path)) path += std::string(".") + ext;
    std::string folder = path.substr(0, slash == 2 ? 3 : slash);
    // Either flag requires the folder to exist; only OFN_FILEMUSTEXIST also requires the file.
    if ((d.ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder))
        return Complain(dialog, path, "Path does not exist.\nPlease verify the correct path was given.");
    if ((d.ofn->Flags & OFN_FILEMUSTEXIST) && !Exists(path))
        return Complain(dialog, path.substr(slash + 1), "File not found.\nPlease verify the correct file name was given.");
    d.chosen = path;
    d.folder = folder;
    // The read-only box is written back into the caller's flags.
    if (IsDlgButtonChecked(dialog, chx1)) d.ofn->Flags |= OFN_READONLY;
    else d.ofn->Flags &= ~DWORD(OFN_READONLY);
    EndDialog(dialog, IDOK);
}

void Command(HWND dialog, FileDialog& d, WORD id, WORD code) {
    switch (id) {
        case IDOK: return Accept(dialog, d);
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return;
        case lst1:
            // Selecting a file copies its name into the name box; a double click accepts it.
            if (code == LBN_SELCHANGE) SetDlgItemTextA(dialog, edt1, SelectedText(dialog, lst1, LB_GETCURSEL, LB_GETTEXT).c_str());
            if (code == LBN_DBLCLK) Accept(dialog, d);
            return;
        case lst2:
            if (code != LBN_DBLCLK) return;
            if (std::string sub = SelectedText(dialog, lst2, LB_GETCURSEL, LB_GETTEXT); !sub.empty())
                Enter(dialog, d, sub == ".." ? Parent(d.folder) : Join(d.folder, sub));
            return;
        case cmb1:
            if (code != CBN_SELCHANGE) return;
            d.type = static_cast<int>(SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0));
            // CB_ERR, returned when nothing is selected, falls back to the first type.
            if (d.type < 0) d.type = 0;
            // Clearing the typed pattern lets the new type's patterns apply.
            d.typed.clear();
            return Refresh(dialog, d);
        case cmb2:
            if (code != CBN_SELCHANGE) return;
            if (std::string drive = SelectedText(dialog, cmb2, CB_GETCURSEL, CB_GETLBTEXT); !drive.empty())
                Enter(dialog, d, drive + "\\");
            return;
        default:
            return;
    }
}

}  // namespace

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam carries the FileDialog; returning TRUE lets the system give focus to the first
        // control.
        Init(dialog, *reinterpret_cast<FileDialog*>(lParam));
        return TRUE;
    }
    FileDialog* d = StateOf(dialog);
    // Only WM_COMMAND is handled; FALSE leaves every other message to the default dialog handling.
    if (!d || message != WM_COMMAND) return FALSE;
    Command(dialog, *d, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
}

}  // namespace vyx::comctl32::filedlg
