/*
 * Splits a profile file into a list of lines, each keeping its bytes and line end, and indexes
 * them: sectionByName_ maps a folded name to a sections_ entry whose last line marks the section's
 * end, and keys_ points at key lines. Set keeps the index current line by line, while
 * ReplaceSection erases lines and so rebuilds it all with Reindex.
 */
#include "profile_text.h"

#include <algorithm>

#include "machine/paths.h"

namespace vyx::kernel32::profile {
namespace {

// Marks lines before any header and lines of a repeated section, which IndexLine leaves out of the
// index.
constexpr size_t kNoSection = static_cast<size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The name inside "[name]"; a header without "]" runs to the end of the line.
std::string_view SectionName(std::string_view trimmedLine) {
    // With no "]", find gives npos and the rest of the line is kept: "[ Boot ]x" and "[Boot" both
    // give "Boot".
    std::string_view inner = trimmedLine.substr(1);
    return TrimBlanks(inner.substr(0, inner.find(']')));
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

ProfileText::ProfileText(std::string_view bytes, UINT codePage) : folder_(codePage) {
    // Each LF ends a line, so the count plus one bounds the keys: "a=1\r\nb=2" reserves 2.
    keys_.Reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t current = kNoSection;
    while (!bytes.empty()) {
        // Only LF splits lines; a CR right before it becomes CrLf, any other CR stays in the text,
        // and a final LF adds no empty line, so Serialize gives unchanged bytes back exactly.
        size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        LineEnd end = LineEnd::None;
        if (lf != std::string_view::npos) {
            end = LineEnd::Lf;
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
                end = LineEnd::CrLf;
            }
            bytes.remove_prefix(lf + 1);
        } else {
            bytes = {};
        }
        lines_.push_back(Line{std::string(text), end});
        IndexLine(std::prev(lines_.end()), current);
    }
}

// Sections and keys met again later in the file stay unseen: the first wins.
void ProfileText::IndexLine(LineIter line, size_t& current) {
    std::string_view text = TrimBlanks(line->text);
    if (text.empty()) return;
    if (text.front() == '[') {
        // When the folded name is already there, emplace adds nothing and the lines up to the next
        // header stay unindexed.
        auto [it, added] = sectionByName_.emplace(folder_.Fold(SectionName(text)), sections_.size());
        current = kNoSection;
        if (added) {
            sections_.push_back(Section{line});
            current = it->second;
        }
        return;
    }
    if (current == kNoSection) return;
    Section& section = sections_[current];
    // Comments and lines without "=" move the section's end too; blank lines never do.
    section.last = line;
    size_t eq = text.find('=');
    if (text.front() == ';' || eq == std::string_view::npos) return;
    keys_.Add(uint32_t(current), TrimBlanks(text.substr(0, eq)), &*line);
}

std::optional<std::string_view> ProfileText::Find(std::string_view section,
                                                  std::string_view key) const {
    auto s = sectionByName_.find(folder_.Fold(TrimBlanks(section)));
    if (s == sectionByName_.end()) return std::nullopt;
    const Line* line = keys_.Find(uint32_t(s->second), TrimBlanks(key));
    if (!line) return std::nullopt;
    std::string_view text = line->text;
    // Indexed lines always hold "=", so find never yields npos here.
    std::string_view value = TrimBlanks(text.substr(text.find('=') + 1));
    // A value written as p = "a b" yields a b, while a lone quote or unlike quotes at the two ends
    // stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

ProfileText::LineIter ProfileText::InsertAfter(LineIter where, std::string text) {
    // A last line without a line end gets one, so the new line does not join it.
    if (where->end == LineEnd::None) where->end = LineEnd::CrLf;
    return lines_.insert(std::next(where), Line{std::move(text), LineEnd::CrLf});
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string keyLine = std::string(key) + "=" + std::string(value);
    auto s = sectionByName_.find(folder_.Fold(section));
    if (s == sectionByName_.end()) {
        if (!lines_.empty() && lines_.back().end == LineEnd::None) lines_.back().end = LineEnd::CrLf;
        lines_.push_back(Line{"[" + std::string(section) + "]", LineEnd::CrLf});
        // IndexLine sets current from the new header, so the key line pushed next is indexed under
        // it.
        size_t current = kNoSection;
        IndexLine(std::prev(lines_.end()), current);
        lines_.push_back(Line{std::move(keyLine), LineEnd::CrLf});
        IndexLine(std::prev(lines_.end()), current);
        return;
    }
    Section& target = sections_[s->second];
    // Everything after the first "=" is replaced, blanks included: "Name = old" set to new becomes
    // "Name =new", ending in CrLf.
    if (Line* line = keys_.Find(uint32_t(s->second), key)) {
        // The name keeps the spelling and spacing the file gave it.
        line->text.resize(line->text.find('=') + 1);
        line->text += value;
        line->end = LineEnd::CrLf;
        return;
    }
    // last moves onto each added key, so keys added one after another keep their order.
    target.last = InsertAfter(target.last, std::move(keyLine));
    keys_.Add(uint32_t(s->second), key, &*target.last);
}

// The header line of the first section of that name.
std::optional<ProfileText::LineIter> ProfileText::Header(std::string_view section) const {
    auto s = sectionByName_.find(folder_.Fold(TrimBlanks(section)));
    if (s == sectionByName_.end()) return std::nullopt;
    // A "[" line between header and last would have started another section, so the walk back
    // stops at this header; an empty section's last is its header.
    const Section& found = sections_[s->second];
    // The body's last line is indexed; the header is the nearest one above it.
    LineIter line = found.last;
    while (TrimBlanks(line->text).empty() || TrimBlanks(line->text).front() != '[') --line;
    return line;
}

std::vector<std::string> ProfileText::SectionLines(std::string_view section) const {
    std::vector<std::string> out;
    auto header = Header(section);
    if (!header) return out;
    LineIter last = sections_[sectionByName_.at(folder_.Fold(TrimBlanks(section)))].last;
    // The loop steps past the header first and stops after reading last.
    for (LineIter line = *header; line != last;) {
        std::string_view text = TrimBlanks((++line)->text);
        if (text.empty()) continue;
        size_t eq = text.find('=');
        if (text.front() == ';' || eq == std::string_view::npos) {
            out.emplace_back(text);
            continue;
        }
        // Blanks around "=" are dropped and quotes kept: a = "x" gives a="x".
        out.push_back(std::string(TrimBlanks(text.substr(0, eq))) + "=" +
                      std::string(TrimBlanks(text.substr(eq + 1))));
    }
    return out;
}

void ProfileText::ReplaceSection(std::string_view section, const std::vector<std::string>& lines) {
    section = TrimBlanks(section);
    LineIter header;
    if (auto found = Header(section)) {
        header = *found;
        LineIter last = sections_[sectionByName_.at(folder_.Fold(section))].last;
        if (last != header) {
            if (last->end == LineEnd::None) header->end = LineEnd::CrLf;
            // Blank lines inside the body go too, those after last stay, and a later section of
            // the same name is untouched.
            lines_.erase(std::next(header), std::next(last));
        }
    } else {
        if (!lines_.empty() && lines_.back().end == LineEnd::None) lines_.back().end = LineEnd::CrLf;
        lines_.push_back(Line{"[" + std::string(section) + "]", LineEnd::CrLf});
        header = std::prev(lines_.end());
    }
    LineIter where = header;
    for (const std::string& text : lines) where = InsertAfter(where, text);
    // keys_ and sections_ still point at erased lines, and the new lines may be keys.
    Reindex();
}

void ProfileText::Reindex() {
    keys_.Clear();
    sections_.clear();
    sectionByName_.clear();
    size_t current = kNoSection;
    for (LineIter line = lines_.begin(); line != lines_.end(); ++line) IndexLine(line, current);
}

std::string ProfileText::Serialize() const {
    size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        if (line.end == LineEnd::CrLf) out += "\r\n";
        if (line.end == LineEnd::Lf) out += '\n';
    }
    return out;
}

}  // namespace vyx::kernel32::profile
