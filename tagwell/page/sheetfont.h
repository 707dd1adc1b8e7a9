// The font of the platform's property-sheet template (comctl32's dialog
// 1006), which a page that carries its own template takes to look like the
// sheet it is shown in.
#pragma once

#include <string>

#include "win32.h"

// False when the template cannot be read or names no font.
bool PropertySheetFont(std::string& face, WORD& pointSize);
