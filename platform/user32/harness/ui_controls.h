// Choosing an entry of a list control by its text, as a person would: the
// entry is brought into view and clicked (a combo box's is reached with the
// arrow keys), so the control tells its parent what it tells for a person.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::user32::ui {

// List box, combo box, list view or tree view ("Root\Child" names a path in a
// tree). False with the reason when the control has no such entry.
bool ChooseEntry(HWND control, const std::string& text, std::string& error);

}  // namespace vyx::user32::ui
