// The merge step: appends the shipped default games the user's game list
// lacks, then hands over to the upgrade of the setting files.
#include "merge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "adapters.h"
#include "listlock.h"
#include "listsection.h"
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

// A value of the user's list as a profile read gives it, with the same
// failures: a missing key, or one that reads as the caller's default.
std::optional<std::string> UserText(const ListSection& user, const char* key, size_t room) {
    std::optional<std::string> value = user.Find(key);
    if (value) *value = value->substr(0, room - 1);
    if (!value || lstrcmpiA(value->c_str(), kReadDefault) == 0) return std::nullopt;
    return value;
}

std::optional<int> UserNumber(const ListSection& user, const char* key) {
    std::optional<std::string> value = user.Find(key);
    int number = value ? std::atoi(value->c_str()) : kReadDefaultInt;
    if (number == kReadDefaultInt) return std::nullopt;
    return number;
}

// The executable names of the user's first m live slots, folded as
// lstrcmpiA compares them (ASCII letters; no trail byte), read as far as the
// lookups need: a name not found so far reads on from the next slot, so the
// slots are read in the order, and with the failures, of a walk from the
// first slot for each lookup, each slot once.
class UserGames {
public:
    UserGames(const ListSection& user, const std::string& file, int m)
        : m_user(user), m_file(file), m_count(m) {}

    // 0 when a read failed (the warning has been shown).
    int Find(const char* exe, bool* present) {
        std::string wanted = Folded(exe);
        *present = m_seen.count(wanted) != 0;
        while (!*present && m_next < m_count) {
            int j = m_next++;
            std::optional<int> removed = UserNumber(m_user, SlotKey("Remove", j));
            if (!removed) return Failed();
            if (*removed == 1) continue;
            std::optional<std::string> userExe = UserText(m_user, SlotKey("Exe", j), kExeCompareSize);
            if (!userExe) return Failed();
            std::string folded = Folded(userExe->c_str());
            *present = folded == wanted;
            m_seen.insert(std::move(folded));
        }
        return 1;
    }

private:
    static std::string Folded(const char* text) {
        std::string out;
        for (const char* p = text; *p; ++p) {
            if (IsDBCSLeadByte(BYTE(*p)) && p[1]) {
                out += *p++;
                out += *p;
                continue;
            }
            out += (*p >= 'A' && *p <= 'Z') ? char(*p + ('a' - 'A')) : *p;
        }
        return out;
    }
    int Failed() const {
        ShowDamagedFilesWarning(m_file.c_str());
        return 0;
    }

    const ListSection& m_user;
    const std::string& m_file;
    int m_count;
    int m_next = 0;
    std::unordered_set<std::string> m_seen;
};

// Copies one number or text from default slot i to user slot k.
int CopyNumber(const MergeFiles& files, ListSection& user, const char* word, int i, int k) {
    int value = 0;
    if (!ReadInt(files.defaultList, SlotKey(word, i), &value)) return 0;
    user.Set(SlotKey(word, k), std::to_string(value));
    return 1;
}

int CopyText(const MergeFiles& files, ListSection& user, const char* word, int i, int k) {
    char value[kValueSize];
    if (!ReadText(files.defaultList, SlotKey(word, i), value, sizeof value)) return 0;
    user.Set(SlotKey(word, k), value);
    return 1;
}

// The slot's own setting file name, and a copy of the default setting file
// when the default list names a file inside the default directory.
int CopySettingFile(const MergeFiles& files, ListSection& user, int i, int k) {
    char defaultName[kValueSize];
    if (!ReadText(files.defaultList, SlotKey("Set", i), defaultName, sizeof defaultName)) return 0;
    char ownName[32];
    std::snprintf(ownName, sizeof ownName, "vyxsm%03d.gam", k);
    user.Set(SlotKey("Set", k), ownName);
    if (IsPlainFileName(defaultName)) {
        std::string source = files.defaultDirectory + "\\" + defaultName;
        std::string target = files.profileDirectory + "\\" + ownName;
        CopyFileA(source.c_str(), target.c_str(), FALSE);
    }
    return 1;
}

// Appends default slot i as user slot k, key by key in the lists' order.
int AppendDefaultGame(const MergeFiles& files, ListSection& user, int i, int k) {
    return CopyNumber(files, user, "Auto", i, k) && CopyNumber(files, user, "Enable", i, k) &&
           CopyText(files, user, "Tag", i, k) && CopyText(files, user, "Exe", i, k) &&
           CopySettingFile(files, user, i, k) && CopyText(files, user, "HotKey", i, k) &&
           CopyNumber(files, user, "Remove", i, k);
}

// Appends the default games the user's list lacks; 0 when a read failed or
// the list could not be written. The user's list is read once and written
// once with every appended slot and its count, so a merge that fails writes
// nothing and the cost grows with the lists, not with their product. The
// caller holds the list lock. A user without a list (the Setting Manager has
// not started on this adapter yet) has nothing to merge into: the list it
// seeds later starts empty, and no warning is due.
int AppendMissingGames(const MergeFiles& files) {
    if (GetFileAttributesA(files.profile.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
    ListSection user(kGameSection);
    if (!user.Read(files.profile.c_str())) {
        ShowDamagedFilesWarning(files.profile.c_str());
        return 0;
    }
    int n = 0, m = 0;
    ReadInt(files.defaultList, "SettingNum", &n);
    ReadInt(files.profile, "SettingNum", &m);
    UserGames games(user, files.profile, m);
    int added = 0;
    char exe[kExeCompareSize];
    for (int i = 0; i < n; ++i) {
        if (!ReadText(files.defaultList, SlotKey("Exe", i), exe, sizeof exe)) return 0;
        bool present = false;
        if (!games.Find(exe, &present)) return 0;
        if (present || m < 0) continue;
        if (!AppendDefaultGame(files, user, i, m + added)) return 0;
        ++added;
    }
    if (m + added <= 0) return 1;
    user.Set("SettingNum", std::to_string(m + added));
    if (user.Write(files.profile.c_str())) return 1;
    ShowDamagedFilesWarning(files.profile.c_str());
    return 0;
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
