// GetOpenFileNameA: checks the caller's record, runs the open dialog through
// the dialog manager's modal loop (so the UI driver can choose a file) and
// writes the chosen path back. As on the platform, the current directory
// follows the folder the file was chosen in unless OFN_NOCHANGEDIR.
#include <algorithm>
#include <cstring>

#include "comctl32/classes.h"
#include "comctl32/filedlg/file_dialog.h"
#include "kernel32/entry_guard.h"

namespace vyx::comctl32::filedlg {
namespace {

thread_local DWORD g_lastError = 0;

BOOL Fail(DWORD error) {
    g_lastError = error;
    return FALSE;
}

void CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return;
    size_t n = std::min<size_t>(text.size(), size - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
}

// Writes the result into the caller's record; FNERR_BUFFERTOOSMALL puts the
// size needed in the first two bytes of the file buffer.
BOOL Answer(OPENFILENAMEA& ofn, const FileDialog& d) {
    const std::string& path = d.chosen;
    if (path.size() + 1 > ofn.nMaxFile) {
        if (ofn.nMaxFile >= 2) {
            WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        return Fail(FNERR_BUFFERTOOSMALL);
    }
    CopyOut(path, ofn.lpstrFile, ofn.nMaxFile);
    size_t name = path.find_last_of('\\') + 1;
    size_t dot = path.find_last_of('.');
    ofn.nFileOffset = static_cast<WORD>(name);
    ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name ? dot + 1 : path.size());
    CopyOut(path.substr(name), ofn.lpstrFileTitle, ofn.nMaxFileTitle);
    if (!d.types.empty()) ofn.nFilterIndex = static_cast<DWORD>(d.type + 1);
    if (!(ofn.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(d.folder.c_str());
    return TRUE;
}

}  // namespace
}  // namespace vyx::comctl32::filedlg

namespace filedlg = vyx::comctl32::filedlg;

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) try {
    filedlg::g_lastError = 0;
    if (!ofn || (ofn->lStructSize != sizeof(OPENFILENAMEA) &&
                 ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A))
        return filedlg::Fail(CDERR_STRUCTSIZE);
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) return filedlg::Fail(CDERR_INITIALIZATION);
    vyx::comctl32::RegisterControlClasses();
    filedlg::FileDialog d;
    d.ofn = ofn;
    vyx::user32::DialogTemplate t = filedlg::OpenTemplate(*ofn);
    HWND dialog = vyx::user32::CreateDialogFrom(nullptr, t, filedlg::kOpenTemplateId, ofn->hwndOwner,
                                                filedlg::FileDialogProc, reinterpret_cast<LPARAM>(&d), false);
    if (!dialog) return filedlg::Fail(CDERR_DIALOGFAILURE);
    vyx::user32::ui::Modal modal;
    modal.window = dialog;
    modal.caption = t.caption;
    modal.defaultButton = IDCANCEL;  // with nobody to choose, nothing is chosen
    if (vyx::user32::RunModalDialog(dialog, ofn->hwndOwner, modal) != IDOK) return FALSE;
    return filedlg::Answer(*ofn, d);
} catch (...) {
    return filedlg::Fail(CDERR_DIALOGFAILURE);
}

DWORD WINAPI CommDlgExtendedError(void) { return filedlg::g_lastError; }
