/*
 * Turns the text of a registry export file into an ordered list of RegChange records. LogicalLines
 * first joins continued lines and drops comments and blank lines. ParseRegText then checks that
 * the first remaining line is one of the two headers and hands every later line to Parser::Key
 * when it starts with '[' and to Parser::Value otherwise. Parser remembers which change the latest
 * [key] line made, so each value line copies its root and names. The first error stops parsing and
 * reports "file:line: message", where the line is the one on which the logical line began.
 */
#include "regedit_reader.h"

#include "machine/paths.h"
#include "regedit_unicode.h"

namespace vyx::advapi32 {
namespace {

struct Line {
    int number = 0;
    std::string text;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A trailing carriage return is dropped too, so files with CRLF line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// True when the line ends with a backslash that is not inside a quoted name
// or string: the value goes on on the next line.
bool Continues(std::string_view line, UINT codePage) {
    if (line.empty() || line.back() != '\\') return false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (machine::IsLeadByte(codePage, c))
            ++i;
        else if (quoted && c == '\\')
            ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\\' && i + 1 == line.size())
            return true;
    }
    return false;
}

// Splits the text into logical lines (continuations joined, comments and blank
// lines dropped), each numbered by the line it starts on.
bool LogicalLines(std::string_view text, UINT codePage, std::vector<Line>& out, int& badLine) {
    int number = 0;
    Line* open = nullptr;
    while (!text.empty() || open) {
        if (text.empty()) {
            // Input ran out while a continuation was still open; the error names the line on which
            // that value started.
            badLine = open->number;
            return false;
        }
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::string_view line = Trim(raw);
        // Comments and blank lines are dropped only between logical lines; inside a continuation
        // they are appended as text.
        if (!open && (line.empty() || line.front() == ';')) continue;
        // The pointer into out stays valid because nothing else is added to out until this logical
        // line closes.
        if (!open) open = &out.emplace_back(Line{number, {}});
        bool more = Continues(line, codePage);
        if (more) line.remove_suffix(1);
        // Pieces are joined with no separator and with their blanks trimmed, so "hex:01,\"
        // followed by "  02" gives "hex:01,02".
        open->text += line;
        if (!more) open = nullptr;
    }
    return true;
}

class Parser {
  public:
    Parser(const std::string& file, UINT codePage, bool unicode, std::vector<RegChange>& changes)
        : file_(file), codePage_(codePage), unicode_(unicode), changes_(changes) {}

    bool Key(const Line& line);
    bool Value(const Line& line);
    std::string error;

  private:
    bool Fail(const Line& line, const std::string& what) {
        error = file_ + ":" + std::to_string(line.number) + ": " + what;
        return false;
    }
    bool Quoted(std::string_view text, size_t& pos, std::string& out);
    bool Data(const Line& line, std::string_view text, RegChange& change);
    bool HexBytes(const Line& line, std::string_view text, std::string& out);

