// vyxmachine: makes emulated machines and loads and dumps their registry.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "session.h"

namespace {

// Printed to standard error for bad usage, and to standard output for --help.
constexpr const char* kUsage =
    "usage: vyxmachine create [--from DESCRIPTION] [ROOT]\n"
    "       vyxmachine show [ROOT]\n"
    "       vyxmachine import FILE.reg     REGEDIT4, or the UTF-16 form of regedit 5.00\n"
    "       vyxmachine export [--unicode] [FILE.reg|-]  --unicode: the UTF-16 form of 5.00\n"
    "       vyxmachine start       start the programs registered to run at boot\n"
    "       vyxmachine stop        end the session: tell every window, end the boot programs\n"
    "       vyxmachine run [--wait] PROGRAM [ARGUMENTS]  start a program inside the machine\n"
    "       vyxmachine close TITLE  ask the top-level window of that title to close\n"
    "                               (hidden ones too) and wait for it to go\n"
    "       vyxmachine screenshot [--window TITLE] FILE.png  the screen or a window as PNG\n"
    "       vyxmachine screenshot --class CLASS FILE.png     the first window of a class\n"
    "       vyxmachine view [--scale N]  the screen in a window on the desktop, with mouse and keys\n"
    "       vyxmachine click [--window TITLE] ID      click a control of a dialog\n"
    "       vyxmachine monitor [--window TITLE] N     click monitor icon N of the page shown\n"
    "       vyxmachine tab [--window TITLE] [INDEX]   click a sheet's tab, or print the one shown\n"
    "       vyxmachine --help\n"
    "ROOT defaults to $VYX_MACHINE, or the default machine.\n"
    "exit codes: 0 ok, 1 bad usage, 2 bad input file (description, seed.reg or .reg),\n"
    "            3 machine or registry problem (every message names the file);\n"
    "            4 view: no display (DISPLAY unset or no X server);\n"
    "            run --wait: the program's exit code\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return vyx::tools::kBadUsage;
}

int Create(const std::vector<std::string>& args) {
    std::optional<std::string> description;
    std::string root;
    for (size_t i = 0; i < args.size(); ++i) {
        // --from is taken once and needs a following argument. A second --from, a --from at the
        // end, any other argument starting with a dash, or a second root is bad usage: `create
        // --from a.txt r` sets both, while `create r s` fails at s.
        if (args[i] == "--from" && i + 1 < args.size() && !description) {
            description = args[++i];
        } else if (args[i].starts_with("-") || !root.empty()) {
            return Usage();
        } else {
            root = args[i];
        }
    }
    return vyx::tools::CreateMachine(description, root);
}

// click / monitor / tab [--window TITLE] [ARGUMENT]
int Drive(const std::string& action, std::vector<std::string> args) {
    std::string title;
    // --window is recognised only as the first two arguments. Without it the title stays empty,
    // which DriveDialog passes on to the dialog search.
    if (args.size() >= 2 && args[0] == "--window") {
        title = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    bool argumentOptional = action == "tab";
    // Only tab may go without an argument; click and monitor need exactly one, and no action takes
    // two. So `tab --window X` prints the tab shown, while `click --window X` is bad usage.
    if (args.size() > 1 || (args.empty() && !argumentOptional)) return Usage();
    return vyx::tools::DriveDialog(action, title, args.empty() ? "" : args[0]);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    // The command is taken off args so that each branch sees only its own arguments.
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return vyx::tools::kOk;
    }
    if (command == "create") return Create(args);
    // show takes at most one argument, the root; an empty string sends it to the default root.
    if (command == "show" && args.size() <= 1)
        return vyx::tools::ShowMachine(args.empty() ? "" : args[0]);
    // A lone option is a forgotten name, not a file to write.
    if (command == "screenshot" && args.size() == 1 && args[0].rfind("--", 0) != 0)
        return vyx::tools::Screenshot({}, args[0]);
    // Options come only first, as --window or --class followed by a title or class name and then
    // the file.
    if (command == "screenshot" && args.size() == 3 && args[0] == "--window")
        return vyx::tools::Screenshot(args[1], args[2]);
    if (command == "screenshot" && args.size() == 3 && args[0] == "--class")
        return vyx::tools::Screenshot(args[1], args[2], true);
    if (command == "view" && args.empty()) return vyx::tools::View(1);
    if (command == "view" && args.size() == 2 && args[0] == "--scale") {
        // atoi gives 0 for text that is not a number, so both that and a scale outside 1 to 4 fall
        // through to Usage.
        int scale = std::atoi(args[1].c_str());
        if (scale >= 1 && scale <= 4) return vyx::tools::View(scale);
    }
    if (command == "import" && args.size() == 1) return vyx::tools::ImportReg(args[0]);
    if (command == "export") {
        // --unicode counts only in first place. With no file the output is "-"; a second file or a
        // leftover option such as --foo is bad usage.
        bool unicode = !args.empty() && args.front() == "--unicode";
        if (unicode) args.erase(args.begin());
        if (args.size() <= 1 && (args.empty() || args[0].rfind("--", 0) != 0))
            return vyx::tools::ExportReg(args.empty() ? "-" : args[0], unicode);
    }
    // Drive checks the argument count for these three actions itself.
    if (command == "click" || command == "monitor" || command == "tab") return Drive(command, args);
    if (command == "start" && args.empty()) return vyx::tools::StartSession();
    if (command == "stop" && args.empty()) return vyx::tools::StopSession();
    if (command == "close" && args.size() == 1) return vyx::tools::CloseWindowTitled(args[0]);
    if (command == "run" && !args.empty()) {
        // --wait counts only before the program, so `run --wait` with nothing after it is bad
        // usage.
        bool wait = args.front() == "--wait";
        if (wait) args.erase(args.begin());
        if (!args.empty()) return vyx::tools::RunProgram(args, wait);
    }
    // Any unknown command, or a known one with the wrong arguments, ends here.
    return Usage();
}
