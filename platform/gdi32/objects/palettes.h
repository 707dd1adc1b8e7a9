// Palettes: the halftone palette, the static colours of a palettized screen
// and realizing a logical palette into the system palette.
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::gdi32 {

// The 256 entries of the halftone palette: the 10 first static colours, a
// 6x6x6 colour cube, 20 greys, the 10 last static colours.
void HalftoneEntries(RGBQUAD out[256]);
std::vector<PALETTEENTRY> HalftonePalette();
// The default palette: the 20 static colours.
std::vector<PALETTEENTRY> DefaultPalette();

// Puts the colours of `logical` that the system palette lacks into its free
// entries (all but the 10 first and 10 last); the foreground takes entries
// from earlier realizations, the background only what it can match.
// Returns how many entries changed.
UINT RealizeInto(RGBQUAD system[256], const std::vector<PALETTEENTRY>& logical, bool background);

}  // namespace vyx::gdi32
