// The machine's folders as the dialog shows them, through kernel32's file
// search: names compare without regard to case, as paths do.
#include <algorithm>
#include <cctype>

#include "comctl32/filedlg/file_dialog.h"

namespace vyx::comctl32::filedlg {
namespace {

// Goes through unsigned char so that bytes above 0x7F reach tolower as non-negative values; lets
// pattern letters match names in either case.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// "*" any run, "?" one character; "*.*" also matches a name without a dot.
bool Match(const char* pattern, const char* name) {
    // An exhausted pattern matches only an exhausted name.
    if (!*pattern) return !*name;
    // A star first tries to match nothing, then swallows one character of the name and tries
    // again; for "*.txt" against "a.txt" it swallows "a" before ".txt" matches.
    if (*pattern == '*') return Match(pattern + 1, name) || (*name && Match(pattern, name + 1));
    // With the name used up, only a pattern tail of ".*" still matches; that is how "*.*" accepts
    // "README": the star takes the whole name and ".*" is left.
    if (!*name) return std::string(pattern) == ".*";
    return (*pattern == '?' || Fold(*pattern) == Fold(*name)) && Match(pattern + 1, name + 1);
}

}  // namespace

// Reads the filter as pairs of NUL-ended strings, label then patterns. It stops at an empty label
// or at a label whose patterns are empty. A null filter gives no types.
std::vector<FileType> ParseFilter(LPCSTR filter) {
    std::vector<FileType> types;
    while (filter && *filter) {
        FileType t;
        t.label = filter;
        filter += t.label.size() + 1;
        t.patterns = filter;
        bool last = t.patterns.empty();  // a label without patterns ends the list
        filter += t.patterns.size() + 1;
        types.push_back(std::move(t));
        if (last) break;
    }
    return types;
}

// Splits on ';' and trims spaces from each piece, so "*.exe; *.com" tests "*.exe" and then
// "*.com". Empty pieces are skipped, and the loop runs while start is at most the size so the
// piece after the last ';' is still tested.
bool MatchesAny(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string one = patterns.substr(start, end - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (!one.empty() && Match(one.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

bool IsFolder(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string Parent(const std::string& folder) {
    // The search starts one before the last character, so a trailing backslash is passed over.
    size_t slash = folder.find_last_of('\\', folder.size() > 1 ? folder.size() - 2 : 0);
    // A drive root such as "C:\" (three characters), or a path without a backslash, is its own
    // parent.
    if (slash == std::string::npos || folder.size() <= 3) return folder;
    // In "C:\WINDOWS" the backslash is at index 2, which yields "C:\" and keeps the root's
    // backslash; "C:\WINDOWS\SYSTEM" yields "C:\WINDOWS".
    return slash == 2 ? folder.substr(0, 3) : folder.substr(0, slash);
}

std::vector<std::string> ListFolder(const std::string& folder, const std::string& patterns, bool folders) {
    std::vector<std::string> out;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(Join(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return out;
    do {
        std::string name = found.cFileName;
        bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // In a do-while, continue jumps to the FindNextFileA condition, so skipping "." and ".."
        // still advances the search.
        if (name == "." || name == "..") continue;
        // Reads as folders ? isFolder : (!isFolder && MatchesAny(...)). Folder listings ignore the
        // patterns, and file listings never include folders.
        if (folders ? isFolder : !isFolder && MatchesAny(name, patterns)) out.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return out;
}

std::vector<std::string> Drives() {
    std::vector<std::string> out;
    // Each letter is probed by asking for the attributes of its root; for each one found, the
    // lowercase two-character form is kept.
    for (char d = 'a'; d <= 'z'; ++d) {
        std::string root = std::string(1, d) + ":\\";
        if (IsFolder(root)) out.push_back(root.substr(0, 2));
    }
    return out;
}

}  // namespace vyx::comctl32::filedlg
