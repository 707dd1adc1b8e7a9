// `vyxmachine click | monitor | tab`: a person's clicks on the dialogs of any
// program of the machine (see user32/harness/ui_remote.h). The dialog is the
// first visible one whose title contains --window TEXT (any dialog without);
// the control is looked for in it and in the page it shows.
#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_remote.h"

namespace vyx::tools {
namespace {

HWND Dialog(const std::string& title) {
    HWND dialog = user32::ui::FindDialog(title);
    if (!dialog) std::fprintf(stderr, "vyxmachine: no dialog \"%s\" on the screen\n", title.c_str());
    return dialog;
}

// The page a sheet shows, or the dialog itself when it is no sheet.
HWND ShownPage(HWND dialog) {
    HWND page = PropSheet_GetCurrentPageHwnd(dialog);
    return page ? page : dialog;
}

}  // namespace

int DriveDialog(const std::string& action, const std::string& title, const std::string& argument) {
    HWND dialog = Dialog(title);
    if (!dialog) return kMachineError;
    int number = std::atoi(argument.c_str());
    if (action == "click") {
        HWND control = user32::ui::FindControl(dialog, number);
        if (!control) {
            std::fprintf(stderr, "vyxmachine: no control %d in the dialog\n", number);
            return kMachineError;
        }
        user32::ui::PostClick(control);
        return kOk;
    }
    if (action == "monitor") {
        if (user32::ui::ChooseMonitor(ShownPage(dialog), number)) return kOk;
        std::fprintf(stderr, "vyxmachine: no monitor icon %d on the page shown\n", number);
        return kMachineError;
    }
    if (!argument.empty() && !user32::ui::SwitchTab(dialog, number)) {
        std::fprintf(stderr, "vyxmachine: the dialog has no tab %d\n", number);
        return kMachineError;
    }
    if (argument.empty()) std::printf("%d\n", user32::ui::ShownTab(dialog));
    return kOk;
}

}  // namespace vyx::tools
