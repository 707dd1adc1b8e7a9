// GetPrivateProfileSectionA and WritePrivateProfileSectionA: a whole section
// read at once, and replaced at once, so that other processes see all of the
// new keys or none of them. Deleting a section (a NULL list) is refused, as
// the other profile functions refuse deletions.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "profile_cache.h"
#include "profile_names.h"
#include "profile_text.h"
#include "win32.h"

namespace vyx::kernel32::profile {
namespace {

// The entries of a list of zero-terminated texts ending with an empty one;
// false when one would not stay a line of the section.
bool TakeEntries(LPCSTR list, std::vector<std::string>& out) {
    for (LPCSTR p = list; *p; p += std::strlen(p) + 1) {
        std::string_view entry(p);
        std::string_view trimmed = TrimBlanks(entry);
        if (HasLineBreak(entry) || (!trimmed.empty() && trimmed.front() == '[')) return false;
        size_t eq = entry.find('=');
        if (eq != std::string_view::npos && !IsWritableKey(entry.substr(0, eq))) return false;
        if (!trimmed.empty()) out.emplace_back(entry);
    }
    return true;
}

// Copies the lines as a list of texts; a list that does not fit is cut and
// still ends with two zeros, and the result is then size - 2.
DWORD CopyList(const std::vector<std::string>& lines, LPSTR buffer, DWORD size) {
    std::string list;
    for (const std::string& line : lines) {
        list.append(line.c_str());  // a line holding a zero ends there
        list.push_back('\0');
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return DWORD(list.size());
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

}  // namespace
}  // namespace vyx::kernel32::profile

using namespace vyx::kernel32::profile;

DWORD WINAPI GetPrivateProfileSectionA(LPCSTR appName, LPSTR returnedString, DWORD size,
                                       LPCSTR fileName) {
    if (!returnedString || size < 2) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    returnedString[0] = returnedString[1] = '\0';
    if (!appName || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    try {
        std::vector<std::string> lines;
        DWORD error = ReadProfile(
            fileName, [&](const ProfileText& text) { lines = text.SectionLines(appName); });
        if (error != 0) {
            SetLastError(error);
            return 0;
        }
        return CopyList(lines, returnedString, size);
    } catch (const std::exception&) {
        returnedString[0] = returnedString[1] = '\0';
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}

BOOL WINAPI WritePrivateProfileSectionA(LPCSTR appName, LPCSTR string, LPCSTR fileName) {
    try {
        std::vector<std::string> lines;
        if (!appName || !string || !fileName || !IsWritableSection(appName) ||
            !TakeEntries(string, lines)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        DWORD error = EditProfile(
            fileName, [&](ProfileText& text) { text.ReplaceSection(appName, lines); });
        if (error == 0) return TRUE;
        SetLastError(error);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return FALSE;
}
