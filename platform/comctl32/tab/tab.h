// The tab control's window procedure ("SysTabControl32").
#pragma once

#include "win32.h"

// The tab control's image list (TCIF_IMAGE indices draw from it, left of a
// tab's text). Only the property sheet sets one, for its pages' icons; lParam
// the list, the old one answered.
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)

namespace vyx::comctl32 {

LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
