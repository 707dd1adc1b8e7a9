// The control panel's road to an item: the module's CPlApplet is told to
// start, asked how many applets it has, started on the chosen one (with the
// parameters when there are some, else as a double click) and told to stop.
#include "shell32/control_panel.h"

#include <cstdlib>

#include "kernel32/entry_guard.h"

namespace vyx::shell32 {
namespace {

// Strips spaces, tabs and double quotes from both ends only, so ` "C:\x.cpl" ` becomes `C:\x.cpl`.
// A text of nothing but those characters gives an empty string.
std::string Trimmed(std::string text) {
    size_t first = text.find_first_not_of(" \t\"");
    size_t last = text.find_last_not_of(" \t\"");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void ShowLoadError(HWND window, const std::string& module) {
    std::string text = "Cannot open the control panel item " + module + ".";
    MessageBoxA(window, text.c_str(), "Control Panel", MB_OK | MB_ICONSTOP);
}

// When CPL_INIT returns zero the module refused to start, so no further message is sent, not even
// CPL_EXIT.
void RunApplet(HWND window, APPLET_PROC applet, const AppletCommand& command) {
    if (!applet(window, CPL_INIT, 0, 0)) return;
    LONG count = applet(window, CPL_GETCOUNT, 0, 0);
    // An applet number past the module's count falls back to the first applet. For example, "@5"
    // against a count of 2 starts applet 0.
    int index = command.applet < count ? command.applet : 0;
    if (count > 0) {
        LPARAM parameters = reinterpret_cast<LPARAM>(command.parameters.c_str());
        // Parameters go first. If there are none, or the applet returns zero for CPL_STARTWPARMSA,
        // it is opened as if double-clicked instead.
        if (command.parameters.empty() || !applet(window, CPL_STARTWPARMSA, index, parameters))
            applet(window, CPL_DBLCLK, index, 0);
        applet(window, CPL_STOP, index, 0);
    }
    applet(window, CPL_EXIT, 0, 0);
}

}  // namespace

// Only the first two commas split the line, so "desk.cpl,Display,1,2" gives module "desk.cpl",
// applet 0 (not "@n") and parameters "1,2". Without a comma the whole line is the module.
AppletCommand ParseAppletCommand(const std::string& commandLine) {
    AppletCommand command;
    size_t first = commandLine.find(',');
    command.module = Trimmed(commandLine.substr(0, first));
    if (first == std::string::npos) return command;
    size_t second = commandLine.find(',', first + 1);
    // When there is no second comma, `second - first - 1` wraps to a huge count and substr takes
    // the rest of the line as the applet field.
    std::string applet = Trimmed(commandLine.substr(first + 1, second - first - 1));
    if (applet.size() > 1 && applet[0] == '@') command.applet = std::atoi(applet.c_str() + 1);
    if (second != std::string::npos) command.parameters = Trimmed(commandLine.substr(second + 1));
    return command;
}

}  // namespace vyx::shell32

void WINAPI Control_RunDLL(HWND window, HINSTANCE /*instance*/, LPSTR commandLine,
                           int /*show*/) try {
    // A null command line is parsed as empty, which leaves the module empty and ends in the error
    // box.
    auto command = vyx::shell32::ParseAppletCommand(commandLine ? commandLine : "");
    HMODULE module = command.module.empty() ? nullptr : LoadLibraryA(command.module.c_str());
    auto applet = module ? reinterpret_cast<APPLET_PROC>(reinterpret_cast<void*>(
                               GetProcAddress(module, "CPlApplet")))
                         : nullptr;
    if (applet)
        vyx::shell32::RunApplet(window, applet, command);
    else
        vyx::shell32::ShowLoadError(window, command.module);
    // Freed only after RunApplet has sent CPL_EXIT, because the applet procedure lives in the
    // loaded module.
    if (module) FreeLibrary(module);
} catch (...) {
    // Exceptions must not cross the WINAPI boundary back into the caller, so they are turned into
    // a failure here.
    vyx::kernel32::Failed();
}
