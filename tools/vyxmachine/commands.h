// The commands of the machine tool. Each returns the tool's exit code and
// reports its own errors on standard error.
#pragma once

#include <optional>
#include <string>

namespace vyx::tools {

enum ExitCode {
    kOk = 0,
    kBadUsage = 1,
    kBadInput = 2,      // a damaged description or .reg file, or one that cannot be read
    kMachineError = 3,  // the machine or its registry cannot be used, or output not written
    kNoDisplay = 4,     // view: no X display to open a window on
};

// An empty root means VYX_MACHINE, or the default machine without it.
int CreateMachine(const std::optional<std::string>& descriptionFile, const std::string& root);
int ShowMachine(const std::string& root);
int ImportReg(const std::string& file);
// "-" for standard output; unicode: the NT family's UTF-16 form.
int ExportReg(const std::string& file, bool unicode = false);
// The screen, or the window with that title (of that class with `byClass`), as a PNG file.
int Screenshot(const std::optional<std::string>& window, const std::string& file,
               bool byClass = false);

// A window on the desktop showing the screen, taking mouse and keyboard
// (view/); `scale` times the screen's size.
int View(int scale);
// A person's click in a dialog of any program: "click" a control by id,
// "monitor" picks a monitor icon by number, "tab" clicks a sheet's tab by
// index, or with no argument prints the index of the tab shown.
int DriveDialog(const std::string& action, const std::string& title, const std::string& argument);

}  // namespace vyx::tools
