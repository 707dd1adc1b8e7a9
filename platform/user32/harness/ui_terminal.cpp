/*
 * Runs a modal box or dialog from a terminal: ShowOnTerminal prints it once with a prompt, and
 * ReadTerminalStep is then polled, turning each finished input line into a Step. Input is read
 * without blocking into a buffer kept across calls, so a partly typed line waits for later calls.
 * Window texts are converted from the ANSI code page to UTF-8 before printing. An empty line, or
 * the end of input, yields a step with only its origin set, which stands for the default button.
 */
#include "ui_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <strings.h>

#include <cstdio>
#include <string>

namespace vyx::user32::ui {
namespace {

// Texts are in the machine's ANSI code page; the terminal speaks UTF-8.
std::string ForTerminal(const std::string& ansi) {
    // Each conversion takes two calls: the first, with no buffer, returns the needed length and
    // the second fills it; a failed count of zero or less leaves the result empty.
    if (ansi.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
    std::u16string wide(size_t(n > 0 ? n : 0), u'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), n);
    int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(m > 0 ? m : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

void ShowControls(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        // Longer class names or texts are cut to fit these buffers.
        char cls[32] = "", text[256] = "";
        GetClassNameA(c, cls, sizeof cls);
        GetWindowTextA(c, text, sizeof text);
        std::string line = "  " + std::to_string(GetDlgCtrlID(c)) + " " + cls + " \"" +
                           ForTerminal(text) + "\"";
        LONG_PTR style = GetWindowLongA(c, GWL_STYLE);
        // The mask drops the low bit, so BS_AUTOCHECKBOX (3) also masks to 2, equal to
        // BS_CHECKBOX, and its tick is shown too.
        if (strcasecmp(cls, "Button") == 0 && (style & 0xE) == BS_CHECKBOX)
            line += SendMessageA(c, BM_GETCHECK, 0, 0) ? " [x]" : " [ ]";
        if (!IsWindowEnabled(c)) line += " (disabled)";
        std::printf("%s\n", line.c_str());
    }
    std::printf("Steps: type <id> \"text\", tick <id>, untick <id>, click <id>, help <id>, "
                "tab <n>, select <id> \"text\", file \"name\"; empty line: default button\n");
}

std::string TakeLine() {
    // Bytes after the first newline stay here for later calls, so several lines pasted at once are
    // taken one per call.
    static std::string pending;
    char buffer[256];
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A poll timeout of 0 only asks whether bytes are waiting; the loop stops once a full line is
    // buffered or stdin has nothing more.
    while (pending.find('\n') == std::string::npos && poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            pending += '\n';  // end of input: take the default
            break;
        }
        pending.append(buffer, size_t(n));
    }
    size_t eol = pending.find('\n');
    // The sentinel "\x01" means no complete line yet; ReadTerminalStep turns it into nullopt.
    if (eol == std::string::npos) return "\x01";
    std::string line = pending.substr(0, eol);
    pending.erase(0, eol + 1);
    return line;
}

}  // namespace

void ShowOnTerminal(const Modal& modal) {
    std::printf("\n== %s ==\n", ForTerminal(modal.caption).c_str());
    if (!modal.messageBox) {
        ShowControls(modal.window);
    } else {
        std::printf("%s\n", ForTerminal(modal.text).c_str());
        for (size_t i = 0; i < modal.buttons.size(); ++i)
            std::printf("  [%zu] %s%s\n", i + 1, ButtonName(modal.buttons[i]),
                        modal.buttons[i] == modal.defaultButton ? " (default)" : "");
    }
    std::printf("> ");
    std::fflush(stdout);
}

std::optional<Step> ReadTerminalStep(const Modal& modal) {
    std::string line = TakeLine();
    if (line == "\x01") return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    Step step;
    step.origin = "terminal";
    if (line.empty()) return step;  // the default button
    if (modal.messageBox) {
        std::optional<int> id = ButtonId(line);
        // A single digit within the button count is the position printed by ShowOnTerminal: with
        // buttons {IDOK, IDCANCEL}, "2" becomes IDCANCEL. Anything else keeps what ButtonId made
        // of it, which must still be one of this box's buttons.
        if (id && *id >= 1 && size_t(*id) <= modal.buttons.size() && line.size() == 1)
            id = modal.buttons[size_t(*id) - 1];
        for (int b : modal.buttons) {
            if (id && *id == b) {
                step.id = b;
                step.kind = Step::Click;
                return step;
            }
        }
        std::printf("No such button here.\n> ");
    } else {
        std::optional<Step> parsed;
        std::string error;
        // Answer steps are rejected here, handled like a line that failed to parse.
        if (ParseStep(line, "terminal", parsed, error) && parsed &&
            parsed->kind != Step::Answer)
            return parsed;
        // The prompt is printed again, so the next line is read against the same modal.
        std::printf("%s\n> ", error.empty() ? "Not a dialog step." : error.c_str());
    }
    std::fflush(stdout);
    return std::nullopt;
}

}  // namespace vyx::user32::ui
