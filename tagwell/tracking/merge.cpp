// The merge step: appends the shipped default games the user's game list
// lacks, then hands over to the upgrade of the setting files.
#include "merge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "adapters.h"
#include "listlock.h"
#include "paths.h"
#include "profile.h"

namespace {

constexpr const char* kGameSection = "GameSetting";
constexpr const char* kReadDefault = "Error";
constexpr int kReadDefaultInt = -1;
constexpr UINT kWindowsDirectorySize = 64;
// Executable names are compared on their first 30 characters.
constexpr DWORD kExeCompareSize = 31;
constexpr DWORD kValueSize = 64;

// The two lists the merge reads: the shipped default list and the user's.
struct MergeFiles {
    std::string defaultDirectory;
    std::string defaultList;
    std::string profile;
    std::string profileDirectory;
};

// A 16-bit identifier in lower-case hexadecimal, as the profile directory's
// name carries it; the text becomes part of a path, so nothing else is taken.
bool IsChipText(const char* text) {
    size_t length = std::strlen(text);
    if (length == 0 || length > 4) return false;
    for (const char* p = text; *p; ++p)
        if (!std::strchr("0123456789abcdef", *p)) return false;
    return true;
}

int ReadInt(const std::string& file, const char* key, int* out) {
    return ProfileReadInt(kGameSection, key, kReadDefaultInt, file.c_str(), out);
}

int ReadText(const std::string& file, const char* key, char* buffer, DWORD size) {
    return ProfileReadString(kGameSection, key, kReadDefault, buffer, size, file.c_str());
}

// Whether a live slot among the user's first m has the executable exe. 0
// when a read failed.
int FindUserGame(const MergeFiles& files, int m, const char* exe, bool* present) {
    *present = false;
    char userExe[kExeCompareSize];
    for (int j = 0; j < m; ++j) {
        int removed = 0;
        if (!ReadInt(files.profile, SlotKey("Remove", j), &removed)) return 0;
        if (removed == 1) continue;
        if (!ReadText(files.profile, SlotKey("Exe", j), userExe, sizeof userExe)) return 0;
        if (lstrcmpiA(userExe, exe) == 0) {
            *present = true;
            return 1;
        }
    }
    return 1;
}

// Copies one number or text from default slot i to user slot k.
int CopyNumber(const MergeFiles& files, const char* word, int i, int k) {
    int value = 0;
    if (!ReadInt(files.defaultList, SlotKey(word, i), &value)) return 0;
    ProfileWriteInt(kGameSection, SlotKey(word, k), value, files.profile.c_str());
    return 1;
}

int CopyText(const MergeFiles& files, const char* word, int i, int k) {
    char value[kValueSize];
    if (!ReadText(files.defaultList, SlotKey(word, i), value, sizeof value)) return 0;
    ProfileWriteString(kGameSection, SlotKey(word, k), value, files.profile.c_str());
    return 1;
}

// The slot's own setting file name, and a copy of the default setting file
// when the default list names a file inside the default directory.
int CopySettingFile(const MergeFiles& files, int i, int k) {
    char defaultName[kValueSize];
    if (!ReadText(files.defaultList, SlotKey("Set", i), defaultName, sizeof defaultName)) return 0;
    char ownName[32];
    std::snprintf(ownName, sizeof ownName, "vyxsm%03d.gam", k);
    ProfileWriteString(kGameSection, SlotKey("Set", k), ownName, files.profile.c_str());
    if (IsPlainFileName(defaultName)) {
        std::string source = files.defaultDirectory + "\\" + defaultName;
        std::string target = files.profileDirectory + "\\" + ownName;
        CopyFileA(source.c_str(), target.c_str(), FALSE);
    }
    return 1;
}

// Appends default slot i as user slot k, key by key in the lists' order.
int AppendDefaultGame(const MergeFiles& files, int i, int k) {
    return CopyNumber(files, "Auto", i, k) && CopyNumber(files, "Enable", i, k) &&
           CopyText(files, "Tag", i, k) && CopyText(files, "Exe", i, k) &&
           CopySettingFile(files, i, k) && CopyText(files, "HotKey", i, k) &&
           CopyNumber(files, "Remove", i, k);
}

// Appends the default games the user's list lacks; 0 when a read failed or
// the slot count could not be written. The caller holds the list lock.
int AppendMissingGames(const MergeFiles& files) {
    int n = 0, m = 0;
    ReadInt(files.defaultList, "SettingNum", &n);
    ReadInt(files.profile, "SettingNum", &m);
    int added = 0;
    char exe[kExeCompareSize];
    for (int i = 0; i < n; ++i) {
        if (!ReadText(files.defaultList, SlotKey("Exe", i), exe, sizeof exe)) return 0;
        bool present = false;
        if (!FindUserGame(files, m, exe, &present)) return 0;
        if (present || m < 0) continue;
        if (!AppendDefaultGame(files, i, m + added)) return 0;
        ++added;
    }
    if (m + added > 0 &&
        !ProfileWriteInt(kGameSection, "SettingNum", m + added, files.profile.c_str()))
        return 0;
    return 1;
}

// Takes the primary display and the profile of chipText as this process's
// own, and forms the paths of both lists.
MergeFiles PrepareMerge(char* installDir, const char* chipText) {
    std::string primary;
    PrimaryDeviceName(primary);
    SetCurrentDeviceName(primary);
    char windows[kWindowsDirectorySize] = "";
    GetWindowsDirectoryA(windows, kWindowsDirectorySize);
    ProfilePaths paths = FormProfilePaths(windows, chipText);
    SetProfilePaths(paths.file, paths.directory);
    CreateDirectoryA(paths.directory.c_str(), nullptr);

    size_t length = std::strlen(installDir);
    if (length > 0 && installDir[length - 1] == '\\') installDir[length - 1] = '\0';
    MergeFiles files;
    files.defaultDirectory = std::string(installDir) + "\\Utility\\default";
    files.defaultList = files.defaultDirectory + "\\vyxsmgr.ini";
    files.profile = paths.file;
    files.profileDirectory = paths.directory;
    return files;
}

}  // namespace

int MergeDefaultGameList(char* installDir, const char* chipText) {
    if (!installDir || !chipText || !IsChipText(chipText)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    MergeFiles files = PrepareMerge(installDir, chipText);
    {
        // A page or the daemon may be adding a game meanwhile: the slots
        // appended here are claimed the way AddTag claims one. No warning box
        // waits for a person while the claim is held.
        DeferDamagedFilesWarning deferred;
        TagListLock lock(files.profile.c_str());
        if (!lock.Held()) return 0;
        if (!AppendMissingGames(files)) return 0;
    }
    if (GetFileAttributesA(files.profile.c_str()) != INVALID_FILE_ATTRIBUTES)
        UpgradeSettingFiles(installDir);
    return 1;
}
