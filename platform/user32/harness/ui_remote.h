// Driving the windows of any process of the machine as a person would: the
// messages a click makes are posted to the window under the pointer, and the
// program that owns it reacts in its own time, as it does to a person.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::user32::ui {

// The first visible top-level dialog whose title contains `title` (any
// dialog when empty), or null.
HWND FindDialog(const std::string& title);

// Posts a click on the control: button down, then up, at its centre.
void PostClick(HWND control);
// Clicks monitor icon `number` of a page: a "Monitor32" window with that
// number as its text, inside one of the page's "Static" windows. False when
// there is none.
bool ChooseMonitor(HWND page, int number);
// Clicks tab `index` of a property sheet. False when the sheet has no such tab.
bool SwitchTab(HWND sheet, int index);
// The index of the tab a property sheet shows, or -1.
int ShownTab(HWND sheet);

}  // namespace vyx::user32::ui
