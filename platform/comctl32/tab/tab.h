// The tab control's window procedure ("SysTabControl32").
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
