// The system colours, as Windows 9x sets them by default.
#pragma once

#include "win32.h"

namespace vyx::gdi32 {

constexpr int kSystemColorCount = 25;
// CLR_INVALID for an index out of range.
COLORREF SystemColor(int index);

}  // namespace vyx::gdi32
