// A machine-wide count of changes to where windows show: moves, sizes,
// showing, hiding, z-order, styles, creation and destruction. Device contexts
// of windows check it before drawing (gdi32/window_area.h).
#pragma once

#include <cstdint>

namespace vyx::user32 {

void NoteLayoutChange();
uint64_t LayoutChangeCount();

}  // namespace vyx::user32
