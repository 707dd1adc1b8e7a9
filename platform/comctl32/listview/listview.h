// The list view's window procedure ("SysListView32").
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
