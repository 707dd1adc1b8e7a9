/*
 * Writes and reads the session's ui-log.txt. Each Shown becomes one tab-separated line of
 * key=value fields with texts escaped, and reading splits those lines back into Shown values.
 * Record opens, appends and closes the file once per record, so separate processes can add lines
 * at any time. ReadShown and ReadSteps reread the whole file on each call, splitting driver steps
 * from the other kinds.
 */
#include "ui_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "machine/machine.h"

namespace vyx::user32::ui {
namespace {

// Field values keep tabs, line breaks and control bytes out of the line.
std::string Escape(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        // Backslash is doubled first so that Unescape can tell an escape from a literal backslash.
        // Other control bytes become \x plus two hex digits, so 0x01 becomes \x01.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end of the value is kept as it is.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        char c = value[++i];
        if (c == 'n') out += '\n';
        else if (c == 'r') out += '\r';
        else if (c == 't') out += '\t';
        else if (c == 'x' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += c;
    }
    return out;
}

std::string Hex(DWORD v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", v);
    return buffer;
}

// The common fields come first; the rest depend on the kind. messagebox adds text and buttons,
// step adds text, and any other kind adds template.
std::string Line(const Shown& s) {
    std::string line = "kind=" + s.kind + "\tpid=" + std::to_string(s.pid) +
                       "\tcaption=" + Escape(s.caption) + "\tstyle=" + Hex(s.style) +
                       "\towner=" + Hex(s.owner) + "\tresult=" + std::to_string(s.result) +
                       "\tby=" + s.by;
    if (s.kind == "messagebox") {
        line += "\ttext=" + Escape(s.text) + "\tbuttons=";
        // Buttons are joined with commas and Field splits them on commas again. A button name
        // containing a comma would therefore come back as two buttons.
        for (size_t i = 0; i < s.buttons.size(); ++i) line += (i ? "," : "") + s.buttons[i];
    } else if (s.kind == "step") {
        line += "\ttext=" + Escape(s.text);
    } else {
        line += "\ttemplate=" + std::to_string(s.templateId);
    }
    for (const auto& [id, text] : s.controls) line += "\tcontrol." + std::to_string(id) + "=" + Escape(text);
    for (const auto& [id, state] : s.checks)
        line += "\tcheck." + std::to_string(id) + "=" + std::to_string(state);
    return line + "\n";
}

// Unknown keys are ignored. For "control.12" and "check.12", the number after the dot becomes the
// map key.
void Field(Shown& s, const std::string& key, const std::string& raw) {
    std::string value = Unescape(raw);
    if (key == "kind") s.kind = value;
    else if (key == "pid") s.pid = static_cast<DWORD>(std::stoul(value));
    else if (key == "caption") s.caption = value;
    else if (key == "text") s.text = value;
    else if (key == "style") s.style = static_cast<DWORD>(std::stoul(value, nullptr, 16));
    else if (key == "owner") s.owner = static_cast<DWORD>(std::stoul(value, nullptr, 16));
    else if (key == "result") s.result = std::stoi(value);
    else if (key == "by") s.by = value;
    else if (key == "template") s.templateId = std::stoi(value);
    else if (key == "buttons") {
        std::istringstream in(value);
        for (std::string b; std::getline(in, b, ',');) s.buttons.push_back(b);
    } else if (key.rfind("control.", 0) == 0) s.controls[std::stoi(key.substr(8))] = value;
    else if (key.rfind("check.", 0) == 0) s.checks[std::stoi(key.substr(6))] = std::stoi(value);
}

}  // namespace

std::string ShownLogPath() { return (machine::Current().SessionDir() / "ui-log.txt").string(); }

void Record(const Shown& shown) {
    std::string line = Line(shown);
    // One write of the whole line to a file opened for appending keeps the
    // lines of several processes whole.
    int fd = open(ShownLogPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // If the log cannot be opened, the record is dropped silently.
    if (fd < 0) return;
    // A short or failed write is neither retried nor reported.
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;
    close(fd);
}

namespace {

// The records of one kind or of all other kinds; damaged lines are skipped.
std::vector<Shown> ReadRecords(bool steps) {
    std::vector<Shown> out;
    std::ifstream in(ShownLogPath(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        Shown s;
        std::istringstream fields(line);
        try {
            for (std::string field; std::getline(fields, field, '\t');) {
                auto eq = field.find('=');
                // Fields without '=' are skipped. Only the first '=' splits the field, so a value
                // may itself contain '='.
                if (eq != std::string::npos) Field(s, field.substr(0, eq), field.substr(eq + 1));
            }
        } catch (const std::exception&) {
            // If any field throws, the whole line is dropped, not just that field.
            continue;
        }
        // With steps true, only kind "step" is kept. With false, every other kind is kept,
        // including lines that have no kind.
        if ((s.kind == "step") == steps) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

std::vector<Shown> ReadShown() { return ReadRecords(false); }

std::vector<Shown> ReadSteps() { return ReadRecords(true); }

}  // namespace vyx::user32::ui
