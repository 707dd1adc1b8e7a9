/*
 * Turns a profile file name into a resolved path or an error code, and decides which section and
 * key names a write may store; both checks refuse any line break.
 */
#include "profile_names.h"

#include "machine/machine.h"
#include "profile_text.h"
#include "win32/errors.h"

namespace vyx::kernel32::profile {
// Only ASCII A to Z is folded: "C:\WIN.INI" and "c:\win.ini" share a key, while other bytes must
// match exactly.
std::string FileKey(std::string_view windowsPath) {
    std::string key(windowsPath);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return key;
}

std::string FullProfileName(std::string_view file) {
    // A backslash, slash or colon marks a folder or drive, so "sub\a.ini" comes back unchanged.
    if (file.find_first_of("\\/:") != std::string_view::npos) return std::string(file);
    return std::string(machine::Machine::kWindowsDirectory) + "\\" + std::string(file);
}

DWORD ResolveProfile(LPCSTR file, machine::ResolvedPath& out) {
    switch (machine::ResolvePath(FullProfileName(file), out)) {
        case machine::PathStatus::Ok: return 0;
        case machine::PathStatus::BadName: return ERROR_INVALID_NAME;
        case machine::PathStatus::TooLong: return ERROR_FILENAME_EXCED_RANGE;
        case machine::PathStatus::NoDrive:
        case machine::PathStatus::ParentMissing: return ERROR_PATH_NOT_FOUND;
    }
    // Reached by a status that none of the cases above name.
    return ERROR_PATH_NOT_FOUND;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool IsWritableSection(std::string_view s) { return !HasLineBreak(s) && s.find(']') == s.npos; }

bool IsWritableKey(std::string_view k) {
    std::string_view name = TrimBlanks(k);
    return !HasLineBreak(k) && k.find('=') == k.npos &&
           (name.empty() || (name.front() != '[' && name.front() != ';'));
}

}  // namespace vyx::kernel32::profile
