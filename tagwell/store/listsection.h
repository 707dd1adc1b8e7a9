// One tag list's section of the profile file, read whole and written back
// whole through the platform's section functions, so that other processes,
// and the file after a kill, hold a new slot with all of its keys or none.
// Keys keep their place in the file; new keys go at the end in the order set.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ListSection {
public:
    explicit ListSection(const char* section) : m_section(section) {}

    // False when the file could not be read (a missing file reads empty).
    bool Read(const char* file);
    // False when the file could not be written (last error from the platform).
    bool Write(const char* file) const;

    // The value as a key read gives it back; none when the key is missing.
    std::optional<std::string> Find(const char* key) const;
    // A non-negative decimal number; none when missing or anything else.
    std::optional<int> FindCount(const char* key) const;
    void Set(const char* key, const std::string& value);

    size_t LineCount() const { return m_lines.size(); }

private:
    const char* m_section;
    std::vector<std::string> m_lines;
    std::unordered_map<std::string, size_t> m_keys;  // folded name -> first line
};