    // This is held by reference; ParseRegText's file argument outlives the parser.
    const std::string& file_;
    UINT codePage_;
    bool unicode_;  // text payloads in hex form are UTF-16LE
    std::vector<RegChange>& changes_;
    // Only an add-key line sets this; a delete-key line resets it, so value lines after [-key] are
    // rejected.
    size_t key_ = kNoKey;  // index of the change of the current [key] line
    static constexpr size_t kNoKey = size_t(-1);
};

bool Parser::Key(const Line& line) {
    std::string_view text = line.text;
    if (text.size() < 2 || text.back() != ']') return Fail(line, "a key line must end with ']'");
    text = text.substr(1, text.size() - 2);
    RegChange change;
    change.line = line.number;
    if (!text.empty() && text.front() == '-') {
        change.kind = RegChange::kDeleteKey;
        text.remove_prefix(1);
    }
    std::string path(text);
    // The NUL check comes before SplitSubKey, which reads c_str() and would stop at an embedded
    // NUL.
    if (path.find('\0') != std::string::npos) return Fail(line, "a key name cannot hold a NUL byte");
    std::vector<std::string_view> names;
    // SplitSubKey quietly ignores one trailing backslash, so that case is rejected here
    // explicitly; "[]" fails on the empty path.
    if (path.empty() || !SplitSubKey(path.c_str(), codePage_, names) || path.back() == '\\')
        return Fail(line, "bad key name '" + path + "'");
    // The root is compared folded, so [hkey_current_user\X] is accepted. HKEY_CLASSES_ROOT becomes
    // the names SOFTWARE and Classes, with root left unset.
    std::string root = FoldName(names.front(), codePage_);
    if (root == kLocalMachineName) {
        change.root = kLocalMachineId;
    } else if (root == kCurrentUserName) {
        change.root = kCurrentUserId;
    } else if (root == kClassesRootName) {
        change.names = {"SOFTWARE", "Classes"};
    } else {
        return Fail(line, "unknown root key '" + std::string(names.front()) + "'");
    }
    change.names.insert(change.names.end(), names.begin() + 1, names.end());
    std::vector<std::string_view> below(change.names.begin(), change.names.end());
    // Depth is checked from the root, so the two names a classes-root key gains count toward the
    // 512.
    if (const char* problem = KeyNamesProblem(0, below)) return Fail(line, problem);
    if (change.kind == RegChange::kDeleteKey && names.size() == 1)
        return Fail(line, "a root key cannot be deleted");
    key_ = change.kind == RegChange::kKey ? changes_.size() : kNoKey;
    changes_.push_back(std::move(change));
    return true;
}

// A quoted name or string starting at `pos`; `pos` ends past the closing quote.
bool Parser::Quoted(std::string_view text, size_t& pos, std::string& out) {
    out.clear();
    // pos enters on the opening quote. A lead byte is copied together with its trail byte, so a
    // trail byte equal to a quote or a backslash neither ends the text nor starts an escape;
    // "a\\b" reads as a\b. Errors here set only error, and callers add the line number through
    // Fail.
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (machine::IsLeadByte(codePage_, static_cast<unsigned char>(c)) &&
            pos + 1 < text.size()) {
            out += text.substr(pos++, 2);
        } else if (c == '"') {
            ++pos;
            return true;
        } else if (c == '\\') {
            if (pos + 1 >= text.size() || (text[pos + 1] != '\\' && text[pos + 1] != '"')) {
                error = "unknown escape in a quoted text (only \\\\ and \\\" are known)";
                return false;
            }
            out += text[++pos];
        } else {
            out += c;
        }
    }
    error = "unterminated quoted text";
    return false;
}

bool Parser::Value(const Line& line) {
    if (key_ == kNoKey) return Fail(line, "a value needs a [key] line before it");
    std::string_view text = line.text;
    RegChange change;
    change.kind = RegChange::kSetValue;
    change.line = line.number;
    change.root = changes_[key_].root;
    change.names = changes_[key_].names;
    // For @ the name stays empty, which means the default value, and parsing resumes just after
    // the @.
    size_t pos = 1;
    if (text.front() == '"') {
        pos = 0;
        if (!Quoted(text, pos, change.valueName)) return Fail(line, error);
        if (change.valueName.find('\0') != std::string::npos)
            return Fail(line, "a value name cannot hold a NUL byte");
    } else if (text.front() != '@') {
        return Fail(line, "expected \"name\"= or @= or a [key]");
    }
    std::string_view rest = Trim(text.substr(pos));
    if (rest.empty() || rest.front() != '=') return Fail(line, "expected '=' after the name");
    if (!Data(line, Trim(rest.substr(1)), change)) return false;
    changes_.push_back(std::move(change));
    return true;
}

bool Parser::Data(const Line& line, std::string_view text, RegChange& change) {
    ValueData& value = change.value;
    if (text == "-") {
        change.kind = RegChange::kDeleteValue;
        return true;
    }
    if (!text.empty() && text.front() == '"') {
        size_t pos = 0;
        if (!Quoted(text, pos, value.bytes)) return Fail(line, error);
        if (pos != text.size()) return Fail(line, "unexpected text after the closing quote");
        // The stored bytes include the terminating NUL: "abc" gives 4 bytes.
        value.type = REG_SZ;
        value.bytes += '\0';
        return true;
    }
    if (text.starts_with("dword:")) {
        std::string_view digits = text.substr(6);
        DWORD number = 0;
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Fail(line, "dword: needs 1 to 8 hexadecimal digits");
        // At most 8 checked hex digits always fit in a DWORD; its 4 bytes are copied in the
        // machine's byte order.
        number = DWORD(std::stoul(std::string(digits), nullptr, 16));
        value.type = REG_DWORD;
        value.bytes.assign(reinterpret_cast<const char*>(&number), 4);
        return true;
    }
    if (text.starts_with("hex:")) {
        value.type = REG_BINARY;
        return HexBytes(line, text.substr(4), value.bytes);
    }
    if (text.starts_with("hex(")) {
        size_t close = text.find("):");
        std::string_view type = text.substr(4, close == std::string_view::npos ? 0 : close - 4);
        // A missing "):" leaves the type empty and fails here, so close + 2 below is used only
        // when close was found.
        if (type.empty() || type.size() > 8 ||
            type.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Fail(line, "hex(N): needs a hexadecimal type number");
        value.type = DWORD(std::stoul(std::string(type), nullptr, 16));
        if (!HexBytes(line, text.substr(close + 2), value.bytes)) return false;
        std::string converted;
        // In a file with the Unicode header, the payload of a text type is UTF-16LE and is
        // converted to the code page; REGEDIT4 payloads are kept as they are.
        if (unicode_ && IsTextType(value.type)) {
            if (!WideBytesToCodePage(value.bytes, codePage_, converted))
                return Fail(line, "the UTF-16 text of hex(" + std::string(type) +
                                      ") has no form in code page " + std::to_string(codePage_));
            value.bytes = std::move(converted);
        }
        return true;
    }
    return Fail(line, "unrecognised value data (expected \"text\", dword:, hex:, hex(N): or -)");
}

bool Parser::HexBytes(const Line& line, std::string_view text, std::string& out) {
    text = Trim(text);
    out.clear();
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view byte = Trim(text.substr(0, comma));
        // Each item is one or two hex digits with optional blanks around it, so "01, ff" gives
        // bytes 0x01 and 0xFF; an empty list gives no bytes.
        if (byte.empty() || byte.size() > 2 ||
            byte.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Fail(line, "bad hexadecimal byte '" + std::string(byte) + "'");
        out += static_cast<char>(std::stoul(std::string(byte), nullptr, 16));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (Trim(text).empty()) return Fail(line, "a byte list must not end with ','");
    }
    return true;
}

}  // namespace

bool ParseRegText(std::string_view text, const std::string& file, UINT codePage,
                  std::vector<RegChange>& changes, std::string& error) {
    std::vector<Line> lines;
    int badLine = 0;
    if (!LogicalLines(text, codePage, lines, badLine)) {
        error = file + ":" + std::to_string(badLine) + ": the file ends inside a continued line";
        return false;
    }
    bool unicode = !lines.empty() && lines.front().text == kUnicodeHeader;
    if (lines.empty() || (lines.front().text != kRegedit4Header && !unicode)) {
        int at = lines.empty() ? 1 : lines.front().number;
        error = file + ":" + std::to_string(at) + ": expected the header REGEDIT4 or " +
                std::string(kUnicodeHeader);
        return false;
    }
    // changes is cleared only after the header passes; on a later error it keeps the changes made
    // before the bad line.
    changes.clear();
    Parser parser(file, codePage, unicode, changes);
    for (size_t i = 1; i < lines.size(); ++i) {
        bool ok = lines[i].text.front() == '[' ? parser.Key(lines[i]) : parser.Value(lines[i]);
        if (!ok) {
            error = parser.error;
            return false;
        }
    }
    return true;
}

}  // namespace vyx::advapi32
