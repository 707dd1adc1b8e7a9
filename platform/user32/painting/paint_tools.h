// Small drawing steps that the frames, the non-client area and the controls
// share.
#pragma once

#include <initializer_list>

#include "win32.h"

namespace vyx::user32 {

// Fills with a system colour (COLOR_*).
void FillSolid(HDC dc, const RECT& r, int systemColor);
// Draws a small picture given as rows of characters: each character that
// `colors` maps (a COLOR_* index; -1 or a character absent: left alone) at
// its pixel, in runs.
struct GlyphColor {
    char key;
    int systemColor;
};
void DrawGlyph(HDC dc, int x, int y, const char* const* rows, int count,
               std::initializer_list<GlyphColor> colors);

}  // namespace vyx::user32
