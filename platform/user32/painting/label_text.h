// Text in the platform's own painting (captions, control labels): in the
// context's font (a caption: the desktop's caption font), with its text
// colour, on a transparent ground.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::user32 {

enum class LabelAlign { Left, Center, Right };

struct LabelStyle {
    LabelAlign align = LabelAlign::Left;
    bool singleLine = true;   // vertically centred in the rectangle
    bool bold = false;        // caption text
    bool disabled = false;    // engraved grey, as 9x draws disabled labels
    bool prefix = false;      // "&x" underlines x, "&&" is a literal &
};

// Selects the font the window was given (WM_SETFONT) into its context.
void UseFontOf(HWND window, HDC dc);
void DrawLabel(HDC dc, const std::string& text, const RECT& r, const LabelStyle& style);
// The width and height the label takes.
SIZE LabelExtent(HDC dc, const std::string& text, const LabelStyle& style);

}  // namespace vyx::user32
