// The tree view's window procedure ("SysTreeView32").
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

LRESULT CALLBACK TreeViewProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
