/*
 * Keeps one profile section as its raw lines plus an index from case-folded key to line number.
 * Read replaces both, Find and FindCount look up values, Set edits a line in place or appends one,
 * and Write rebuilds the double-null-terminated list and writes the section back whole. Comment
 * lines and lines without '=' are kept but never indexed.
 */
#include "listsection.h"

#include <cstring>

#include "win32.h"

namespace {

constexpr DWORD kFirstBufferSize = 64 * 1024;
constexpr DWORD kLargestBufferSize = 256 * 1024 * 1024;

// The list's key names are plain ASCII words and numbers.
std::string Folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
    return out;
}

// The list of texts that the section read returned, ending with an empty one.
bool ReadList(const char* section, const char* file, std::vector<char>& buffer) {
    // The buffer doubles from 64 KiB up to 256 MiB; a result of size minus 2 means the section was
    // cut off, so the read is retried with a larger buffer.
    for (DWORD size = kFirstBufferSize; size <= kLargestBufferSize; size *= 2) {
        buffer.assign(size, '\0');
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetPrivateProfileSectionA(section, buffer.data(), size, file);
        // A missing file counts as an empty section, not as a failure.
        if (length == 0 && GetLastError() != ERROR_SUCCESS &&
            GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;
        if (length != size - 2) return true;
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

}  // namespace

bool ListSection::Read(const char* file) {
    std::vector<char> buffer;
    if (!ReadList(m_section, file, buffer)) return false;
    m_lines.clear();
    m_keys.clear();
    for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1) {
        m_lines.emplace_back(p);
        const std::string& line = m_lines.back();
        size_t eq = line.find('=');
        if (eq != std::string::npos && line[0] != ';')
            m_keys.emplace(Folded(line.substr(0, eq)), m_lines.size() - 1);
    }
    return true;
}

bool ListSection::Write(const char* file) const {
    std::string list;
    for (const std::string& line : m_lines) list.append(line).push_back('\0');
    list.push_back('\0');
    return WritePrivateProfileSectionA(m_section, list.data(), file) != FALSE;
}

std::optional<std::string> ListSection::Find(const char* key) const {
    auto it = m_keys.find(Folded(key));
    if (it == m_keys.end()) return std::nullopt;
    const std::string& line = m_lines[it->second];
    std::string value = line.substr(line.find('=') + 1);
    // A matching pair of outer quotes is removed: 'abc' becomes abc.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> ListSection::FindCount(const char* key) const {
    std::optional<std::string> value = Find(key);
    // At most nine digits keeps n at or below 999999999, which fits in an int; a sign makes the
    // value fail as a count.
    if (!value || value->empty() || value->size() > 9) return std::nullopt;
    int n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void ListSection::Set(const char* key, const std::string& value) {
    std::string line = std::string(key) + "=" + value;
    auto it = m_keys.find(Folded(key));
    if (it != m_keys.end()) {
        m_lines[it->second] = std::move(line);
        return;
    }
    m_lines.push_back(std::move(line));
    m_keys.emplace(Folded(key), m_lines.size() - 1);
}
