// The text of one profile file, parsed once and indexed by section and key so
// that a lookup does not walk the file. Every line keeps its bytes and its line
// end, so a change touches only the line it writes and the rest of the file
// (comments, order, blank lines, lines that are not keys) stays as it was.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile_key_index.h"
#include "win32/types.h"

namespace vyx::kernel32::profile {

class ProfileText {
public:
    // `codePage` decides which bytes are lead bytes, never case-folded with
    // their trail byte when names are compared.
    ProfileText(std::string_view bytes, UINT codePage);
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // The value of a key, without the blanks around it and one pair of quotes;
    // empty when the section or the key is missing. Valid until the next Set.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Replaces the key's value in place, or adds the key at the end of its
    // section, or adds the section at the end of the file.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The lines of a section's body that are not blank, without blanks around
    // them; a key line as "name=value" with the value as stored. Empty when
    // the section is missing.
    std::vector<std::string> SectionLines(std::string_view section) const;

    // Replaces the section's body by `lines`, or adds the section at the end.
    void ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

    std::string Serialize() const;

private:
    using LineEnd = ProfileLine::End;
    using Line = ProfileLine;
    using LineIter = std::list<Line>::iterator;
    struct Section {
        LineIter last;  // last line of the section that is not blank: new keys go after it
    };

    void IndexLine(LineIter line, size_t& current);
    LineIter InsertAfter(LineIter where, std::string text);
    std::optional<LineIter> Header(std::string_view section) const;
    void Reindex();

    NameFolder folder_;
    KeyIndex keys_{folder_};  // (section, name) -> first line of the key
    std::list<Line> lines_;  // a list, so that the index survives insertions
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionByName_;  // folded name -> first section
};

// Blanks (space and tab) around profile names and values are not part of them.
std::string_view TrimBlanks(std::string_view s);

}  // namespace vyx::kernel32::profile
