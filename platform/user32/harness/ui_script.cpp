/*
 * Parses the driver's script lines into Step values. Split cuts a line into plain words and quoted
 * texts, and ParseStep reads the verb and checks its arguments against it. Helpers turn button
 * names, key names and numbers into identifiers. Step texts are converted from UTF-8 through
 * UTF-16 to the ANSI code page, while typed key strokes stay UTF-16 for SendInput. ButtonId and
 * ButtonName share one table of names.
 */
#include "ui_script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <strings.h>

namespace vyx::user32::ui {
namespace {

struct Button {
    const char* name;
    int id;
};
// Names are matched without regard to case. An id maps back to the first entry that has it.
const Button kButtons[] = {{"OK", IDOK},       {"Cancel", IDCANCEL}, {"Abort", IDABORT},
                           {"Retry", IDRETRY}, {"Ignore", IDIGNORE}, {"Yes", IDYES},
                           {"No", IDNO}};

// UTF-8 from a script to the machine's ANSI code page.
std::string ToAnsi(const std::string& utf8) {
    if (utf8.empty()) return {};
    // Each conversion takes two calls: the first measures the result, the second fills it. A
    // failed measure gives 0 and so an empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::u16string wide(size_t(n > 0 ? n : 0), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(m > 0 ? m : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

// Words and quoted texts ("\"" and "\\" inside quotes); false on an open quote.
bool Split(const std::string& line, std::vector<std::pair<bool, std::string>>& words) {
    // '#' ends the line only where a new word would start; inside a plain word or a quoted text it
    // is kept.
    for (size_t i = 0; i < line.size();) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string text;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                text += line[i];
            }
            // Reaching the end of the line before a closing quote means the quote is still open.
            if (i >= line.size()) return false;
            ++i;
            // The flag marks quoted text, so a quoted "1" is never taken as an id or key name.
            words.emplace_back(true, text);
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                ++end;
            words.emplace_back(false, line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool ParseId(const std::string& word, int& id) {
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-zero octal: "0x1F" is 31 and "010" is 8. Trailing
    // characters, negatives and values above 65535 are rejected.
    long value = std::strtol(word.c_str(), &end, 0);
    if (word.empty() || *end || value < 0 || value > 0xFFFF) return false;
    id = static_cast<int>(value);
    return true;
}

bool ParseNumber(const std::string& word, LONG& out) {
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    // Coordinates are decimal only and limited to the 16-bit signed range.
    if (word.empty() || *end || value < -32768 || value > 32767) return false;
    out = static_cast<LONG>(value);
    return true;
}

// The virtual key of a key's name, 0 when unknown.
WORD KeyOfName(const std::string& name) {
    if (name.empty()) return 0;
    struct Named {
        const char* name;
        WORD key;
    };
    static const Named named[] = {
        {"Tab", VK_TAB},       {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},       {"Escape", VK_ESCAPE},
        {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE},   {"Home", VK_HOME},
        {"End", VK_END},       {"Left", VK_LEFT},      {"Right", VK_RIGHT},     {"Up", VK_UP},
        {"Down", VK_DOWN},     {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},   {"Insert", VK_INSERT},
        {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},   {"Alt", VK_MENU}};
    for (const Named& n : named)
        if (strcasecmp(n.name, name.c_str()) == 0) return n.key;
    // A single letter or digit is its own virtual key, in upper case: "n" gives 'N'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    int f = 0;
    // Handles F1 to F12: "F5" gives VK_F1 + 4, while "F0" and "F13" return 0. The number goes
    // through ParseId, so "F010" reads as F8.
    if ((name[0] == 'F' || name[0] == 'f') && ParseId(name.substr(1), f) && f >= 1 && f <= 12)
        return static_cast<WORD>(VK_F1 + f - 1);
    return 0;
}

std::u16string Utf16(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::u16string wide(size_t(n > 0 ? n : 0), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

// "Shift+Tab" is Shift held while Tab is pressed.
bool ParseStroke(const std::pair<bool, std::string>& word, Step::Stroke& stroke) {
    if (word.first) {
        stroke.typed = Utf16(word.second);
        return true;
    }
    // The '+' search starts one past `start`, so a name's first character is never taken as a
    // separator. Because the loop runs while start ≤ size, a trailing '+' leaves an empty name,
    // which fails. For example, "Shift+Tab" yields VK_SHIFT then VK_TAB, while "Ctrl+" fails.
    for (size_t start = 0; start <= word.second.size();) {
        size_t plus = word.second.find('+', start + 1);
        if (plus == std::string::npos) plus = word.second.size();
        WORD key = KeyOfName(word.second.substr(start, plus - start));
        if (!key) return false;
        stroke.chord.push_back(key);
        start = plus + 1;
    }
    return true;
}

}  // namespace

std::optional<int> ButtonId(const std::string& name) {
    // A leading "ID" is dropped only for the table lookup; the number is parsed from the full
    // name, so both "IDCANCEL" and "7" work.
    std::string bare = strncasecmp(name.c_str(), "ID", 2) == 0 ? name.substr(2) : name;
    for (const Button& b : kButtons)
        if (strcasecmp(b.name, bare.c_str()) == 0) return b.id;
    int id = 0;
    if (ParseId(name, id)) return id;
    return std::nullopt;
}

const char* ButtonName(int id) {
    for (const Button& b : kButtons)
        if (b.id == id) return b.name;
    // Ids not in the table get an empty name.
    return "";
}

bool ParseStep(const std::string& line, const std::string& origin, std::optional<Step>& out,
               std::string& error) {
    // out is cleared first, so a blank line or a failure never leaves an earlier step behind.
    out.reset();
    std::vector<std::pair<bool, std::string>> w;
    if (!Split(line, w)) {
        error = "unterminated text";
        return false;
    }
    // Blank and comment-only lines are valid and yield no step.
    if (w.empty()) return true;
    Step step;
    step.origin = origin;
    const std::string& verb = w[0].second;
    // Succeeds only when word i exists, is unquoted and parses as an id, which is then stored in
    // step.id.
    auto idAt = [&](size_t i) { return i < w.size() && !w[i].first && ParseId(w[i].second, step.id); };
    if (verb == "answer") {
        // An answer step keeps the default kind Answer.
        auto id = w.size() > 1 && !w[1].first ? ButtonId(w[1].second) : std::nullopt;
        if (!id) {
            error = "answer needs a button (OK, Cancel, Yes, No, ...)";
            return false;
        }
        step.id = *id;
        // Options come in pairs after the button: an unquoted keyword, then a quoted text. A
        // repeated keyword replaces the earlier text.
        for (size_t i = 2; i < w.size(); i += 2) {
            bool known = w[i].second == "caption" || w[i].second == "text";
            if (w[i].first || !known || i + 1 >= w.size() || !w[i + 1].first) {
                error = "expected caption \"...\" or text \"...\" after the button";
                return false;
            }
            (w[i].second == "caption" ? step.caption : step.boxText) = ToAnsi(w[i + 1].second);
        }
    } else if (verb == "type") {
        if (!idAt(1) || w.size() != 3 || !w[2].first) {
            error = "expected: type <control id> \"text\"";
            return false;
        }
        step.kind = Step::Type;
        step.text = ToAnsi(w[2].second);
    } else if (verb == "select") {
        if (!idAt(1) || w.size() != 3 || !w[2].first) {
            error = "expected: select <control id> \"text\"";
            return false;
        }
        step.kind = Step::Select;
        step.text = ToAnsi(w[2].second);
    } else if (verb == "file") {
        if (w.size() != 2 || !w[1].first) {
            error = "expected: file \"name or path\"";
            return false;
        }
        step.kind = Step::File;
        step.text = ToAnsi(w[1].second);
    } else if (verb == "wait") {
        if (w.size() != 1) {
            error = "expected: wait";
            return false;
        }
        step.kind = Step::Wait;
    } else if (verb == "pause") {
        // The milliseconds go through ParseId, so a pause is at most 65535 and may be written in
        // hex.
        if (!idAt(1) || w.size() != 2 || step.id < 0) {
            error = "expected: pause <milliseconds>";
            return false;
        }
        step.kind = Step::Pause;
    } else if (verb == "point" || verb == "drag") {
        size_t n = verb == "point" ? 2 : 4;
        bool good = w.size() == n + 1;
        // The pointers fill fields in order: point fills only `at`, and drag fills `at` then `to`.
        LONG* into[] = {&step.at.x, &step.at.y, &step.to.x, &step.to.y};
        for (size_t i = 0; good && i < n; ++i) good = !w[i + 1].first && ParseNumber(w[i + 1].second, *into[i]);
        if (!good) {
            error = verb == "point" ? "expected: point <x> <y>" : "expected: drag <x> <y> <to x> <to y>";
            return false;
        }
        step.kind = verb == "point" ? Step::Point : Step::Drag;
    } else if (verb == "keys") {
        for (size_t i = 1; i < w.size(); ++i) {
            Step::Stroke stroke;
            if (!ParseStroke(w[i], stroke)) {
                error = "unknown key " + w[i].second;
                return false;
            }
            step.strokes.push_back(std::move(stroke));
        }
        if (step.strokes.empty()) {
            error = "expected: keys <key or \"text\">...";
            return false;
        }
        step.kind = Step::Keys;
    } else if (verb == "tick" || verb == "untick" || verb == "click" || verb == "help" ||
               verb == "tab" || verb == "menu") {
        if (!idAt(1) || w.size() != 2) {
            error = "expected: " + verb +
                    (verb == "tab" ? " <tab index>" : verb == "menu" ? " <command id>" : " <control id>");
            return false;
        }
        // Any other verb that reaches this branch becomes Click.
        step.kind = verb == "tick"     ? Step::Tick
                    : verb == "untick" ? Step::Untick
                    : verb == "help"   ? Step::Help
                    : verb == "tab"    ? Step::Tab
                    : verb == "menu"   ? Step::Menu
                                       : Step::Click;
    } else {
        error = "unknown step " + verb;
        return false;
    }
    // Split found a word, so the line has a non-blank character and `first` is valid. The recorded
    // line drops surrounding blanks but keeps any trailing comment.
    size_t first = line.find_first_not_of(" \t");
    size_t last = line.find_last_not_of(" \t\r");
    step.line = ToAnsi(line.substr(first, last - first + 1));
    out = std::move(step);
    return true;
}

}  // namespace vyx::user32::ui
