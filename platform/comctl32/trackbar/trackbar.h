// The trackbar's window procedure ("msctls_trackbar32").
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

LRESULT CALLBACK TrackbarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vyx::comctl32
