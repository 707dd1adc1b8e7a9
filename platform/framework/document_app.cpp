// Single-document programs: settings below the program's key, the recent-file
// list, and the default processing of the command line.
#include "framework/document_app.h"

#include <cstdio>

namespace {

// Load and save share this section, whose entries are named File1, File2 and so on.
const char kRecentSection[] = "Recent File List";

// The program's name: its file name without folder and extension.
std::string ProgramName(HINSTANCE program) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(program, path, sizeof path);
    std::string name = path;
    // Both separators count. For example, "C:\\tools\\edit.exe" gives "edit"; a dot at the start
    // is kept, so ".exe" stays whole.
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace

void CDocumentApp::SetRegistryKey(LPCSTR company) {
    // The settings key is HKCU\Software\<company>\<program name>. Until this is called profileKey_
    // is empty, every profile read returns its fallback, and every write fails.
    profileKey_ = std::string("Software\\") + company + "\\" + ProgramName(Instance());
}

UINT CDocumentApp::GetProfileInt(LPCSTR section, LPCSTR entry, UINT fallback) const {
    HKEY key = nullptr;
    std::string path = profileKey_ + "\\" + section;
    if (profileKey_.empty() || RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key))
        return fallback;
    DWORD value = 0, size = sizeof value, type = 0;
    LONG status = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // Only a REG_DWORD value counts; any other type gives the fallback.
    return status == ERROR_SUCCESS && type == REG_DWORD ? value : fallback;
}

BOOL CDocumentApp::WriteProfileInt(LPCSTR section, LPCSTR entry, UINT value) const {
    HKEY key = nullptr;
    std::string path = profileKey_ + "\\" + section;
    if (profileKey_.empty() || RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key)) return FALSE;
    DWORD number = value;
    LONG status = RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                 sizeof number);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

std::string CDocumentApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback) const {
    HKEY key = nullptr;
    std::string path = profileKey_ + "\\" + section;
    if (profileKey_.empty() || RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key))
        return fallback;
    // The buffer is one byte larger than the size passed and starts zeroed, so a string stored
    // without a terminator still ends in a null.
    char text[MAX_PATH + 1] = "";
    DWORD size = sizeof text - 1, type = 0;
    LONG status = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    // A value of another type, or one longer than the buffer, gives the fallback.
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(text) : std::string(fallback);
}

BOOL CDocumentApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const {
    HKEY key = nullptr;
    std::string path = profileKey_ + "\\" + section;
    if (profileKey_.empty() || RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key)) return FALSE;
    LONG status = RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                 static_cast<DWORD>(lstrlenA(value) + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void CDocumentApp::LoadStdProfileSettings(UINT recentCount) {
    recentCount_ = recentCount;
    recent_.clear();
    for (UINT i = 1; i <= recentCount; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "File%u", i);
        std::string path = GetProfileString(kRecentSection, entry, "");
        // Missing or empty entries are skipped, so the list closes up.
        if (!path.empty()) recent_.push_back(path);
    }
}

// Matches ignore case, and a match moves to the front. For example, with a count of 4 and
// {a,b,c,d}, adding "C" gives {C,a,b,d}, and adding "e" gives {e,a,b,c}.
void CDocumentApp::AddToRecentFileList(LPCSTR path) {
    if (recentCount_ == 0 || !path || !*path) return;
    for (auto it = recent_.begin(); it != recent_.end(); ++it) {
        if (lstrcmpiA(it->c_str(), path) == 0) {
            recent_.erase(it);
            break;
        }
    }
    recent_.insert(recent_.begin(), path);
    if (recent_.size() > recentCount_) recent_.resize(recentCount_);
}

BOOL CDocumentApp::TakeFrameAsMain() {
    CFrameWindow* frame = kind_ ? kind_->Frame() : nullptr;
    if (!frame) return FALSE;
    // A frame that ends the program posts the quit message when it is destroyed, which ends Run's
    // loop.
    frame->SetEndsProgram(TRUE);
    SetMainWindow(frame);
    return TRUE;
}

BOOL CDocumentApp::OnFileNew() {
    if (!kind_ || !kind_->OpenDocument(Instance(), nullptr)) return FALSE;
    return TakeFrameAsMain();
}

BOOL CDocumentApp::OpenDocumentFile(LPCSTR path) {
    if (!kind_ || !kind_->OpenDocument(Instance(), path)) return FALSE;
    // A path enters the recent list only after it opened.
    AddToRecentFileList(path);
    return TakeFrameAsMain();
}

void CDocumentApp::ParseCommandLine(CCommandLineInfo& info) const {
    // The whole command line is one file name, spaces included, as RunProgram joins the arguments
    // with spaces.
    info.command = CommandLine().empty() ? CCommandLineInfo::FileNew : CCommandLineInfo::FileOpen;
    info.fileName = CommandLine();
}

BOOL CDocumentApp::ProcessShellCommand(const CCommandLineInfo& info) {
    if (info.command == CCommandLineInfo::FileOpen) return OpenDocumentFile(info.fileName.c_str());
    return OnFileNew();
}

BOOL CDocumentApp::ProcessShellCommand() {
    CCommandLineInfo info;
    ParseCommandLine(info);
    return ProcessShellCommand(info);
}

int CDocumentApp::ExitInstance() {
    // Every slot up to the count is written, and slots past the list are emptied, so entries left
    // from a longer earlier list are overwritten.
    for (UINT i = 0; i < recentCount_ && !profileKey_.empty(); ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "File%u", i + 1);
        WriteProfileString(kRecentSection, entry, i < recent_.size() ? recent_[i].c_str() : "");
    }
    return CProgramApp::ExitInstance();
}
