// Windows lie above gdi32: user32 listens for realizations that changed the
// system palette, to tell the top-level windows (WM_PALETTECHANGED).
#pragma once

#include "win32.h"

namespace vyx::gdi32 {

// `realizer` is the window whose context realized; null for a screen context.
using SystemPaletteListener = void (*)(HWND realizer);

void SetSystemPaletteListener(SystemPaletteListener listener);

}  // namespace vyx::gdi32
