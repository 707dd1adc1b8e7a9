// A string laid out in a device context's font: its characters, their
// glyphs and advances. Measuring and drawing both start here.
#pragma once

#include <memory>
#include <vector>

#include "gdi32/dc_table.h"
#include "gdi32/text/ansi_text.h"
#include "gdi32/text/font_engine.h"

namespace vyx::gdi32 {

struct TextRun {
    std::shared_ptr<RealizedFont> font;
    AnsiText text;
    std::vector<const Glyph*> glyphs;
    std::vector<int> advances;  // one per character
    int width = 0;
};

// The realized font selected into a context (the system font when the
// selection is not a font).
std::shared_ptr<RealizedFont> FontOf(const DeviceContext& dc);

// `widths`, when given, holds one advance per byte, as ExtTextOutA takes them.
void LayOut(const DeviceContext& dc, const char* text, int count, const INT* widths, TextRun& out);

}  // namespace vyx::gdi32
