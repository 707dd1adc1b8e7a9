// The objects a fresh device context holds, and letting go of them.
#pragma once

#include "dc_table.h"

namespace vyx::gdi32 {

// The white brush, black pen, system font and default palette; a memory
// context also gets the 1x1 monochrome bitmap.
DeviceContext WithDefaultObjects(DeviceContext dc);
// Before a context goes: its bitmap may be selected elsewhere again.
void ReleaseSelections(const DeviceContext& dc);

}  // namespace vyx::gdi32
