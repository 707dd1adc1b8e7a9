// DrawTextA's lines: the text split at line ends and, when asked, between
// words to fit a width; & prefixes taken out; tabs measured to their stops;
// an ellipsis where a line does not fit.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

struct TextLine {
    std::string text;    // as drawn
    int underline = -1;  // byte of the character a prefix marks, or -1
    int width = 0;
};

// Lays out `text` in the context's font for DrawTextA's `format`; `width`
// is the rectangle's.
std::vector<TextLine> BreakText(HDC dc, const std::string& text, UINT format, int width);

// The pen position of each byte of a line (tabs moved to their stops), and
// of its end.
std::vector<int> Positions(HDC dc, const std::string& line, UINT format);

}  // namespace vyx::user32
