// The window procedure of every window that has an object.
#pragma once

#include "win32.h"

namespace vyx::framework {

LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::framework
