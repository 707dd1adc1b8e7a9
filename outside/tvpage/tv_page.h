// The TV output page shared by the page module (a page of the adapter's
// property sheet) and the component module (the same page alone, modal).
#pragma once

#include "win32.h"

namespace vyx::tvpage {

// A page made from template 200 of `module`, which holds the template.
// Null when the platform refuses it.
HPROPSHEETPAGE CreateTvPage(HINSTANCE module);

// The page in a modal sheet of its own, titled with the device name;
// returns when the user closes it.
INT_PTR ShowTvPageModal(HINSTANCE module, HWND owner, const char* deviceName);

}  // namespace vyx::tvpage
