// The animation control's window procedure (class "SysAnimate32").
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

LRESULT CALLBACK AnimateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
