// Choosing menu items as a person would, for the UI driver: the pop-up menu
// that holds the item is opened first (WM_INITMENUPOPUP, so that its owner
// brings the items' states up to date), then a usable item is chosen.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::user32::ui {

// The item of `command` in the window's menu bar: recorded as chosen by `by`,
// then WM_COMMAND (command, 0) is sent to the window. False, with the reason in `why`, when the menu bar has
// no such item or it is greyed.
bool ChooseFromMenuBar(HWND window, UINT command, const std::string& by, std::string& why);
// Whether `command` names a usable item of the pop-up menu, after it has been
// opened for `owner`.
bool UsablePopupItem(HMENU menu, UINT command);
// Appends a "menu" record: the item's text, the command, who chose it.
void RecordMenuChoice(HWND owner, HMENU menu, UINT command, const std::string& by);

}  // namespace vyx::user32::ui
