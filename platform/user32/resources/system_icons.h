// The icons of message boxes, drawn by the platform itself as Windows 9x
// shows them: the stop sign, the question, the warning and the information.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// The icon of a message box type's MB_ICON* bits, shared by the process and
// never destroyed; null for a type without an icon.
HICON MessageBoxIcon(UINT type);

}  // namespace vyx::user32
